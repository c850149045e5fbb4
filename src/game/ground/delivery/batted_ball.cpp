/*
 * Carries a hit ball through its hops and roll, and reports when it meets the rope, the fence or
 * the stands. BattingBallMovement advances the arc through BallMovement and then slows the ball;
 * ScanForBoundaryOrSix looks at the position that results and remembers in BattedBall what has
 * already happened. A rebound or a landing in the stands sets applyBallFiction, which makes later
 * movement steps brake harder. JudgeLegBefore stands apart and works from its arguments alone.
 */
#include "game/ground/delivery/batted_ball.h"

#include <cmath>

namespace crease {

float DistanceFromCentre(const engine::Vec3& p, const GroundLimits& limits) {
  const float dx = p.x - limits.groundCenterPoint.x, dz = p.z - limits.groundCenterPoint.z;
  return std::sqrt(dx * dx + dz * dz);
}

void BattingBallMovement(BallFlight& ball, BattedBall& hit, const GroundLimits& limits,
                         float groundFriction, float dt) {
  BallMovement(ball, dt);
  if (ball.ballProjectileAngle >= 360) {
    ball.ballProjectileAngle = 180;
    ball.ballNoOfBounce += 1;
    if (ball.ballNoOfBounce == 1 && DistanceFromCentre(ball.position, limits) < limits.groundRadius)
      hit.canBe4or6 = 4;
    if (!hit.edgeCatch) {
      if (!hit.applyBallFiction) {
        ball.ballProjectileAnglePerSecond *= 1.1f;
        // A hop takes 180 degrees of phase, so at 180 degrees a second and 18 m/s it adds 18 m;
        // the check keeps a zero rate out of the division.
        if (ball.ballProjectileAnglePerSecond > 0)
          hit.nextPitchDistance += (180 / ball.ballProjectileAnglePerSecond) * ball.horizontalSpeed;
      } else {
        ball.ballProjectileAnglePerSecond *= 2;
      }
      ball.ballProjectileHeight *= 0.5f;
      // Caps high hops after the halving: a peak of 6 becomes 3 and then 2.2, while 4 becomes 2
      // and stays.
      if (ball.ballProjectileHeight > 2.5f) ball.ballProjectileHeight = 2.2f;
    }
  }
  if (hit.applyBallFiction && !hit.edgeCatch)
    ball.horizontalSpeed *= (100 - 90 * dt) / 100;
  if (!hit.lofted && !hit.edgeCatch) {
    if (!hit.setfrictionRation) {
      // The friction is taken once, so a different groundFriction passed later has no effect while
      // the flag stays set.
      hit.speedReduceFactor = groundFriction;
      hit.setfrictionRation = true;
    }
    ball.horizontalSpeed *= (100 - hit.speedReduceFactor * dt) / 100;
    if (ball.horizontalSpeed < kMinRollingSpeed) ball.horizontalSpeed = kMinRollingSpeed;
  } else if (hit.lofted) {
    hit.speedReduceFactor = 20;
  }
  if (ball.ballNoOfBounce > 3) {
    ball.ballProjectileAnglePerSecond = 0;
    ball.ballProjectileAngle = 180;  // resting on the ground
    if (ball.horizontalSpeed < kMinRollingSpeed) ball.horizontalSpeed = 0;
  }
}

void ReboundBall(BallFlight& ball, BattedBall& hit, engine::Random& random) {
  ball.ballAngle = std::fmod(ball.ballAngle + 180 + static_cast<float>(random.Range(-20, 20)), 360.0f);
  // fmod keeps the sign of its input, so a negative result is brought back to positive degrees.
  if (ball.ballAngle < 0) ball.ballAngle += 360;
  hit.applyBallFiction = true;
  ball.horizontalSpeed *= 0.2f;
  hit.ballBoundaryReflection = true;
}

BoundaryEvent ScanForBoundaryOrSix(BallFlight& ball, BattedBall& hit, const GroundLimits& limits,
                                   engine::Random& random) {
  const float r = DistanceFromCentre(ball.position, limits);
  // The rope is tested first and returns at once, so a ball that passes rope and fence in one
  // frame reports the fence on the next call.
  if (!hit.ballOnboundaryLine && r > limits.groundRadius) {
    hit.ballOnboundaryLine = true;
    hit.ballBoundaryReflection = false;
    return BoundaryEvent::Rope;
  }
  if (hit.ballBoundaryReflection) return BoundaryEvent::None;
  if (!hit.ballOverTheFence && r > limits.groundBannerRadius) {
    if (ball.position.y <= limits.boundaryFenceHeight) {
      ReboundBall(ball, hit, random);
      return BoundaryEvent::Fence;
    }
    hit.ballOverTheFence = true;
    return BoundaryEvent::OverFence;
  }
  if (hit.ballOverTheFence && r > limits.groundRadius + 15) {
    hit.applyBallFiction = true;
    hit.ballBoundaryReflection = true;
    ball.horizontalSpeed *= 0.2f;
    return BoundaryEvent::IntoStands;
  }
  return BoundaryEvent::None;
}

LegBeforeVerdict JudgeLegBefore(float y, float stumpX, bool ballInline) {
  LegBeforeVerdict v;
  if (y >= 0.7f || std::fabs(stumpX) >= 0.2f) return v;
  v.appeal = true;
  // Stricter than the appeal: height 0.65 is appealed but not out, while 0.5 at 0.1 from the
  // stumps is out if the ball was in line.
  v.out = y < 0.6f && std::fabs(stumpX) < 0.12f && ballInline;
  return v;
}

}  // namespace crease
