#pragma once
// The time of every drawn frame and the share the game logic took of it, written as JSON for
// benchmarks: {"frames": [{"ms": 6.1, "logic_ms": 0.4, "steps": 1}, ...], "summary": {...}}.
#include <string>
#include <vector>

namespace desktop {

struct FrameTime {
  double ms = 0;        // from the start of this frame to the start of the next
  double logicMs = 0;   // the game steps taken in it
  int steps = 0;
};

struct FrameSummary {
  size_t frames = 0;
  double medianMs = 0, p99Ms = 0, maxMs = 0;
  double logicMedianMs = 0, logicMeanShare = 0;  // logic time over frame time, summed
};

// Nearest-rank percentile (0 < p <= 100) of the values; 0 for none.
double Percentile(std::vector<double> values, double p);
FrameSummary Summarise(const std::vector<FrameTime>& frames);
std::string FrameStatsJson(const std::vector<FrameTime>& frames);

}  // namespace desktop
