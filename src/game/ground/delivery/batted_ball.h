#pragma once
// The hit ball after it leaves the bat: its hops, braking and ground friction, and the rope,
// boards and fence that decide fours and sixes. Also the leg-before verdict of a pad contact.
#include "engine/math/vec3.h"
#include "engine/random.h"
#include "game/ground/delivery/ball_flight.h"

namespace crease {

struct GroundLimits {
  engine::Vec3 groundCenterPoint;
  float groundRadius = 68.5f;        // the rope
  float groundBannerRadius = 70.0f;  // the boards
  float boundaryFenceHeight = 1.5f;
};

struct BattedBall {
  bool edgeCatch = false;        // the keeper takes it: no braking, no friction
  bool lofted = false;           // no ground friction
  bool applyBallFiction = false; // heavy braking
  bool setfrictionRation = false;
  float speedReduceFactor = 10;  // percent of speed per second
  int canBe4or6 = 6;
  bool ballOnboundaryLine = false;
  bool ballBoundaryReflection = false;
  bool ballOverTheFence = false;
  float nextPitchDistance = 0;
};

// Ground friction of a stroke that was not lofted, percent of speed per second.
inline constexpr float kDefaultGroundFriction = 10.0f;
inline constexpr float kMinRollingSpeed = 0.4f;

// One frame of the hit ball; `groundFriction` is the outfield's setting.
void BattingBallMovement(BallFlight& ball, BattedBall& hit, const GroundLimits& limits,
                         float groundFriction, float dt);

// Turns the ball back off boards or fence: h -> h + 180 + [-20, 20), slowed to a fifth.
void ReboundBall(BallFlight& ball, BattedBall& hit, engine::Random& random);

enum class BoundaryEvent { None, Rope, Fence, OverFence, IntoStands };

float DistanceFromCentre(const engine::Vec3& p, const GroundLimits& limits);

// The per-frame boundary checks in their order: the rope first (once), then the fence. The
// boards ray near the boards is the caller's (it needs the scene). `random` is drawn from
// only for a fence rebound.
BoundaryEvent ScanForBoundaryOrSix(BallFlight& ball, BattedBall& hit, const GroundLimits& limits,
                                   engine::Random& random);

struct LegBeforeVerdict {
  bool appeal = false;
  bool out = false;
};
// A pad contact at height y, with the delivery crossing the stumps at stumpX, pitched (or
// arriving on the full) in line.
LegBeforeVerdict JudgeLegBefore(float y, float stumpX, bool ballInline);

}  // namespace crease
