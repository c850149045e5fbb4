/*
 * Turns heights, distances and speeds into a fielder's choices, keeping no state between calls.
 * The catch functions foresee the ball's height, name a clip for it and judge the taken ball; the
 * pickup functions choose a clip and later correct it. Throws start in PlanThrow, which hands a
 * length and bounce to ThrowArc, and ThrowLanding shapes each hop after that.
 */
#include "game/ground/fielding/fielder_rules.h"

#include <algorithm>
#include <cmath>

#include "game/ground/fielding/field_geometry.h"

namespace crease {

float ExpectedCatchHeight(float ballProjectileHeight, float ballPreCatchingDistance,
                          float horizontalSpeed, float ballProjectileAnglePerSecond) {
  if (!(horizontalSpeed > 0)) return ballProjectileHeight;
  // The arc lands at 360 degrees, so the time left is counted back from there: height 10, 1 m to
  // go, 20 m/s and 90 degrees a second give 355.5 degrees, about 0.78 m.
  float phase = 360 - (ballPreCatchingDistance / horizontalSpeed) * ballProjectileAnglePerSecond;
  return std::fabs(ballProjectileHeight * std::sin(phase * DEG2RAD));
}

ClipChoice CatchClipForHeight(float h) {
  if (h < 0.2f) return {"lowCatch", 1};
  if (h < 1.33f) return {"hipCatch", 2.5f};
  if (h < 2.0f) return {"sideCatch", 1};
  if (h < 2.5f) return {"highCatch", 1};
  return {};
}

CatchOutcome JudgeCatch(const CatchContext& c) {
  if (c.ballHeight >= 2.5f) return CatchOutcome::TooHigh;
  // Tested before the free hit, so an overstepped ball that is also a free hit lets the batsmen
  // run on.
  if (c.overStepBall || c.lineFreeHit || !c.isLineFreeHitBallCompleted) return CatchOutcome::RunOn;
  if (c.freeHit || c.ballNoOfBounce >= 1) return CatchOutcome::NotOut;
  return CatchOutcome::Out;
}

std::string PickupClip(float nextPitchDistance, float fielderFromOrigin, float y) {
  if (std::fabs(nextPitchDistance - fielderFromOrigin) < 2) return "lowCatch";
  if (y < 0.7f) return "lowCatch";
  if (y < 1.33f) return "hipCatch";
  if (y < 2.0f) return "sideCatch";
  return "highCatch";
}

std::string CorrectPickupClip(const std::string& clip, float y) {
  if ((clip == "lowCatch" || clip == "highCatch") && y > 0.5f && y < 1.3f) return "hipCatch";
  if ((clip == "lowCatch" || clip == "hipCatch") && y >= 1.3f) return "highCatch";
  if (clip != "hipCatch" && clip != "highCatch" && y < 0.4f) return "lowCatch";
  return clip;
}

ThrowPlan ThrowArc(float length, float bounce) {
  ThrowPlan t;
  t.length = length;
  t.throwingFirstBounceDistance = bounce;
  t.horizontalSpeed = 24;
  float h = length / 6;
  float a;
  if (h <= 2) {
    a = 90;
    h = 2;
  } else {
    // The throw starts where its arc is 2 m high on the way up: 24 m gives h = 4, a = 30, a start
    // at 210 degrees, and 150 degrees a second reaches 360 after 24 m.
    a = std::asin(2 / h) * RAD2DEG;
  }
  t.ballProjectileHeight = h;
  t.ballProjectileAngle = a + 180;
  // A throw of no length still needs a finite rate: it lands at once.
  t.ballProjectileAnglePerSecond = (180 - a) / std::max(length, 0.01f) * 24;
  return t;
}

ThrowPlan PlanThrow(float distance, ThrowReceiver receiver, engine::Random& random) {
  float length = distance + (receiver == ThrowReceiver::Fielder10 ? 1.0f : 0.0f);
  float bounce = 0;
  if (length > 40 && random.RangeInclusive(1, 9) <= 5) {
    float top = receiver == ThrowReceiver::WicketKeeper ? length / 2 : 8.0f;
    bounce = random.Range(5.0f, top);
    // The first flight falls short by the bounce: 50 m with a bounce of 10 lands at 40.
    length -= bounce;
  }
  return ThrowArc(length, bounce);
}

ThrowHop ThrowLanding(float horizontalSpeed, float bounce) {
  ThrowHop h;
  h.horizontalSpeed = horizontalSpeed * 0.8f;
  h.ballProjectileAngle = 180;
  // A throw that did not bounce short hops as if it had bounced 1 m short, so the rate stays
  // finite when it overshoots its receiver.
  h.ballProjectileAnglePerSecond = h.horizontalSpeed * 90 / std::max(bounce, 1.0f);
  h.ballProjectileHeight = 0.75f;
  return h;
}

float ThrowReleaseTime(float u, float controlFactor) {
  // Release time and clip speed are reciprocal, so frame 7 coincides with the release; u *
  // controlFactor must stay below 1.
  return 7 * (1 - u * controlFactor) * animationFPSDivide;
}

float ThrowClipSpeed(float u, float controlFactor) { return 1 / (1 - u * controlFactor); }

}  // namespace crease
