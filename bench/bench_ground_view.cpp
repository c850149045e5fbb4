// The ground view's frame at 1280x720: drawing a match's ground (figures, ball, shadows, the
// live camera) and waiting for the picture, with and without the game's own step in the same
// frame. Needs a display (a real one or Xvfb, e.g. through xvfb-run); without one it says so
// and measures nothing. Each benchmark reports the median and 99th percentile frame times.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop/ground/ground_view.h"
#include "desktop/ground/offscreen_target.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/persistence/saved_match.h"
#include "game/sim/sim_match.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct GroundBench {
  engine::MemoryStore store;
  crease::SimOptions options;
  std::unique_ptr<crease::SimMatch> match;
  desktop::OffscreenTarget target;
  desktop::GroundView view;
  std::string error;

  bool Open() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      error = "no display (run under xvfb-run)";
      return false;
    }
    if (!target.Open(kWidth, kHeight, &error) || !view.Init(&error)) return false;
    crease::CONTROLLER::ResetToDefaults();
    crease::AutoSave::SetStore(&store);
    crease::AutoSave::ResetSavedOverState();
    options.overs = 20;
    options.seed = 7;
    crease::LoadSimTeams(options, store);
    crease::SetUpSimMatch(options, store);
    match = std::make_unique<crease::SimMatch>(options, store);
    if (!match->Start()) {
      error = "the match did not start";
      return false;
    }
    // Into the first over, past the intro.
    for (int i = 0; i < 60 * 30 && !match->Done(); ++i) match->Step();
    return true;
  }
  ~GroundBench() { crease::AutoSave::SetStore(nullptr); }

  void Draw() {
    desktop::GroundFrame f;
    f.platform = &match->Platform();
    f.ground = &match->Ground();
    f.width = kWidth;
    f.height = kHeight;
    target.Bind();
    view.Draw(f);
    target.Finish();
  }
};

// CPU time of the whole process, the renderer's threads included: the work a frame costs,
// whatever else the machine is doing.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void Report(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// One displayed frame of play: a game step, then the ground drawn and finished.
void BM_GroundFrame(benchmark::State& state) {
  GroundBench b;
  if (!b.Open()) {
    state.SkipWithError(b.error.c_str());
    return;
  }
  std::vector<double> frame, logic;
  const double cpu0 = ProcessCpuMs();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!b.match->Done()) b.match->Step();
    const auto t1 = std::chrono::steady_clock::now();
    b.Draw();
    const auto t2 = std::chrono::steady_clock::now();
    logic.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    frame.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
  }
  double logicTotal = 0, frameTotal = 0;
  for (double v : logic) logicTotal += v;
  for (double v : frame) frameTotal += v;
  state.counters["logic_share"] = frameTotal > 0 ? logicTotal / frameTotal : 0;
  state.counters["cpu_ms_per_frame"] = frame.empty() ? 0 : (ProcessCpuMs() - cpu0) / frame.size();
  Report(state, frame);
}
BENCHMARK(BM_GroundFrame)->Iterations(7200)->Unit(benchmark::kMillisecond);

// The ground drawn again and again at one moment (a delivery on its way).
void BM_GroundDraw(benchmark::State& state) {
  GroundBench b;
  if (!b.Open()) {
    state.SkipWithError(b.error.c_str());
    return;
  }
  std::vector<double> ms;
  const double cpu0 = ProcessCpuMs();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    b.Draw();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["cpu_ms_per_frame"] = ms.empty() ? 0 : (ProcessCpuMs() - cpu0) / ms.size();
  Report(state, ms);
}
BENCHMARK(BM_GroundDraw)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
