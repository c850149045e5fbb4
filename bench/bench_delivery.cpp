// One whole delivery on the headless ground, from BowlNextBall to its report.
#include <benchmark/benchmark.h>

#include "engine/input/scripted_input.h"
#include "engine/paths.h"
#include "game/ground/delivery/ground_controller.h"

namespace {

// The ground, loop and controller are built once and carried from ball to ball, so an iteration
// pays for the delivery and not for loading the scene.
void BM_Delivery(benchmark::State& state) {
  auto ground = crease::GroundScene::Load(engine::paths::AssetsDir());
  engine::FrameLoop loop;
  engine::ScriptedInput nobody;
  engine::Input input(&nobody);
  loop.AddSystem(engine::FramePhase::Input, "input", [&](const engine::GameClock&) { input.BeginFrame(); });
  crease::RecordingReportSink sink;
  crease::GroundController::Setup setup;
  setup.seed = 5;
  crease::GroundController controller(*ground, loop, input, sink, setup);
  const int kinds[] = {0, 3, 2};
  int i = 0;
  for (auto _ : state) {
    // The kinds repeat in the order 0, 3, 2, so the result is an average over the three.
    controller.BowlNextBall("computer", "computer", kinds[i++ % 3], "right", "right");
    loop.RunUntil([&] { return controller.BallFinished(); }, 60 * 90);
    benchmark::DoNotOptimize(controller.outcome().end.size());
    // Dropping the reports once there are more than 1000 keeps a long run from piling them up.
    if (sink.reports.size() > 1000) sink.reports.clear();
  }
}
BENCHMARK(BM_Delivery)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
