// One whole platform frame as the ground runs it: 20 animated figures, 30 running tweens and
// 10 ray casts against 40 colliders, plus the input, scheduler, contacts and audio systems.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/paths.h"
#include "engine/platform.h"

namespace {

using namespace engine;

void BM_Frame(benchmark::State& state) {
  Platform platform;
  Scene& scene = platform.World();
  const ClipTable clips = ClipTable::LoadFile(paths::AssetsDir() + "/animation/test_clips.json");

  // 20 figures, each with two collider parts: 40 colliders in all.
  std::vector<SceneObject*> figures;
  for (int i = 0; i < 20; ++i) {
    SceneObject& fig = scene.Create("Figure" + std::to_string(i));
    fig.SetLocalPosition({static_cast<float>(i % 5) * 8 - 16, 0, static_cast<float>(i / 5) * 12 - 18});
    for (int part = 0; part < 2; ++part) {
      SceneObject& p = scene.Create(part ? "Head" : "Body", &fig);
      p.SetLocalPosition({0, 0.6f + 0.9f * part, 0});
      ColliderSetup setup;
      setup.shape = part ? ColliderShape::Sphere : ColliderShape::Box;
      setup.size = {0.5f, 1.2f, 0.3f};
      setup.radius = 0.12f;
      setup.layer = part ? 8 : 0;
      p.AddCollider(setup);
    }
    figures.push_back(&fig);
    Animator& a = platform.AddFigure(clips, fig.name());
    a.Play(i % 2 ? "tapLoop" : "runUp");
  }

  // 30 tweens kept running: each restarts when it completes, as the ground's moves do.
  std::vector<Vec3> targets(30);
  std::function<void(int)> restart = [&](int i) {
    const Vec3 to{static_cast<float>((i * 7) % 11), 0, static_cast<float>((i * 5) % 13)};
    TweenOptions options;
    options.ease = Ease::InOutQuad;
    options.onComplete = [&restart, i] { restart(i); };
    platform.Tweens().Move(TargetOf(targets[i]), to, 0.5 + 0.05 * i, std::move(options));
  };
  for (int i = 0; i < 30; ++i) restart(i);

  const Vec3 dirs[10] = {{0, 0, 1}, {1, 0, 0},  {0.3f, 0, -1}, {-1, 0, 0.2f}, {0, -0.1f, -1},
                         {0.7f, 0, 0.7f}, {0, 0, -1}, {1, 0, 0.1f}, {-0.5f, 0, -1}, {0.2f, 0, 1}};
  int hits = 0;
  platform.Loop().AddSystem(FramePhase::Game, "rays", [&](const GameClock& clock) {
    // Two figures move every frame, so their world transforms are redone.
    const auto f = clock.Frame();
    figures[f % 20]->SetLocalPosition({static_cast<float>(f % 9) - 4, 0, 3});
    for (int r = 0; r < 10; ++r)
      if (platform.Touches().RayCast({static_cast<float>(r) - 5, 1, 0}, dirs[r], 40.0f)) ++hits;
  });

  for (int i = 0; i < 120; ++i) platform.Step();  // warm up: every tween and clip running
  const auto allocsBefore = bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    platform.Step();
    ++frames;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(frames);
  state.counters["tweens"] = static_cast<double>(platform.Tweens().RunningCount());
}
BENCHMARK(BM_Frame);

}  // namespace
