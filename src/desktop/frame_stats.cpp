/*
 * Condenses the recorded frame times into medians, a 99th percentile, a maximum and the share of
 * the game logic, and writes them as JSON after the single frames. FrameStatsJson calls Summarise,
 * which leaves the ranking to Percentile; with no frames the figures are all 0.
 */
#include "desktop/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace desktop {

// Takes its own copy of the values because it sorts them; the caller's order stays as it was.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // With 10 values, p = 50 gives rank 5, the lower of the two middle ones, and p = 99 gives rank
  // 10, the largest.
  const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
  const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
  return values[index];
}

FrameSummary Summarise(const std::vector<FrameTime>& frames) {
  FrameSummary s;
  s.frames = frames.size();
  std::vector<double> ms, logic;
  double total = 0, logicTotal = 0;
  for (const FrameTime& f : frames) {
    ms.push_back(f.ms);
    logic.push_back(f.logicMs);
    total += f.ms;
    logicTotal += f.logicMs;
  }
  s.medianMs = Percentile(ms, 50);
  s.p99Ms = Percentile(ms, 99);
  s.maxMs = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
  s.logicMedianMs = Percentile(logic, 50);
  // Dividing the sums lets long frames weigh more: 1 of 10 ms and 9 of 30 ms give 0.25, not the
  // 0.2 of averaged shares.
  s.logicMeanShare = total > 0 ? logicTotal / total : 0;
  return s;
}

std::string FrameStatsJson(const std::vector<FrameTime>& frames) {
  nlohmann::json doc;
  doc["frames"] = nlohmann::json::array();
  for (const FrameTime& f : frames)
    doc["frames"].push_back({{"ms", f.ms}, {"logic_ms", f.logicMs}, {"steps", f.steps}});
  const FrameSummary s = Summarise(frames);
  doc["summary"] = {{"frames", s.frames},          {"median_ms", s.medianMs},
                    {"p99_ms", s.p99Ms},           {"max_ms", s.maxMs},
                    {"logic_median_ms", s.logicMedianMs}, {"logic_share", s.logicMeanShare}};
  return doc.dump(1);
}

}  // namespace desktop
