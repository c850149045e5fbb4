/*
 * Tests easing curves and the tweener that moves values along them on a game clock. The fixture
 * advances the clock and then updates the tweener, a sixtieth of a second per step, so 30 steps
 * are half a second at time scale 1. A tween reads and writes through a target, is grouped with
 * others by owner key, and runs on game time or on real time. It leaves the running set when it
 * reaches its end value or is stopped; its completion call may start further tweens, which must
 * neither lose time nor be caught by the stop under way.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/time/easing.h"
#include "engine/time/game_clock.h"
#include "engine/time/tweener.h"

using engine::Ease;
using engine::GameClock;
using engine::OwnerKey;
using engine::StopMode;
using engine::TargetOf;
using engine::TimeBase;
using engine::TweenKind;
using engine::Tweener;
using engine::TweenTarget;
using engine::Vec3;

namespace {

struct TweenFixture : ::testing::Test {
  // Must stay above tweens: members are constructed in declaration order and the tweener takes
  // this clock.
  GameClock clock;
  Tweener tweens{clock};
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock goes first so that Update sees the new time; the other way round the values
      // would lag one step behind.
      clock.Advance();
      tweens.Update();
    }
  }
};

}  // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease ease : engine::kAllEases) {
    EXPECT_EQ(engine::ApplyEase(ease, 0.0f), 0.0f) << engine::EaseName(ease);
    EXPECT_EQ(engine::ApplyEase(ease, 1.0f), 1.0f) << engine::EaseName(ease);
    // Input outside 0 to 1 is clamped, also for the back curves, which overshoot only between
    // their ends.
    EXPECT_EQ(engine::ApplyEase(ease, -0.5f), 0.0f) << engine::EaseName(ease);
    EXPECT_EQ(engine::ApplyEase(ease, 1.5f), 1.0f) << engine::EaseName(ease);
  }
}

TEST(Easing, CurvesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t;
    float value;
  };
  // Values at chosen points follow from each curve's formula.
  const Case cases[] = {{Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},
                        {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InOutQuad, 0.25f, 0.125f},
                        {Ease::InOutQuad, 0.5f, 0.5f},  {Ease::InCubic, 0.5f, 0.125f},
                        {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutCubic, 0.25f, 0.0625f},
                        {Ease::InOutCubic, 0.75f, 0.9375f}};
  // For example, InOutQuad at 0.25 is 2 * 0.25² = 0.125, and InOutCubic at 0.75 is 1 - 4 * 0.25³ =
  // 0.9375.
  for (const Case& c : cases)
    EXPECT_NEAR(engine::ApplyEase(c.ease, c.t), c.value, 1e-6f)
        << engine::EaseName(c.ease) << " at " << c.t;

  // The back curves swing past their ends: below 0 early, above 1 late.
  float lowest = 1, highest = 0;
  for (int i = 1; i < 100; ++i) {
    lowest = std::min(lowest, engine::ApplyEase(Ease::InBack, i / 100.0f));
    highest = std::max(highest, engine::ApplyEase(Ease::OutBack, i / 100.0f));
  }
  EXPECT_LT(lowest, -0.05f);
  EXPECT_GT(highest, 1.05f);
}

TEST_F(TweenFixture, EveryKindAndCurveEndsExactlyOnItsValueAndCompletesOnce) {
  const Vec3 from{1.5f, -2.0f, 3.25f}, to{-4.5f, 0.1f, 7.3f};
  for (Ease ease : engine::kAllEases) {
    Vec3 position = from, rotation = from, scale = from;
    float alpha = 0.2f;
    std::map<std::string, int> completed;
    auto counts = [&](std::string name) {
      // The name is captured by value because it is a parameter that is gone by the time the tween
      // completes; the map lives for the whole pass.
      return engine::TweenOptions{.ease = ease, .onComplete = [&completed, name] {
                                    ++completed[name];
                                  }};
    };
    tweens.Move(TargetOf(position), to, 0.7, counts("move"));
    tweens.Rotate(TargetOf(rotation), to, 0.7, counts("rotate"));
    tweens.Scale(TargetOf(scale), to, 0.7, counts("scale"));
    tweens.Fade(TargetOf(alpha), 0.9f, 0.7, counts("fade"));
    Steps(41);  // 0.6833 s
    EXPECT_TRUE(completed.empty()) << engine::EaseName(ease);
    EXPECT_NE(position, to);
    Steps(1);  // 0.7 s
    // The comparison is exact: from + (to - from) can miss a value such as 7.3f by a rounding
    // error, so the last update has to leave the target value itself.
    for (const Vec3& v : {position, rotation, scale}) EXPECT_EQ(v, to) << engine::EaseName(ease);
    EXPECT_EQ(alpha, 0.9f);
    Steps(60);
    EXPECT_EQ(completed, (std::map<std::string, int>{
                             {"fade", 1}, {"move", 1}, {"rotate", 1}, {"scale", 1}}))
        << engine::EaseName(ease);
    // A tween left over here would write to this pass's locals after they are gone.
    EXPECT_EQ(tweens.RunningCount(), 0u);
  }
}

TEST_F(TweenFixture, InBetweenValuesFollowTheCurve) {
  Vec3 position{0, 0, 0};
  float alpha = 1.0f;
  tweens.Move(TargetOf(position), Vec3{10, 0, -20}, 1.0);
  tweens.Fade(TargetOf(alpha), 0.0f, 1.0, {.ease = Ease::InQuad});
  Steps(30);
  EXPECT_NEAR(position.x, 5.0f, 1e-4f);
  EXPECT_NEAR(position.z, -10.0f, 1e-4f);
  EXPECT_NEAR(alpha, 0.75f, 1e-4f);  // 1 - 0.5²
}

TEST_F(TweenFixture, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
  Vec3 position{1, 1, 1};
  float alpha = 0.0f;
  tweens.Move(TargetOf(position), Vec3{3, 1, 1}, 0.5, {.delay = 0.5});
  tweens.Fade(TargetOf(alpha), 0.5f, 1.0f, 0.5, {.delay = 0.25});  // a given start value
  Steps(10);
  EXPECT_EQ(alpha, 0.0f);  // untouched during the delay
  position = Vec3{2, 1, 1};  // moved by something else meanwhile
  Steps(20);               // 0.5 s: the move starts now
  EXPECT_EQ(position, (Vec3{2, 1, 1}));
  EXPECT_NEAR(alpha, 0.75f, 1e-6f);  // halfway from its given start
  Steps(15);
  // The move is 0.25 s into its 0.5 s from x = 2 to 3; a start value of 1, read when the tween was
  // made, would give 2 here.
  EXPECT_NEAR(position.x, 2.5f, 1e-4f);  // halfway from where it started
  EXPECT_EQ(alpha, 1.0f);
  Steps(15);
  EXPECT_EQ(position, (Vec3{3, 1, 1}));
}

TEST_F(TweenFixture, ScaleZeroFreezesGameTweensButNotRealTimeOnes) {
  float game = 0.0f, real = 0.0f;
  tweens.Fade(TargetOf(game), 1.0f, 1.0);
  tweens.Fade(TargetOf(real), 1.0f, 1.0, {.time = TimeBase::Real});
  Steps(30);
  clock.SetTimeScale(0.0f);
  Steps(30);
  EXPECT_NEAR(game, 0.5f, 1e-4f);
  EXPECT_EQ(real, 1.0f);
  clock.SetTimeScale(0.5f);
  // Half a second of the game tween is left, and at scale 0.5 a step counts as 1/120 s, so it
  // takes 60 steps.
  Steps(59);
  EXPECT_LT(game, 1.0f);
  Steps(1);
  EXPECT_EQ(game, 1.0f);
}

TEST_F(TweenFixture, StopByTargetInPlaceOrAtTheEnd) {
  struct Case {
    StopMode mode;
    float expectedX;
    int expectedCompletions;
  };
  for (const Case& c : {Case{StopMode::InPlace, 5.0f, 0}, Case{StopMode::JumpToEnd, 10.0f, 1}}) {
    GameClock caseClock;
    Tweener runner(caseClock);
    Vec3 stopped{0, 0, 0}, other{0, 0, 0};
    float fade = 0;
    int completions = 0;
    runner.Move(TargetOf(stopped), Vec3{10, 0, 0}, 1.0, {.onComplete = [&] { ++completions; }});
    // Registered under the key of stopped although it writes another variable, so StopTarget below
    // ends both tweens and returns 2.
    runner.Fade(TargetOf(fade, &stopped), 1.0f, 1.0);  // the same object's fade
    runner.Move(TargetOf(other), Vec3{10, 0, 0}, 1.0);
    for (int i = 0; i < 30; ++i) {
      caseClock.Advance();
      runner.Update();
    }
    EXPECT_EQ(runner.StopTarget(&stopped, c.mode), 2u);
    EXPECT_FALSE(runner.IsTweening(&stopped));
    EXPECT_TRUE(runner.IsTweening(&other));
    for (int i = 0; i < 60; ++i) {
      caseClock.Advance();
      runner.Update();
    }
    EXPECT_NEAR(stopped.x, c.expectedX, 1e-4f);
    EXPECT_EQ(completions, c.expectedCompletions);
    EXPECT_EQ(other.x, 10.0f);
  }
}

TEST_F(TweenFixture, StopOneKindOrOneTweenLeavesTheRest) {
  Vec3 position{}, scale{1, 1, 1};
  const OwnerKey object = OwnerKey::FromId(42);
  auto move = tweens.Move(TargetOf(position, object), Vec3{1, 0, 0}, 1.0);
  tweens.Scale(TargetOf(scale, object), Vec3{2, 2, 2}, 1.0);
  EXPECT_EQ(tweens.StopTarget(object, TweenKind::Scale), 1u);
  EXPECT_TRUE(tweens.IsRunning(move));
  // No step has run, so position can only reach its end through the jump; scale stays at 1 because
  // the default stop leaves values where they are.
  EXPECT_TRUE(tweens.Stop(move, StopMode::JumpToEnd));
  EXPECT_FALSE(tweens.Stop(move));  // already stopped
  EXPECT_EQ(position, (Vec3{1, 0, 0}));
  EXPECT_EQ(scale, (Vec3{1, 1, 1}));
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenFixture, TargetsCanBeAnyObjectThroughKeyAndSetter) {
  // Something this module does not know, reached by id: a UI element's alpha.
  std::map<int, float> alphaById{{3, 0.0f}};
  TweenTarget<float> panel{OwnerKey::FromId(3), [&] { return alphaById[3]; },
                           [&](const float& a) { alphaById[3] = a; }};
  tweens.Fade(panel, 1.0f, 0.5, {.time = TimeBase::Real});
  Steps(30);
  EXPECT_EQ(alphaById[3], 1.0f);

  // Without a getter the start value must come with the call; without a setter there is nothing to
  // write to, so Move throws. A negative duration or delay throws too.
  TweenTarget<Vec3> writeOnly{OwnerKey::FromId(4), nullptr, [](const Vec3&) {}};
  EXPECT_THROW(tweens.Move(writeOnly, Vec3{}, 1.0), std::invalid_argument);  // no start value
  EXPECT_NO_THROW(tweens.Move(writeOnly, Vec3{}, Vec3{1, 1, 1}, 1.0));
  TweenTarget<Vec3> readOnly{OwnerKey::FromId(5), [] { return Vec3{}; }, nullptr};
  EXPECT_THROW(tweens.Move(readOnly, Vec3{}, 1.0), std::invalid_argument);
  Vec3 v;
  EXPECT_THROW(tweens.Move(TargetOf(v), Vec3{}, -1.0), std::invalid_argument);
  EXPECT_THROW(tweens.Move(TargetOf(v), Vec3{}, 1.0, {.delay = -0.5}), std::invalid_argument);
}

TEST_F(TweenFixture, ChainedTweensFromCompletionCallsLoseNoTime) {
  Vec3 position{};
  int finished = 0;
  tweens.Move(TargetOf(position), Vec3{1, 0, 0}, 0.5, {.onComplete = [&] {
                // This leg starts from the position the first has just reached, during the same
                // update. It must not advance in that update, so that both legs together take
                // exactly 60 steps.
                tweens.Move(TargetOf(position), Vec3{1, 2, 0}, 0.5,
                            {.onComplete = [&] { ++finished; }});
              }});
  Steps(30);
  EXPECT_EQ(position, (Vec3{1, 0, 0}));
  EXPECT_EQ(tweens.RunningCount(), 1u);  // the second leg, not yet advanced
  Steps(15);
  EXPECT_NEAR(position.y, 1.0f, 1e-4f);
  Steps(15);
  EXPECT_EQ(position, (Vec3{1, 2, 0}));
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenFixture, JumpToEndCompletionMayRestartTheSameTarget) {
  float alpha = 0;
  tweens.Fade(TargetOf(alpha), 1.0f, 1.0, {.onComplete = [&] {
                tweens.Fade(TargetOf(alpha), 0.0f, 1.0);  // fade back out
              }});
  // The completion call runs inside StopTarget and starts a fade for the very key being stopped.
  // The count of 1 shows that the stop covers only the tween that was running before the call.
  EXPECT_EQ(tweens.StopTarget(&alpha, StopMode::JumpToEnd), 1u);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_TRUE(tweens.IsTweening(&alpha));  // the new tween was not caught by the stop
  Steps(60);
  EXPECT_EQ(alpha, 0.0f);
}
