#include "game/ground/delivery/shot_timing.h"

#include <gtest/gtest.h>

namespace crease {
namespace {

TEST(ShotTiming, ActivationTimeFromTheTable) {
  const ShotTiming t = ComputeShotTiming("bt6CoverDrive", 17);  // 17 m, frame 15
  EXPECT_FLOAT_EQ(t.optimalShotTime, 17.0f / 17);
  EXPECT_FLOAT_EQ(t.batReachingTimeForOptimalShotLength, 0.6f);
  EXPECT_FLOAT_EQ(t.optimalShotActivationTime, 1 - 0.6f - 0.1f);
}

TEST(ShotTiming, EarlyStartsArriveOnTimeLateOnesAreSpedUpToThreeTimes) {
  const float v = 17;
  const ShotTiming t = ComputeShotTiming("bt6CoverDrive", v);
  struct Case {
    float distance;  // along the ground when the clip starts
    float speed, lateness;
  };
  const Case cases[] = {
      {t.optimalShotActivationTime * v, 0.6f / 0.7f, 0},  // started at the activation time
      {10.2f, 0.6f / 0.4f, 0},                            // later: faster, still on time
      {13.6f, 3.0f, 0},                                   // exactly the 3x limit
      {15.3f, 3.0f, 0.2f - 0.1f},                         // too late: capped, 0.1 s late
      {17.5f, 3.0f, 0.2f + 0.5f / 17},                    // the ball is already past
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(StrokeClipSpeed(t, v, c.distance), c.speed, 1e-4f) << c.distance;
    EXPECT_NEAR(StrokeLateness(t, v, c.distance), c.lateness, 1e-4f) << c.distance;
  }
}

}  // namespace
}  // namespace crease
