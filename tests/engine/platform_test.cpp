// The whole platform stepping together: input, game systems, delayed calls, tweens, clip
// players and contacts in one frame loop, and the same seed and input giving the same run.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/scripted_input.h"
#include "engine/paths.h"
#include "engine/platform.h"
#include "engine/random.h"

namespace {

using namespace engine;

// Depends on order as well as on the values, because each result feeds the next multiplication;
// overflow simply wraps, as the type is unsigned. Mixing 0 into 0 leaves 0.
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull; }
// Takes the float's bit pattern rather than its value, so hashes match on exact equality alone:
// even 0.0 and -0.0 give different bits. Copying with memcpy avoids reading a float through an
// integer pointer.
uint64_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// A toy game on the platform: pressing S launches a ball from a random spot with a tween,
// bowlers' clip events draw random numbers, every frame casts rays, a trigger counts entries.
struct ToyGame {
  // The callbacks set up in the constructor capture this, so a ToyGame must stay where it was
  // built; a moved or copied one would leave them pointing at the old object.
  Platform platform;
  ClipTable clips = ClipTable::LoadFile(paths::AssetsDir() + "/animation/test_clips.json");
  Random random;
  SceneObject* ball = nullptr;
  SceneObject* stumps = nullptr;
  std::vector<Animator*> bowlers;
  int entries = 0, rayHits = 0, events = 0;
  uint64_t log = 0;  // a running hash of everything that happened, in order

  ToyGame(InputSource* input, uint64_t seed) : platform(input), random(seed) {
    Scene& scene = platform.World();
    ball = &scene.Create("Ball");
    ColliderSetup sphere;
    sphere.shape = ColliderShape::Sphere;
    sphere.radius = 0.036f;
    // The ball is registered as a body, while the stumps get just a trigger collider. The ball's
    // path from z = 0 to z = 12 crosses them at z = 10.
    platform.Touches().AddBody(ball->AddCollider(sphere));
    stumps = &scene.Create("Stumps");
    stumps->SetLocalPosition({0, 0.36f, 10});
    ColliderSetup box;
    box.size = {0.23f, 0.72f, 0.05f};
    box.trigger = true;
    stumps->AddCollider(box);
    for (int i = 0; i < 3; ++i) {
      Animator& a = platform.AddFigure(clips, "Bowler" + std::to_string(i));
      a.SetEventHandler([this, i](const Clip&, const ClipEvent& e) {
        ++events;
        // std::hash may give other values with another library, which does no harm here because
        // hashes are compared within one run of the program.
        log = Mix(Mix(log, std::hash<std::string>{}(e.name)), static_cast<uint64_t>(i));
        // Drawing from the shared generator makes the order of clip events matter: an event that
        // comes early, late or twice shifts the later draws, including the ball's start.
        log = Mix(log, static_cast<uint64_t>(random.Range(0, 1000)));
      });
      a.Play(i == 0 ? "runUp" : "tapLoop");
      bowlers.push_back(&a);
    }
    platform.SetContactHandler([this](const ContactEvent& e) {
      if (e.kind == ContactEvent::Kind::Enter) ++entries;
      log = Mix(log, static_cast<uint64_t>(platform.Frame()));
    });
    // The Game phase falls after input and before timers and tweens, so Update sees this frame's
    // keys and can start both for the same step.
    platform.Loop().AddSystem(FramePhase::Game, "toy", [this](const GameClock&) { Update(); });
  }

  void Update() {
    if (platform.Keys().GetKeyDown(Key::S)) {
      const Vec3 from{random.Range(-0.1f, 0.1f), 0.4f, 0};
      const Vec3 to{random.Range(-0.1f, 0.1f), 0.4f, 12};
      ball->SetLocalPosition(from);
      // The tween reaches the ball through a getter and a setter, keyed by its owner, so that each
      // change goes through SetLocalPosition.
      platform.Tweens().Move({OwnerKey(ball), [this] { return ball->localPosition(); },
                              [this](const Vec3& p) { ball->SetLocalPosition(p); }},
                             from, to, 0.5, {});
      // The scale is never put back, so once this has fired, later launches play at half speed.
      platform.Timers().After(0.25, [this] { platform.Clock().SetTimeScale(0.5f); });
      bowlers[0]->Play("runUp");
    }
    // Tweens run later in the step, so unless the ball was just relaunched, the ray starts from
    // where the previous step left it.
    if (auto hit = platform.Touches().RayCast(ball->Position(), {0, 0, 1}, 2.0f)) {
      ++rayHits;
      log = Mix(log, Bits(hit->distance));
    }
  }

