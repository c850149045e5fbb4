// The cost of the action replays: 100 balls on the ground with the fielders, their replays
// skipped at once (the records are still kept) or run through to their end.
#include <benchmark/benchmark.h>

#include "game/ground/delivery/nets.h"
#include "game/ground/fielding/ground_fielding.h"
#include "game/ground/fielding/ground_replay.h"

namespace {

// Both benchmarks take their options from here and differ only in the replays flag, so the gap
// between their times is the cost of running the replays through.
crease::NetsOptions Options(bool replays) {
  crease::NetsOptions o;
  o.balls = 100;
  o.seed = 21;
  o.replays = replays;
  o.fielding = [](crease::GroundController&, engine::Input& input, engine::InputSource*) {
    crease::GroundFieldingOptions f;
    f.seed = 21;
    return std::unique_ptr<crease::FieldingHook>(std::make_unique<crease::GroundFielding>(input, f));
  };
  // The factory is handed the base hook, while GroundReplay takes a GroundFielding. The cast finds
  // the object made by the factory above, and would give null for any other kind of hook.
  o.replay = [](crease::GroundController& g, engine::FrameLoop& loop, engine::Input& input,
                crease::FieldingHook* fielding) {
    return std::unique_ptr<crease::ReplayHook>(std::make_unique<crease::GroundReplay>(
        g, loop, input, dynamic_cast<crease::GroundFielding*>(fielding), 21));
  };
  return o;
}

void BM_HundredBallsReplaysSkipped(benchmark::State& state) {
  const crease::NetsOptions o = Options(false);
  for (auto _ : state) benchmark::DoNotOptimize(crease::RunNets(o).totals.reports);
}
BENCHMARK(BM_HundredBallsReplaysSkipped)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_HundredBallsReplaysShown(benchmark::State& state) {
  const crease::NetsOptions o = Options(true);
  int replays = 0;
  // Assigned, not added up, so the counter shows the replays of one run of 100 balls however many
  // iterations there are.
  for (auto _ : state) replays = crease::RunNets(o).totals.replays;
  state.counters["replays"] = replays;
}
BENCHMARK(BM_HundredBallsReplaysShown)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
