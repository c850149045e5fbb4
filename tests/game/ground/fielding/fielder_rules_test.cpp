/*
 * Checks the fielder's rules as plain calculations: which clip suits a ball's height, whether a
 * catch counts, and how a throw is planned, flies, lands and hops on. Clips and verdicts come from
 * tables whose rows sit on either side of each limit. Throws are checked by working back from the
 * returned angles and speeds to the distance and height they produce. Only the choice between a
 * full and a bouncing throw is random, and it is drawn from a fixed seed.
 */
#include "game/ground/fielding/fielder_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/ground/fielding/field_geometry.h"

namespace crease {
namespace {

// Each limit belongs to the band above it: 0.19 is still a low catch, 0.2 a hip catch. From 2.5 m
// up there is no clip, and an empty name is returned.
TEST(FielderRules, CatchClipByHeight) {
  const struct {
    float h;
    const char* clip;
    float speed;
  } cases[] = {
      {0.0f, "lowCatch", 1},  {0.19f, "lowCatch", 1}, {0.2f, "hipCatch", 2.5f},
      {1.32f, "hipCatch", 2.5f}, {1.33f, "sideCatch", 1}, {1.99f, "sideCatch", 1},
      {2.0f, "highCatch", 1}, {2.49f, "highCatch", 1}, {2.5f, "", 1},
  };
  for (const auto& c : cases) {
    ClipChoice got = CatchClipForHeight(c.h);
    EXPECT_EQ(got.clip, c.clip) << c.h;
    EXPECT_EQ(got.speed, c.speed) << c.h;
  }
}

TEST(FielderRules, ExpectedCatchHeightFollowsTheArc) {
  // The ball covers the last 1 m before its bounce at 20 m/s: 0.05 s of an arc running at
  // 180 degrees per second is 9 degrees short of the landing.
  EXPECT_NEAR(ExpectedCatchHeight(10, 1, 20, 180), 10 * std::sin(9 * DEG2RAD), 1e-4);
  // With no distance left the ball is at its landing, where the arc's sine is zero.
  EXPECT_NEAR(ExpectedCatchHeight(10, 0, 20, 180), 0, 1e-4);
}

// The contexts are filled by position and the rest keep their defaults, so reordering the fields
// would change the cases without an error. The last row breaks two rules at once to fix their
// order.
TEST(FielderRules, JudgeCatch) {
  const struct {
    CatchContext c;
    CatchOutcome out;
    const char* what;
  } cases[] = {
      {{2.5f}, CatchOutcome::TooHigh, "2.5 m is too high"},
      {{2.49f}, CatchOutcome::Out, "just below is caught"},
      {{1, true}, CatchOutcome::RunOn, "overstep: batsmen may run"},
      {{1, false, true}, CatchOutcome::RunOn, "line free hit"},
      {{1, false, false, false}, CatchOutcome::RunOn, "free hit not completed"},
      {{1, false, false, true, true}, CatchOutcome::NotOut, "protected by the free hit"},
      {{1, false, false, true, false, 1}, CatchOutcome::NotOut, "bounced first"},
      {{3, true}, CatchOutcome::TooHigh, "height comes first"},
  };
  for (const auto& c : cases) EXPECT_EQ(JudgeCatch(c.c), c.out) << c.what;
}

TEST(FielderRules, PickupClips) {
  const struct {
    float nextPitch, fielderFrom, y;
    const char* clip;
  } cases[] = {
      {30, 31.5f, 1.8f, "lowCatch"},  // bounces at his feet, whatever the height
      {30, 40, 0.69f, "lowCatch"},    {30, 40, 0.7f, "hipCatch"},
      {30, 40, 1.33f, "sideCatch"},   {30, 40, 2.0f, "highCatch"},
  };
  for (const auto& c : cases) EXPECT_EQ(PickupClip(c.nextPitch, c.fielderFrom, c.y), c.clip) << c.y;
  // The correction depends on the clip as well as the height: at 0.3 m a side catch becomes a low
  // one, while a hip catch stays.
  const struct {
    const char* clip;
    float y;
    const char* corrected;
  } fixes[] = {
      {"lowCatch", 0.8f, "hipCatch"},  {"highCatch", 0.8f, "hipCatch"},
      {"lowCatch", 1.3f, "highCatch"}, {"hipCatch", 1.5f, "highCatch"},
      {"sideCatch", 0.3f, "lowCatch"}, {"hipCatch", 0.3f, "hipCatch"},
      {"sideCatch", 0.45f, "sideCatch"},
  };
  for (const auto& f : fixes) EXPECT_EQ(CorrectPickupClip(f.clip, f.y), f.corrected) << f.clip << f.y;
}

TEST(FielderRules, ThrowArcLandsOnTheTarget) {
  for (float length : {6.0f, 12.0f, 30.0f, 55.0f}) {
    ThrowPlan t = ThrowArc(length, 0);
    // The arc runs from its launch phase to 360 while the ball covers exactly `length`.
    float seconds = (360 - t.ballProjectileAngle) / t.ballProjectileAnglePerSecond;
    EXPECT_NEAR(seconds * t.horizontalSpeed, length, 1e-3) << length;
    // It leaves the hand 2 m up.
    float releaseHeight = std::fabs(t.ballProjectileHeight * std::sin(t.ballProjectileAngle * DEG2RAD));
    EXPECT_NEAR(releaseHeight, 2, 1e-3) << length;
  }
  // A short throw starts at the top of its arc, 270 degrees, so it only falls from the 2 m
  // release.
  ThrowPlan shortOne = ThrowArc(9, 0);
  EXPECT_EQ(shortOne.ballProjectileHeight, 2);
  EXPECT_EQ(shortOne.ballProjectileAngle, 270);
}

// A bouncing throw to the keeper splits the 50 m, for example 38 m in the air and 12 m after the
// bounce.
TEST(FielderRules, LongThrowsBounceInFiveOfNine) {
  engine::Random random(21);
  int bounced = 0, n = 9000;
  for (int i = 0; i < n; ++i) {
    ThrowPlan t = PlanThrow(50, ThrowReceiver::WicketKeeper, random);
    if (t.throwingFirstBounceDistance > 0) {
      ++bounced;
      EXPECT_GE(t.throwingFirstBounceDistance, 5);
      EXPECT_LT(t.throwingFirstBounceDistance, 25);
      EXPECT_NEAR(t.length + t.throwingFirstBounceDistance, 50, 1e-3);
    } else {
      EXPECT_EQ(t.length, 50);
    }
    ThrowPlan f = PlanThrow(50, ThrowReceiver::Fielder10, random);
    EXPECT_LE(f.throwingFirstBounceDistance, 8);
    if (f.throwingFirstBounceDistance == 0) {
      EXPECT_EQ(f.length, 51);  // 1 m added at his end
    }
  }
  // Over 9000 throws the share strays by about 0.005, so the 0.02 leaves nearly four times that.
  EXPECT_NEAR(bounced / double(n), 5.0 / 9, 0.02);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(PlanThrow(40, ThrowReceiver::WicketKeeper, random).throwingFirstBounceDistance, 0);
}

// Landing keeps 0.8 of the speed, 24 to 19.2. Covering 12 m then takes 0.625 s, so the half turn
// runs at 288 degrees per second. A bounce distance of 0 must not lead to a division by zero.
TEST(FielderRules, ThrowHopsAfterLanding) {
  ThrowHop h = ThrowLanding(24, 6);
  EXPECT_FLOAT_EQ(h.horizontalSpeed, 19.2f);
  EXPECT_EQ(h.ballProjectileAngle, 180);
  EXPECT_EQ(h.ballProjectileHeight, 0.75f);
  // A hop of 180 degrees covers twice the bounce distance.
  EXPECT_NEAR(180 / h.ballProjectileAnglePerSecond * h.horizontalSpeed, 12, 1e-3);
  EXPECT_TRUE(std::isfinite(ThrowLanding(24, 0).ballProjectileAnglePerSecond));
}

// The upgrade cuts the release time to 0.8 and speeds the clip up by 1 / 0.8, so both still meet
// at the same point of the clip: 0.224 * 1.25 = 0.28.
TEST(FielderRules, ControlUpgradeSpeedsUpTheRelease) {
  EXPECT_FLOAT_EQ(ThrowReleaseTime(0, 0.2f), 0.28f);
  EXPECT_FLOAT_EQ(ThrowReleaseTime(1, 0.2f), 0.224f);
  EXPECT_FLOAT_EQ(ThrowClipSpeed(1, 0.2f), 1.25f);
  EXPECT_FLOAT_EQ(ThrowClipSpeed(0, 0.2f), 1.0f);
}

}  // namespace
}  // namespace crease
