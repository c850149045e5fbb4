/*
 * Checks the clock that keeps scaled game time next to unscaled real time, and the wall clocks
 * that report Unix milliseconds. GameClock moves on by a sixtieth of a second per Advance, and
 * SetTimeScale governs the steps taken after it. The manual wall clock moves when told to, which
 * lets a day pass without waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/time/game_clock.h"
#include "engine/time/wall_clock.h"

using engine::GameClock;

TEST(GameClock, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
  struct Case {
    float scale;
    int steps;
    double gameSeconds;
  };
  // Expected game time is steps / 60 * scale, for example 200 / 60 * 0.3 = 1.0. It is compared
  // with a tolerance because 0.3f is not exactly 0.3.
  const Case cases[] = {{1.0f, 60, 1.0}, {0.0f, 90, 0.0}, {0.5f, 120, 1.0}, {0.3f, 200, 1.0},
                        {2.0f, 30, 1.0}};
  for (const Case& c : cases) {
    GameClock clock;
    clock.SetTimeScale(c.scale);
    for (int i = 0; i < c.steps; ++i) clock.Advance();
    EXPECT_NEAR(clock.Time(), c.gameSeconds, 1e-6) << "scale " << c.scale;
    EXPECT_DOUBLE_EQ(clock.RealTime(), c.steps / 60.0) << "scale " << c.scale;
    EXPECT_FLOAT_EQ(clock.DeltaTime(), c.scale / 60.0f) << "scale " << c.scale;
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(clock.Frame(), static_cast<uint64_t>(c.steps));
  }
}

TEST(GameClock, ScaleOneKeepsGameTimeExactOverALongMatch) {
  GameClock clock;
  // Three hours of steps; an accumulated 1/60 would have drifted by now.
  for (int i = 0; i < 3 * 3600 * 60; ++i) clock.Advance();
  EXPECT_EQ(clock.Time(), 3.0 * 3600.0);
  EXPECT_EQ(clock.RealTime(), 3.0 * 3600.0);
}

TEST(GameClock, ScaleChangesApplyFromTheNextStepAndHeldTimeResumes) {
  GameClock clock;
  for (int i = 0; i < 30; ++i) clock.Advance();
  clock.SetTimeScale(0.0f);
  EXPECT_DOUBLE_EQ(clock.Time(), 0.5);  // the steps already taken keep their time
  // Ten held seconds add to real time alone, which ends at (30 + 600 + 30) / 60 = 11.0 against 1.0
  // of game time.
  for (int i = 0; i < 600; ++i) clock.Advance();
  EXPECT_DOUBLE_EQ(clock.Time(), 0.5);
  EXPECT_EQ(clock.DeltaTime(), 0.0f);
  clock.SetTimeScale(1.0f);
  for (int i = 0; i < 30; ++i) clock.Advance();
  EXPECT_DOUBLE_EQ(clock.Time(), 1.0);
  EXPECT_DOUBLE_EQ(clock.RealTime(), 11.0);
}

TEST(GameClock, RejectsNegativeAndNonFiniteScales) {
  GameClock clock;
  clock.SetTimeScale(0.3f);
  // NaN and infinity do not compare as below zero, so a plain negative check would let both
  // through.
  for (float bad : {-0.1f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
    EXPECT_THROW(clock.SetTimeScale(bad), std::invalid_argument) << bad;
    EXPECT_EQ(clock.TimeScale(), 0.3f);  // the old scale stays
  }
}

TEST(WallClock, ManualClockJumpsAndSystemClockIsUnixTime) {
  engine::ManualWallClock manual(1'700'000'000'000);
  manual.Advance(250);
  manual.AdvanceSeconds(86400.0);  // a day later, at no cost
  EXPECT_EQ(manual.NowUnixMillis(), 1'700'086'400'250);
  EXPECT_THROW(manual.Advance(-1), std::invalid_argument);
  EXPECT_THROW(manual.AdvanceSeconds(-2.0), std::invalid_argument);
  EXPECT_EQ(manual.NowUnixMillis(), 1'700'086'400'250);
  // Set may go backwards, which Advance refuses.
  manual.Set(1'000);  // a device clock put back
  EXPECT_EQ(manual.NowUnixMillis(), 1'000);

  engine::SystemWallClock system;
  const engine::WallClock& clock = system;
  auto expected = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  // The two clocks are read at different moments, hence the slack of five seconds.
  EXPECT_NEAR(static_cast<double>(clock.NowUnixMillis()), static_cast<double>(expected), 5000.0);
}
