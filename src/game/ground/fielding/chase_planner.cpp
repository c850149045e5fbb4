/*
 * Plans the fielders' answer to a hit: who moves, whether for a catch or a chase, and where he
 * meets the ball. GetFielderBearings must run first, as SetActiveFielders uses its angles to drop
 * fielders too far off the ball's line, then weighs running time against BallTravelTime. Those too
 * late for the catch get a point from ChasePointDistance. Nothing is kept between calls.
 */
#include "game/ground/fielding/chase_planner.h"

#include <algorithm>
#include <cmath>

#include "game/ground/fielding/field_geometry.h"

namespace crease {

// Pass the hit's own origin, because ChasePointDistance projects these distances onto the line
// starting there.
FielderBearings GetFielderBearings(const FieldingSide& side, const engine::Vec3& origin) {
  FielderBearings b;
  for (int i = 1; i <= noOfFielders; ++i) {
    b.fielderAngle[i] = DirectionAngle(origin, side.positions[i]);
    b.fielderDistance[i] = HorizontalDistance(origin, side.positions[i]);
  }
  return b;
}

// For a right-hander the accepted side flips at 110: seen from slip at 280, a ball at 100 is taken
// and one at 120 left. For a left-hander it flips at 75, and at 50 or less slip stays put.
bool SlipReactsToHit(bool leftHanded, float ballAngle, float ballSeenFromSlip) {
  if (!leftHanded) return ballAngle < 110 ? ballSeenFromSlip < 285 : ballSeenFromSlip >= 285;
  if (ballAngle <= 50) return false;
  if (ballAngle < 75) return ballSeenFromSlip <= 255;
  return ballSeenFromSlip > 255;
}

namespace {

// Bounds the searches: a line can never be longer than the ground is wide.
constexpr int kMaxSearchSteps = 400;

engine::Vec3 LinePoint(const HitBall& ball, float s) {
  engine::Vec3 p = PointAlong(ball.origin, s, ball.ballAngle);
  p.y = 0;
  return p;
}

}  // namespace

float BallTravelTime(const HitBall& ball, float s) {
  const float v = ball.horizontalSpeed;
  if (!(v > 0)) return s > 0 ? 1e6f : 0;
  if (s <= 0) return 0;
  if (!(ball.friction > 0)) return s / v;
  // Each 1/60 s frame keeps (100 - friction / 60) percent of the speed: a decay rate k per
  // second, so the ball has gone v (1 - e^-kt) / k after t seconds until it rolls.
  const float k = -60 * std::log(1 - ball.friction / 6000);
  // A ball already slower than the rolling speed keeps its own speed, so rollFrom is 0 rather than
  // negative.
  const float floor = std::min(ball.minRollingSpeed, v);
  const float rollFrom = (v - floor) / k;  // distance at which it has slowed to its rolling speed
  // Solves the decay formula for t; below rollFrom the log's argument stays above floor / v.
  if (s < rollFrom) return -std::log(1 - s * k / v) / k;
  return std::log(v / floor) / k + (s - rollFrom) / floor;
}

float ChasePointDistance(const engine::Vec3& fielder, float fielderDistance, float angleGap,
                         const HitBall& ball, float fielderSpeed,
                         const engine::Vec3& groundCenter, float groundRadius,
                         float reactionSeconds) {
  // Starts at the point of the line nearest to him: 40 away with a gap of 60 degrees gives 20.
  float s = fielderDistance * std::fabs(std::cos(angleGap * DEG2RAD));
  auto fromCentre = [&](float at) { return HorizontalDistance(LinePoint(ball, at), groundCenter); };
  // A start short of the first bounce moves to the bounce, or back in steps of 2 until inside the
  // ground, and skips the timing search.
  if (s < ball.ballTimingFirstBounceDistance) {
    s = ball.ballTimingFirstBounceDistance;
    for (int i = 0; i < kMaxSearchSteps && s > 0 && fromCentre(s) > groundRadius; ++i) s -= 2;
    return s;
  }
  float v = ball.horizontalSpeed;
  if (!(v > 0) || !(fielderSpeed > 0)) return s;  // a ball that does not move has no timing
  // He must be there the ball's travel of 9 clip frames before it arrives.
  const float lead = 9 * animationFPSDivide;
  auto tF = [&](float at) {
    return reactionSeconds + engine::Distance(fielder, LinePoint(ball, at)) / fielderSpeed;
  };
  auto tB = [&](float at) { return BallTravelTime(ball, at) - lead; };
  // With time to spare he comes in along the line until he would be late, then goes back one step
  // to the last point he makes.
  if (tF(s) < tB(s)) {
    for (int i = 0; i < kMaxSearchSteps && tF(s) < tB(s); ++i) s -= 1;
    s += 1;
  } else if (tF(s) > tB(s)) {
    // When late he gives ground until he is in time or within 3 of the boundary, where the ball
    // may still beat him.
    for (int i = 0; i < kMaxSearchSteps && fromCentre(s) < groundRadius - 3 && tF(s) > tB(s); ++i)
      s += 1;
  }
  return s;
}

ChasePlan SetActiveFielders(const FieldingSide& side, const FielderBearings& bearings,
                            const HitBall& ball) {
  ChasePlan plan;
  float u = side.playerFielding ? 1.0f : 0.0f;
  plan.fielderSpeed = 7 * (1 + u * side.agilityFactor);
  plan.angularReach = 80 * (1 + u * side.agilityFactor);
  // Replaces both values, so agility no longer counts.
  if (side.hardAgainstPlayer) {
    plan.fielderSpeed = 8;
    plan.angularReach = 40;
  }
  float bestTime = 100;
  float v = ball.horizontalSpeed;
  for (int i = 1; i <= noOfFielders; ++i) {
    float d = std::fabs(ball.ballAngle - bearings.fielderAngle[i]);
    // Takes the short way round: 350 against 10 differs by 340, which becomes 20.
    if (d > 180) d = 360 - d;
    plan.fielderBallDiffInAngle[i] = d;
    if (d >= plan.angularReach) continue;
    const engine::Vec3& at = side.positions[i];
    if (side.slip[i] &&
        !SlipReactsToHit(side.leftHanded, ball.ballAngle, DirectionAngle(at, ball.position)))
      continue;
    ActiveFielderPlan f;
    f.slot = i;
    f.startsRunClip = engine::Distance(at, ball.origin) > 8;
    float tF = side.reactionSeconds + engine::Distance(at, ball.ballCatchingSpot) / plan.fielderSpeed;
    float tB = v > 0 ? BallTravelTime(ball, ball.ballTimingFirstBounceDistance - ball.ballPreCatchingDistance) : 0;
    if (tF < tB) {
      f.action = "goForCatch";
      // Several fielders may go for the catch, but the quickest is named; a tie keeps the lower
      // slot.
      if (tF < bestTime) {
        plan.fielderToCatchTheBall = i;
        bestTime = tF;
        plan.shortestBallPickupDistance = ball.ballTimingFirstBounceDistance;
      }
    } else {
      f.action = "goForChase";
      float s = ChasePointDistance(at, bearings.fielderDistance[i], d, ball, plan.fielderSpeed,
                                   side.groundCenter, side.groundRadius, side.reactionSeconds);
      f.chasePoint = LinePoint(ball, s);
      // Points at or short of the bounce don't move the focus, so a chaser cannot undercut a
      // catcher's distance.
      if (s > ball.ballTimingFirstBounceDistance && s < plan.shortestBallPickupDistance)
        plan.shortestBallPickupDistance = s;
    }
    plan.active.push_back(f);
  }
  plan.shortestBallPickupDistance = std::min(plan.shortestBallPickupDistance, 80.0f);
  plan.collectFocus = PointAlong(ball.origin, plan.shortestBallPickupDistance, ball.ballAngle);
  return plan;
}

CatchingSpot FixBallCatchingSpot(const engine::Vec3& origin, float ballAngle,
                                 float firstBounceDistance, float preCatchingDistance,
                                 float spotHeight, const engine::Vec3& groundCenter,
                                 float groundRadius) {
  CatchingSpot c;
  c.ballPreCatchingDistance = preCatchingDistance;
  auto place = [&] {
    c.spot = PointAlong(origin, firstBounceDistance - c.ballPreCatchingDistance, ballAngle);
    c.spot.y = spotHeight;
  };
  place();
  // Lengthening the pre-catch distance draws the spot back along the line, and both are returned
  // in step. With the origin at the centre, radius 70, bounce 75 and pre-catch 2, the spot moves
  // from 73 to 68 and the distance becomes 7.
  for (int i = 0; i < kMaxSearchSteps && HorizontalDistance(c.spot, groundCenter) > groundRadius - 2;
       ++i) {
    c.ballPreCatchingDistance += 1;
    place();
  }
  return c;
}

}  // namespace crease
