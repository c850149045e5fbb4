/*
 * Checks that a frame loop of sixty fixed steps a second runs systems, timers and tweens in phase
 * order. The earlier tests register callbacks that log or count into locals, drive them with Step,
 * StepFor or RunUntil, and compare the outcome. The last test plays a seeded scene twice through
 * RunScenario and compares the recorded floats exactly, so nothing but the seed and the calls made
 * may affect the result. Callbacks capture locals by reference, so those locals have to outlive
 * the stepping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/time/frame_loop.h"

using engine::FrameLoop;
using engine::FramePhase;
using engine::GameClock;
using engine::TimeBase;
using engine::Vec3;

TEST(FrameLoop, SystemsRunPhaseByPhaseWhateverTheOrderTheyWereAdded) {
  FrameLoop loop;
  std::vector<std::string> ran;
  // The inner lambda copies name because the parameter is gone once logs returns, while ran is
  // shared by reference so that one list receives the whole order.
  auto logs = [&](std::string name) {
    return [&ran, name](const GameClock&) { ran.push_back(name); };
  };
  loop.AddSystem(FramePhase::Late, "camera", logs("camera"));
  loop.AddSystem(FramePhase::Contacts, "triggers", logs("triggers"));
  loop.AddSystem(FramePhase::Animation, "clips", logs("clips"));
  loop.AddSystem(FramePhase::Game, "ball", logs("ball"));
  loop.AddSystem(FramePhase::Game, "fielders", logs("fielders"));
  loop.AddSystem(FramePhase::Input, "keys", logs("keys"));
  // A delay of 0.0 here and a duration of 0.0 below both finish within the coming step, but not at
  // once: the call waits for the scheduler phase, after the game systems, and the tween for the
  // phase after that.
  loop.Timers().After(0.0, [&] { ran.push_back("delayed call"); });
  float alpha = 0;
  loop.Tweens().Fade(engine::TargetOf(alpha), 1.0f, 0.0, {.onComplete = [&] {
                       ran.push_back("tween done");
                     }});
  loop.Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"keys", "ball", "fielders", "delayed call",
                                           "tween done", "clips", "triggers", "camera"}));
  EXPECT_EQ(loop.SystemOrder(),
            (std::vector<std::string>{"input/keys", "game/ball", "game/fielders",
                                      "scheduler/delayed calls", "tweens/tweens",
                                      "animation/clips", "contacts/triggers", "late/camera"}));
}

TEST(FrameLoop, SystemsSeeTheClockOfTheirStep) {
  FrameLoop loop;
  std::vector<std::pair<uint64_t, float>> seen;
  loop.AddSystem(FramePhase::Game, "probe", [&](const GameClock& clock) {
    seen.emplace_back(clock.Frame(), clock.DeltaTime());
  });
  loop.Step();
  loop.Clock().SetTimeScale(0.3f);
  loop.Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<uint64_t, float>{1, 1.0f / 60}));
  EXPECT_EQ(seen[1].first, 2u);
  EXPECT_FLOAT_EQ(seen[1].second, 0.3f / 60);
}

TEST(FrameLoop, AddingAndRemovingDuringAStepTakesEffectSafely) {
  FrameLoop loop;
  std::vector<std::string> ran;
  // Declared ahead of the lambda that captures it and filled in further down, before the first
  // Step reads it.
  engine::SystemId late;
  loop.AddSystem(FramePhase::Input, "adder", [&](const GameClock& clock) {
    // Without the frame check another copy would be added on each step. The new system first runs
    // in step 2, although the Input phase is still going on when it is added.
    if (clock.Frame() == 1)
      loop.AddSystem(FramePhase::Input, "added", [&](const GameClock&) { ran.push_back("added"); });
  });
  loop.AddSystem(FramePhase::Game, "remover", [&](const GameClock&) {
    ran.push_back("remover");
    loop.RemoveSystem(late);  // removed before its phase comes round
  });
  late = loop.AddSystem(FramePhase::Late, "late", [&](const GameClock&) { ran.push_back("late"); });
  loop.Step();
  EXPECT_EQ(ran, std::vector<std::string>{"remover"});
  ran.clear();
  loop.Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"added", "remover"}));
  EXPECT_FALSE(loop.RemoveSystem(late));
}

TEST(FrameLoop, StepForCountsRealTimeAndRunUntilStopsAtItsCondition) {
  FrameLoop loop;
  loop.Clock().SetTimeScale(0.0f);  // a held match still passes real time
  struct Case {
    double seconds;
    uint64_t steps;
  };
  // Part of a step counts as a whole one, so 0.001 s gives 1 step, while 0.0 gives none. Together
  // that is 60 + 30 + 1 + 0 + 120 = 211 frames.
  for (const Case& c : {Case{1.0, 60}, Case{0.5, 30}, Case{0.001, 1}, Case{0.0, 0}, Case{2.0, 120}})
    EXPECT_EQ(loop.StepFor(c.seconds), c.steps) << c.seconds;
  EXPECT_EQ(loop.Frame(), 211u);
  EXPECT_EQ(loop.Clock().Time(), 0.0);
  EXPECT_THROW(loop.StepFor(-1.0), std::invalid_argument);

  bool fired = false;
  loop.Timers().AfterReal(5.0, [&] { fired = true; });
  // The timer runs on real time, so it fires despite the zero scale, after 5.0 * 60 = 300 steps;
  // 10000 is the cap on steps.
  auto run = loop.RunUntil([&] { return fired; }, 10000);
  EXPECT_TRUE(run.reached);
  EXPECT_EQ(run.steps, 300u);
  auto capped = loop.RunUntil([] { return false; }, 7);
  EXPECT_FALSE(capped.reached);
  EXPECT_EQ(capped.steps, 7u);
  // The condition is tested before the first step, so one that already holds costs no steps.
  EXPECT_EQ(loop.RunUntil([] { return true; }, 7).steps, 0u);
}

TEST(FrameLoop, ReentrantStepsAndEmptySystemsAreRefused) {
  FrameLoop loop;
  EXPECT_THROW(loop.AddSystem(FramePhase::Game, "empty", nullptr), std::invalid_argument);
  int ran = 0;
  loop.AddSystem(FramePhase::Game, "bad", [&](const GameClock&) {
    ++ran;
    loop.Step();
  });
  EXPECT_THROW(loop.Step(), std::logic_error);
  // The outer step had already counted its frame when the nested call threw, and the nested call
  // added none.
  EXPECT_EQ(loop.Frame(), 1u);
  EXPECT_THROW(loop.Step(), std::logic_error);  // the loop is usable again after a throw
  EXPECT_EQ(ran, 2);
}

namespace {

// A small scene in motion: random delays and tweens that start more of each, a slow-motion
// spell and a held spell. Returns a fingerprint of every value after every step.
std::vector<float> RunScenario(uint64_t seed) {
  FrameLoop loop;
  engine::Random random(seed);
  std::vector<Vec3> objects(8);
  std::vector<float> trace;
  // Held in a std::function so that the timer callback can call it again, giving a chain of move,
  // pause and next move for an object.
  std::function<void(int)> kick = [&](int i) {
    Vec3 to{random.Range(-10.0f, 10.0f), random.Range(0.0f, 3.0f), random.Range(-10.0f, 10.0f)};
    auto ease = engine::kAllEases[random.Range(0, 9)];
    TimeBase base = random.Chance(0.3f) ? TimeBase::Real : TimeBase::Game;
    // One draw per statement: argument evaluation order is not fixed by the language.
    float duration = random.Range(0.1f, 1.0f);
    float delay = random.Range(0.0f, 0.2f);
    loop.Tweens().Move(engine::TargetOf(objects[i]), to, duration,
                       {.delay = delay, .ease = ease, .time = base, .onComplete = [&, i] {
                          float pause = random.Range(0.0f, 0.3f);
                          loop.Timers().After(pause, [&, i] { kick(i); });
                        }});
    // Stops a different object's tweens: i = 6 stops object (6 + 3) % 8 = 1. A stopped tween does
    // not go on to its next kick, so that chain ends.
    if (random.Chance(0.2f)) loop.Tweens().StopTarget(&objects[(i + 3) % 8]);
  };
  for (int i = 0; i < 8; ++i) kick(i);
  // Late comes after the scheduler and tween phases, so the trace holds the positions this step
  // ended with: 8 objects * 3 floats + 1 time = 25 floats a step.
  loop.AddSystem(FramePhase::Late, "trace", [&](const GameClock& clock) {
    for (const Vec3& v : objects) trace.insert(trace.end(), {v.x, v.y, v.z});
    trace.push_back(static_cast<float>(clock.Time()));
  });
  loop.StepFor(3.0);
  loop.Clock().SetTimeScale(0.3f);
  loop.StepFor(2.0);
  loop.Clock().SetTimeScale(0.0f);
  loop.StepFor(1.0);
  loop.Clock().SetTimeScale(1.0f);
  loop.StepFor(3.0);
  // Stopped targets get kicked again so the scene never runs dry.
  for (int i = 0; i < 8; ++i)
    if (!loop.Tweens().IsTweening(&objects[i])) kick(i);
  loop.StepFor(1.0);
  return trace;
}

}  // namespace

TEST(FrameLoop, TheSameInputsReplayTheSameFrames) {
  std::vector<float> first = RunScenario(2024);
  std::vector<float> second = RunScenario(2024);
  // StepFor counts real time, so the slow and held spells do not change the count: 3 + 2 + 1 + 3 +
  // 1 = 10 s, or 600 steps.
  ASSERT_EQ(first.size(), 600u * 25u);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, RunScenario(2025));  // the trace does depend on what happened
}
