// Per-frame costs of the figures' clip players and of the contact ray casts.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/animation/animator.h"
#include "engine/contacts/contacts.h"
#include "engine/paths.h"

namespace {

using namespace engine;

// 20 figures, as on the ground during play: loops with events, cross-fading between each
// other every second, advanced one 1/60 s step per iteration.
void BM_AnimatorsStep(benchmark::State& state) {
  const ClipTable clips = ClipTable::LoadFile(paths::AssetsDir() + "/animation/test_clips.json");
  std::vector<Animator> figures;
  // Room for all 20 up front, so no animator is moved to new storage while the others are added.
  figures.reserve(20);
  long events = 0;
  for (int i = 0; i < 20; ++i) {
    figures.emplace_back(clips, "Figure");
    figures.back().SetEventHandler([&events](const Clip&, const ClipEvent&) { ++events; });
    // Every third figure plays tapLoop backwards; the others run at their own speed, from 1.1 for
    // figure 1 to 2.9 for figure 19.
    figures.back().SetSpeed("tapLoop", i % 3 == 0 ? -1.0f : 1.0f + 0.1f * i);
    figures.back().Play(i % 2 ? "tapLoop" : "idle");
  }
  int frame = 0;
  for (auto _ : state) {
    // The parity flips once every 60 steps. At frame 60 the even figures, which began in idle,
    // fade to tapLoop and the odd ones to idle; at frame 120 they swap back. A 0.3 s fade takes 18
    // steps, so it is over long before the next one.
    if (++frame % 60 == 0)
      for (size_t i = 0; i < figures.size(); ++i)
        figures[i].CrossFade((frame / 60 + i) % 2 ? "tapLoop" : "idle", 0.3f);
    for (Animator& a : figures) a.Update(1.0f / 60);
  }
  benchmark::DoNotOptimize(events);
  state.counters["events/frame"] = static_cast<double>(events) / static_cast<double>(frame);
}
BENCHMARK(BM_AnimatorsStep);

// 10 ray casts against 40 volumes (boxes turned with their objects, spheres, some nested
// under moving figures); two figures move every frame, so their world transforms are redone.
void BM_RayCasts(benchmark::State& state) {
  Scene scene("Bench");
  std::vector<SceneObject*> figures;
  for (int f = 0; f < 10; ++f) {
    SceneObject& fig = scene.Create("Figure" + std::to_string(f));
    // Two rows of five: x runs from -12 to 12 in steps of 6, and the integer division puts z at
    // -10 or 10.
    fig.SetLocalPosition({static_cast<float>(f % 5) * 6 - 12, 0, static_cast<float>(f / 5) * 20 - 10});
    fig.SetLocalEulerAngles({0, static_cast<float>(f) * 37, 0});
    figures.push_back(&fig);
    for (int part = 0; part < 3; ++part) {
      SceneObject& p = scene.Create("Part" + std::to_string(part), &fig);
      p.SetLocalPosition({0.2f * part, 0.4f + 0.4f * part, 0});
      ColliderSetup setup;
      // Part 0 is a trigger box, part 1 a sphere and part 2 a box on layer 8, which the casts
      // below leave out.
      setup.shape = part == 1 ? ColliderShape::Sphere : ColliderShape::Box;
      setup.size = {0.3f, 0.8f, 0.2f};
      setup.radius = 0.15f;
      setup.layer = part == 2 ? 8 : 0;
      setup.trigger = part == 0;
      p.AddCollider(setup);
    }
  }
  for (int b = 0; b < 10; ++b) {
    SceneObject& board = scene.Create("Board" + std::to_string(b));
    board.SetLocalEulerAngles({0, static_cast<float>(b) * 36, 0});
    ColliderSetup setup;
    // The board's object stays at the origin and only its box is offset, so turning the object in
    // steps of 36 degrees swings the ten boxes into a ring of radius 68.5.
    setup.center = {0, 0.5f, 68.5f};
    setup.size = {40, 1, 0.2f};
    board.AddCollider(setup);
  }
  Contacts contacts(scene);
  const Vec3 origins[10] = {{0, 0.5f, -8}, {0, 1, 0},  {-5, 0.3f, 5}, {3, 1, -2}, {0, 2, 8},
                            {1, 0.2f, 0},  {0, 1, 30}, {-20, 1, 0},  {10, 0.5f, 10}, {0, 0.7f, -20}};
  const Vec3 dirs[10] = {{0, 0, 1}, {1, 0, 0},  {0.3f, 0, -1}, {-1, 0, 0.2f}, {0, -0.1f, -1},
                         {0.7f, 0, 0.7f}, {0, 0, 1}, {1, 0, 0.1f}, {-0.5f, 0, -1}, {0, 0, 1}};
  int frame = 0, hits = 0;
  for (auto _ : state) {
    ++frame;
    figures[frame % 10]->SetLocalPosition({static_cast<float>(frame % 7), 0, 2});
    figures[(frame + 3) % 10]->SetLocalEulerAngles({0, static_cast<float>(frame % 360), 0});
    // The first five casts reach 1, 6, 11, 16 and 21 units, too short for the ring of boards; the
    // other five reach 100.
    for (int r = 0; r < 10; ++r)
      if (auto hit = contacts.RayCast(origins[r], dirs[r], r < 5 ? 1.0f + r * 5 : 100.0f,
                                      AllLayersBut(8)))
        ++hits;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(frame);
}
BENCHMARK(BM_RayCasts);

}  // namespace
