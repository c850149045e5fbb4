#pragma once
// The choice of the fielders who go for a hit ball, made once when the bat meets it: who
// tries the catch, who runs to a point on the ball's line to meet it, and how far out the
// first of them will meet it. Closed-form geometry with unit-step searches along the line.
#include <array>
#include <string>
#include <vector>

#include "engine/math/vec3.h"
#include "game/ground/fielding/field_placement.h"

namespace crease {

// What the planner needs to know of the hit ball.
struct HitBall {
  engine::Vec3 origin;          // ballTimingOrigin: where the bat met the ball
  engine::Vec3 position;        // the ball now
  float ballAngle = 0;          // direction angle of the hit
  float horizontalSpeed = 0;    // m/s
  float ballTimingFirstBounceDistance = 0;
  float ballPreCatchingDistance = 1;
  engine::Vec3 ballCatchingSpot;
  // The outfield's friction on this ball, percent of speed per second (0 for a lofted ball,
  // which keeps its speed), and the speed a rolling ball never falls below.
  float friction = 0;
  float minRollingSpeed = 0.4f;
};

// Seconds the hit ball takes to travel `s` metres along its line from the batting origin,
// slowed by the outfield as it is frame by frame. A ground ball that has slowed to its
// rolling speed goes on at that speed.
float BallTravelTime(const HitBall& ball, float s);

struct FieldingSide {
  // Index 1-9 used; entry 0 holds nothing.
  std::array<engine::Vec3, noOfFielders + 1> positions{};
  std::array<bool, noOfFielders + 1> slip{};
  bool leftHanded = false;
  bool playerFielding = false;  // u = 1: the player's upgrades help
  float agilityFactor = 0;
  bool hardAgainstPlayer = false;  // "hard" with the player batting
  engine::Vec3 groundCenter;
  float groundRadius = 68.5f;
  // Seconds the fielders stand reading the stroke before they move.
  float reactionSeconds = 0;
};

// Angles and distances of the fielders seen from the batting origin (the ground's
// GetFieldersAngle and GetFieldersDistance).
struct FielderBearings {
  std::array<float, noOfFielders + 1> fielderAngle{};
  std::array<float, noOfFielders + 1> fielderDistance{};
};
FielderBearings GetFielderBearings(const FieldingSide& side, const engine::Vec3& origin);

struct ActiveFielderPlan {
  int slot = 0;
  std::string action;  // "goForCatch" or "goForChase"
  engine::Vec3 chasePoint;
  bool startsRunClip = false;  // more than 8 m from the batting origin
};

struct ChasePlan {
  float fielderSpeed = 7;
  float angularReach = 80;
  std::vector<ActiveFielderPlan> active;  // in slot order
  int fielderToCatchTheBall = 0;          // 0: none
  float shortestBallPickupDistance = 1000;
  std::array<float, noOfFielders + 1> fielderBallDiffInAngle{};
  engine::Vec3 collectFocus;  // where the receivers of the return look while they wait
};

// Whether a slip reacts to a hit: only in part of the arc, by the direction of the ball seen
// from the slip.
bool SlipReactsToHit(bool leftHanded, float ballAngle, float ballSeenFromSlip);

// The chase point search for one fielder: returns the distance s along the ball's line.
float ChasePointDistance(const engine::Vec3& fielder, float fielderDistance, float angleGap,
                         const HitBall& ball, float fielderSpeed,
                         const engine::Vec3& groundCenter, float groundRadius,
                         float reactionSeconds = 0);

ChasePlan SetActiveFielders(const FieldingSide& side, const FielderBearings& bearings,
                            const HitBall& ball);

// Keeps the catching spot inside the ground: the spot lies on the ball's line short of the
// first bounce; while it is more than groundRadius - 2 from the centre the spot moves 1 m in.
struct CatchingSpot {
  engine::Vec3 spot;
  float ballPreCatchingDistance = 1;
};
CatchingSpot FixBallCatchingSpot(const engine::Vec3& origin, float ballAngle,
                                 float firstBounceDistance, float preCatchingDistance,
                                 float spotHeight, const engine::Vec3& groundCenter,
                                 float groundRadius);

}  // namespace crease