  // Combines the history in log with the present state, without changing either, so taking a hash
  // does not disturb the run. The generator's state also shows up a difference in the number of
  // draws.
  uint64_t StateHash() const {
    uint64_t h = log;
    const Vec3 p = ball->Position();
    for (float f : {p.x, p.y, p.z}) h = Mix(h, Bits(f));
    for (const Animator* a : bowlers) h = Mix(h, Bits(a->Time()));
    h = Mix(h, random.StateHash());
    h = Mix(h, Bits(static_cast<float>(platform.Clock().Time())));
    return h;
  }
};

ScriptedInput Presses(std::initializer_list<int64_t> frames) {
  ScriptedInput input;
  // The key stays down for three frames, but GetKeyDown is true on the first alone, so a press
  // launches the ball once.
  for (int64_t f : frames) input.TapKey(Key::S, f, f + 3);
  return input;
}

TEST(Platform, SameSeedAndInputGiveTheSameStateAfterNFrames) {
  auto run = [](uint64_t seed, std::initializer_list<int64_t> presses, int frames) {
    ScriptedInput input = Presses(presses);
    ToyGame game(&input, seed);
    std::vector<uint64_t> hashes;
    for (int f = 0; f < frames; ++f) {
      game.platform.Step();
      // Taken after steps 50, 100 and so on, so 500 frames give 10 hashes, and the first unequal
      // one narrows down where two runs parted.
      if (f % 50 == 49) hashes.push_back(game.StateHash());
    }
    // These three guard the comparison itself: two runs in which nothing happened would also be
    // equal.
    EXPECT_GT(game.entries, 0) << "the scenario must reach the stumps";
    EXPECT_GT(game.events, 0);
    EXPECT_GT(game.rayHits, 0);
    return hashes;
  };
  const auto first = run(7, {10, 120, 300}, 500);
  EXPECT_EQ(first, run(7, {10, 120, 300}, 500));
  EXPECT_NE(first.back(), run(8, {10, 120, 300}, 500).back());
  // Moving one press by a single frame has to change the final hash, which shows that the timing
  // of input counts.
  EXPECT_NE(first.back(), run(7, {10, 121, 300}, 500).back());
}

TEST(Platform, SystemsRunInPhaseOrderEveryStep) {
  Platform platform;
  const auto order = platform.Loop().SystemOrder();
  auto at = [&](const std::string& name) {
    // A name that is not found gives order.size().
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  const std::vector<std::string> expected = {"input/input", "scheduler/delayed calls",
                                             "tweens/tweens", "animation/figures",
                                             "contacts/contacts", "late/audio"};
  ASSERT_EQ(order.size(), expected.size());
  for (size_t i = 1; i < expected.size(); ++i)
    EXPECT_LT(at(expected[i - 1]), at(expected[i])) << expected[i];
}

TEST(Platform, FiguresFollowGameTimeAndStopWithIt) {
  Platform platform;
  ClipTable clips = ClipTable::LoadFile(paths::AssetsDir() + "/animation/test_clips.json");
  Animator& figure = platform.AddFigure(clips, "Keeper");
  figure.Play("runUp");
  for (int i = 0; i < 30; ++i) platform.Step();
  // 30 steps at scale 1 are 30 / 60 = 0.5 s of clip time. The next 30 run at scale 0 and must add
  // nothing.
  EXPECT_NEAR(figure.Time(), 0.5f, 1e-4f);
  platform.Clock().SetTimeScale(0);
  for (int i = 0; i < 30; ++i) platform.Step();
  EXPECT_NEAR(figure.Time(), 0.5f, 1e-4f);
  platform.RemoveFigure(figure);
  EXPECT_EQ(platform.FigureCount(), 0u);
  // One more step after the removal, to show that the loop no longer needs the figure.
  platform.Step();
}

TEST(Platform, ServiceResultsArriveOnTheNextStep) {
  Platform platform;
  platform.Services().ads.SetDefault(AdFormat::Rewarded, AdBehaviour::Completes);
  bool rewarded = false;
  platform.Services().ads.Show(AdFormat::Rewarded, "SecondChance",
                               [&](const AdOutcome& o) { rewarded = o.Rewarded(); });
  // Show must not call back at once, even though the outcome is already decided; the result waits
  // for the next Step, so game code never gets it in the middle of its own call.
  EXPECT_FALSE(rewarded);
  platform.Step();
  EXPECT_TRUE(rewarded);
}

}  // namespace
