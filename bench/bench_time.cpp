// The per-step cost of the time module: tweens and the whole frame loop, with the heap
// allocations per step alongside (they should be 0 in steady state).
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/time/frame_loop.h"
#include "engine/time/game_clock.h"
#include "engine/time/tweener.h"

namespace {

void ReportAllocations(benchmark::State& state, std::uint64_t since) {
  state.counters["allocs/step"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - since), benchmark::Counter::kAvgIterations);
}

// 30 running tweens, as a busy screen with camera and meter moves has, advanced one step.
void BM_TweensStep(benchmark::State& state) {
  engine::GameClock clock;
  engine::Tweener tweens(clock);
  std::vector<engine::Vec3> positions(24);
  std::vector<float> alphas(6);
  // Long enough never to finish during the run, so the step stays in steady state.
  constexpr double kDuration = 1e7;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    auto ease = engine::kAllEases[i % std::size(engine::kAllEases)];
    engine::Vec3 to{static_cast<float>(i), 1.0f, -static_cast<float>(i)};
    switch (i % 3) {
      case 0: tweens.Move(engine::TargetOf(positions[i]), to, kDuration, {.ease = ease}); break;
      case 1: tweens.Rotate(engine::TargetOf(positions[i]), to, kDuration, {.ease = ease}); break;
      default: tweens.Scale(engine::TargetOf(positions[i]), to, kDuration, {.ease = ease}); break;
    }
  }
  for (float& alpha : alphas)
    tweens.Fade(engine::TargetOf(alpha), 1.0f, kDuration, {.time = engine::TimeBase::Real});
  clock.Advance();
  tweens.Update();  // every tween has started and read its start value
  std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) {
    clock.Advance();
    tweens.Update();
    benchmark::DoNotOptimize(positions.data());
    benchmark::DoNotOptimize(alphas.data());
  }
  ReportAllocations(state, start);
  if (tweens.RunningCount() != 30) state.SkipWithError("a tween finished during the run");
}
BENCHMARK(BM_TweensStep);

// One whole loop step with a few systems, pending delayed calls and the 30 tweens.
void BM_FrameLoopStep(benchmark::State& state) {
  engine::FrameLoop loop;
  std::vector<engine::Vec3> positions(30);
  for (auto& p : positions) loop.Tweens().Move(engine::TargetOf(p), engine::Vec3{1, 2, 3}, 1e7);
  for (int i = 0; i < 20; ++i) loop.Timers().After(1e7 + i, [] {});
  float sink = 0;
  for (auto phase : {engine::FramePhase::Input, engine::FramePhase::Game,
                     engine::FramePhase::Animation, engine::FramePhase::Contacts})
    loop.AddSystem(phase, "work", [&sink](const engine::GameClock& c) { sink += c.DeltaTime(); });
  loop.Step();
  std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) {
    loop.Step();
    benchmark::DoNotOptimize(sink);
  }
  ReportAllocations(state, start);
}
BENCHMARK(BM_FrameLoopStep);

}  // namespace
