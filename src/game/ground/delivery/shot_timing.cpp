/*
 * Turns a stroke's table row and the ball's ground speed into times, then into a clip speed and a
 * lateness for a start at a given ball distance. ComputeShotTiming comes first, as the other two
 * read its result, and all three divide by horizontalSpeed, so it must be above zero.
 */
#include "game/ground/delivery/shot_timing.h"

#include <algorithm>

#include "game/ground/delivery/shot_variables.h"

namespace crease {

ShotTiming ComputeShotTiming(std::string_view stroke, float horizontalSpeed) {
  ShotTiming t;
  t.optimalShotLength = ShotVariables::OptimalShotLength(stroke);
  t.optimalShotFrame = ShotVariables::OptimalShotFrame(stroke);
  t.optimalShotTime = t.optimalShotLength / horizontalSpeed;
  t.batReachingTimeForOptimalShotLength = t.optimalShotFrame * kAnimationFPSDivide;
  // With length 17.5, frame 6 and speed 25 this is 0.70 - 0.24 - 0.1 = 0.36 s.
  t.optimalShotActivationTime = t.optimalShotTime - t.batReachingTimeForOptimalShotLength - 0.1f;
  return t;
}

float StrokeClipSpeed(const ShotTiming& t, float horizontalSpeed, float distanceFromRelease) {
  const float remaining = (t.optimalShotLength - distanceFromRelease) / horizontalSpeed;
  if (remaining <= 0) return kMaxStrokeClipSpeed;
  return std::min(kMaxStrokeClipSpeed, t.batReachingTimeForOptimalShotLength / remaining);
}

float StrokeLateness(const ShotTiming& t, float horizontalSpeed, float distanceFromRelease) {
  const float remaining = (t.optimalShotLength - distanceFromRelease) / horizontalSpeed;
  const float speed = StrokeClipSpeed(t, horizontalSpeed, distanceFromRelease);
  // Below the speed cap the two terms cancel to 0. At the cap, a 0.24 s reach takes 0.08 s, so
  // with 0.05 s remaining the bat is 0.03 s late.
  return t.batReachingTimeForOptimalShotLength / speed - remaining;
}

}  // namespace crease
