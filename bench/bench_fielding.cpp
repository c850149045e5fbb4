// One fielded ball simulated headless: hit, chase, throw and gather, to its report.
#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"
#include "game/ground/fielding/fielded_ball.h"
#include "game/ground/fielding/fielding_scene.h"

namespace {

// Scene, field sets and clips are loaded once; an iteration draws a launch from the same stroke
// input and plays it out.
void BM_FieldedBall(benchmark::State& state) {
  engine::Scene scene("Ground");
  crease::MergeSceneFile(scene, crease::FieldingSceneFile());
  crease::FieldSets sets = crease::FieldSets::FromScene(scene);
  engine::ClipTable clips = engine::ClipTable::LoadFile(crease::FieldingClipsFile());
  crease::FieldedBall fielded(clips, sets);
  crease::LaunchInput in;
  in.stroke = "bt6CoverDrive";
  uint64_t n = 0;
  for (auto _ : state) {
    // The stream is keyed by the ball's number, and n starts again at 0 on each call, so every
    // repetition begins with the same sequence of streams.
    engine::Random random = engine::Random::Stream(3, {n++});
    crease::Launch launch = crease::BallTiming(in, random);
    crease::FieldedBallSetup setup;
    auto r = fielded.Play(launch, setup, random);
    benchmark::DoNotOptimize(r.report);
  }
}
BENCHMARK(BM_FieldedBall)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
