/*
 * Steps a bowled ball along its arc and bounces it. FindBowlingParameters sets direction, speed
 * and rates from release and spot; each frame then moves the ball, and BowledBallBounce checks the
 * phase that BallMovement has advanced. Reset leaves position and ballRadius as they are, so the
 * caller has to place the ball.
 */
#include "game/ground/delivery/ball_flight.h"

#include <cmath>
#include <numbers>

namespace crease {
namespace {

// Degrees to radians: multiply before trigonometry, divide to get degrees back.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

}  // namespace

void BallFlight::Reset() {
  ballAngle = 90;
  horizontalSpeed = 18;
  ballProjectileAngle = 270;
  ballProjectileAnglePerSecond = 0;
  ballProjectileHeight = 2.15f;
  ballNoOfBounce = 0;
  ballSpotLength = 0;
  spinValue = 0;
  swingValue = 0;
  swingingBall = false;
  swingProjectileAngle = 0;
  swingProjectileAnglePerSecond = 0;
  ballSpinningSpeedInX = 0;
  ballSpinningSpeedInZ = 0;
  ballInline = false;
}

float AngleBetween(const engine::Vec3& a, const engine::Vec3& b) {
  float h = std::atan2(b.z - a.z, b.x - a.x) / kDeg;
  if (h < 0) h += 360;
  // Adding 360 to a tiny negative angle can round to exactly 360, which this folds back to 0.
  if (h >= 360) h -= 360;
  return h;
}

void FindBowlingParameters(BallFlight& ball, const engine::Vec3& release,
                           const engine::Vec3& spot, float bowlingSpeed) {
  const engine::Vec3 p = spot - release;
  ball.ballAngle = 90 - std::atan2(p.x, p.z) / kDeg;
  ball.ballSpotLength = p.Length();
  ball.horizontalSpeed = 2 * (bowlingSpeed / 10) + 16;
  const float ground = std::sqrt(p.x * p.x + p.z * p.z);
  const float d = ground > 1e-3f ? ground : 1e-3f;
  // At bowlingSpeed 10 the ball does 18 m/s; over 18 m the arc turns 90 degrees a second and goes
  // from 270 to 360 in one second, while the swing phase covers 180.
  ball.ballProjectileAnglePerSecond = (90 / d) * ball.horizontalSpeed;
  ball.swingProjectileAnglePerSecond = (180 / d) * ball.horizontalSpeed;
}

float PredictCrossingX(const engine::Vec3& release, const engine::Vec3& spot, float ballAngle,
                       float spinValue, float lineZ) {
  if (lineZ >= spot.z) {
    const float h = (ballAngle + spinValue) * kDeg;
    const float s = std::sin(h);
    // A direction nearly parallel to the line never gives a usable crossing, and dividing by its
    // sine would blow up.
    if (std::fabs(s) < 1e-6f) return spot.x;
    return spot.x + (lineZ - spot.z) * std::cos(h) / s;
  }
  const float dz = spot.z - release.z;
  if (std::fabs(dz) < 1e-6f) return spot.x;
  return release.x + (spot.x - release.x) * (lineZ - release.z) / dz;
}

void BallMovement(BallFlight& ball, float dt) {
  const float h = ball.ballAngle * kDeg;
  const float v = ball.horizontalSpeed;
  // The sine is negative or zero between 180 and 360, so lift is the height with its sign flipped:
  // at 270 with peak 2.15 and radius 0.05 it is -2.2, and y becomes 2.2.
  float lift = ball.ballProjectileHeight * std::sin(ball.ballProjectileAngle * kDeg) - ball.ballRadius;
  if (!std::isfinite(lift)) lift = 0;
  ball.position.y = -lift;
  ball.position.x += v * std::cos(h) * dt;
  ball.position.z += v * std::sin(h) * dt;
  ball.ballProjectileAngle += ball.ballProjectileAnglePerSecond * dt;
}

void BallSwingMovement(BallFlight& ball, float dt) {
  if (ball.swingValue == 0) return;
  ball.position.x -= ball.swingValue * std::cos(ball.swingProjectileAngle * kDeg) * dt;
  ball.swingProjectileAngle += ball.swingProjectileAnglePerSecond * dt;
}

bool BowledBallBounce(BallFlight& ball, const std::string& bowlerType, engine::Random& random) {
  if (ball.ballProjectileAngle < 360) return false;
  ball.ballProjectileAngle = 180;
  ball.ballNoOfBounce += 1;
  ball.ballProjectileAnglePerSecond *= 1.1f;
  ball.ballProjectileHeight *= 0.6f;
  ball.ballSpinningSpeedInZ = static_cast<float>(random.Range(-3600, -1800));
  if (ball.ballNoOfBounce == 1) {
    if (bowlerType == "spin") {
      ball.ballAngle += ball.spinValue;
    } else if ((bowlerType == "fast" || bowlerType == "medium") && ball.swingValue != 0) {
      ball.ballAngle += ball.spinValue;
      // Clearing the swing stops BallSwingMovement, so the ball runs straight after pitching.
      ball.swingValue = 0;
    }
    ball.ballInline = std::fabs(ball.position.x) <= 0.1f;
  }
  return true;
}

}  // namespace crease
