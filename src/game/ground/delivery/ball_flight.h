#pragma once
// The ball's closed-form hops. Every moving ball follows half-sine arcs: height r + H·|sin φ|
// for the phase φ in [180, 360], at a constant ground speed along the direction angle h (a
// point moves by (cos h, 0, sin h) per metre). The bowled ball starts at the top of a quarter
// arc (φ = 270) and lands on the bowling spot when φ reaches 360; each later hop is 0.6 times
// as high and its phase runs 1.1 times faster. A swinging ball drifts sideways on a cosine
// that integrates to zero by the spot, so it still pitches there.
#include <string>

#include "engine/math/vec3.h"
#include "engine/random.h"

namespace crease {

struct BallFlight {
  engine::Vec3 position;
  float ballAngle = 90;                    // direction angle of travel, degrees
  float horizontalSpeed = 18;              // m/s
  float ballProjectileAngle = 270;         // phase of the current arc, degrees
  float ballProjectileAnglePerSecond = 0;  // its rate
  float ballProjectileHeight = 2.15f;      // peak of the current arc above rest
  float ballRadius = 0.05f;                // resting height
  int ballNoOfBounce = 0;
  float ballSpotLength = 0;                // release point to spot, 3-D
  float spinValue = 0;                     // degrees added to the direction at the first bounce
  float swingValue = 0;                    // sideways swing amplitude, m/s
  bool swingingBall = false;
  float swingProjectileAngle = 0;
  float swingProjectileAnglePerSecond = 0;
  float ballSpinningSpeedInX = 0, ballSpinningSpeedInZ = 0;
  bool ballInline = false;

  // The per-ball reset values.
  void Reset();
};

// Direction angle from a to b in the x-z plane, in [0, 360).
float AngleBetween(const engine::Vec3& a, const engine::Vec3& b);

// The flight from the release point to the spot: direction, spot length, ground speed
// 2·(bowlingSpeed / 10) + 16, and the arc and swing rates that bring both phases to their
// ends exactly when the ball reaches the spot. The rates come from the spot's horizontal
// distance, since the ball covers ground at the horizontal speed.
void FindBowlingParameters(BallFlight& ball, const engine::Vec3& release,
                           const engine::Vec3& spot, float bowlingSpeed);

// Where the delivery crosses the plane z = lineZ: along the line from release to spot before
// the bounce, and along the direction turned by spinValue after it.
float PredictCrossingX(const engine::Vec3& release, const engine::Vec3& spot, float ballAngle,
                       float spinValue, float lineZ);

// One frame of the arc: height from the phase, ground move, phase advance.
void BallMovement(BallFlight& ball, float dt);
// One frame of sideways swing (only while swingValue is not 0).
void BallSwingMovement(BallFlight& ball, float dt);

// The bowled ball's bounce when its phase has passed 360: the next hop, and at the first
// bounce the turn (spin, or a swinging pace ball's seam) and the in-line check. Returns true
// on the frame of a bounce.
bool BowledBallBounce(BallFlight& ball, const std::string& bowlerType, engine::Random& random);

}  // namespace crease
