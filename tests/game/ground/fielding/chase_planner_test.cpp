#include "game/ground/fielding/chase_planner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/ground/fielding/field_geometry.h"

namespace crease {
namespace {

using engine::Vec3;

// A ground ball hit from the striker's end along `angle` at `speed`.
HitBall GroundBall(float angle, float speed, float firstBounce = 2) {
  HitBall b;
  b.origin = {0, 0.5f, 9};
  b.position = b.origin;
  b.ballAngle = angle;
  b.horizontalSpeed = speed;
  b.ballTimingFirstBounceDistance = firstBounce;
  b.ballPreCatchingDistance = 1;
  b.ballCatchingSpot = PointAlong(b.origin, firstBounce - 1, angle);
  return b;
}

FieldingSide EmptySide() {
  FieldingSide side;
  for (int i = 1; i <= noOfFielders; ++i) side.positions[i] = {0, 0, 60};  // far behind the keeper
  return side;
}

TEST(ChasePlanner, ChasePointMeetsTheBallOnTime) {
  // A fielder 25 m out at cover, a ball along the line past him: the chase point is the
  // nearest whole metre on the line that he reaches before the ball (given 9 frames of lead).
  HitBall ball = GroundBall(225, 20);
  Vec3 fielder = PointAlong(ball.origin, 25, 235);
  fielder.y = 0;
  float gap = 10, dist = HorizontalDistance(ball.origin, fielder);
  float s = ChasePointDistance(fielder, dist, gap, ball, 7, {0, 0, 0}, 68.5f);
  auto tF = [&](float at) {
    Vec3 p = PointAlong(ball.origin, at, 225);
    p.y = 0;
    return engine::Distance(fielder, p) / 7;
  };
  float lead = 9 * animationFPSDivide * 20;
  auto tB = [&](float at) { return (at - lead) / 20; };
  // He gets to the point just ahead of the ball: early there, but not one metre nearer in.
  EXPECT_LT(tF(s), tB(s));
  EXPECT_GE(tF(s - 1), tB(s - 1));
  EXPECT_GT(s, ball.ballTimingFirstBounceDistance);
}

TEST(ChasePlanner, AFielderWhoReadsTheStrokeFirstMeetsItFartherOut) {
  HitBall ball = GroundBall(225, 15);
  Vec3 fielder = PointAlong(ball.origin, 28, 235);
  fielder.y = 0;
  const float dist = HorizontalDistance(ball.origin, fielder);
  const float at = ChasePointDistance(fielder, dist, 10, ball, 7, {0, 0, 0}, 68.5f);
  const float later = ChasePointDistance(fielder, dist, 10, ball, 7, {0, 0, 0}, 68.5f, 0.45f);
  EXPECT_GT(later, at);
  // Still there before the ball, reaction included.
  Vec3 p = PointAlong(ball.origin, later, 225);
  p.y = 0;
  EXPECT_LT(0.45f + engine::Distance(fielder, p) / 7, (later - 9 * animationFPSDivide * 15) / 15);
  EXPECT_LT(later, 40) << "he still meets it in the ring";
}

TEST(ChasePlanner, LateFielderRunsDeeperButStaysInsideTheRope) {
  HitBall ball = GroundBall(270, 30);  // straight back past the bowler, fast
  Vec3 fielder{8, 0, -10};             // mid-on, nowhere near in time
  float s = ChasePointDistance(fielder, HorizontalDistance(ball.origin, fielder), 25, ball, 7,
                               {0, 0, 0}, 68.5f);
  Vec3 p = PointAlong(ball.origin, s, 270);
  EXPECT_LE(HorizontalDistance(p, {0, 0, 0}), 68.5f - 3 + 1.01f);
  EXPECT_GT(s, 30);
}

TEST(ChasePlanner, BallStillInTheAirMeetsAtTheFirstBounceInsideTheGround) {
  HitBall ball = GroundBall(300, 25, 90);  // would bounce beyond the rope
  Vec3 fielder{20, 0, -20};
  float s = ChasePointDistance(fielder, HorizontalDistance(ball.origin, fielder), 5, ball, 7,
                               {0, 0, 0}, 68.5f);
  EXPECT_LE(HorizontalDistance(PointAlong(ball.origin, s, 300), {0, 0, 0}), 68.5f);
  EXPECT_NEAR(std::fmod(90 - s, 2.0f), 0, 1e-3) << "moves in by 2 m steps";
}

TEST(ChasePlanner, SelectionByAngularReachAndCatchTest) {
  FieldingSide side = EmptySide();
  HitBall ball = GroundBall(250, 22, 40);  // lofted towards long-off, first bounce at 40 m
  ball.ballCatchingSpot = PointAlong(ball.origin, 39, 250);
  side.positions[1] = PointAlong(ball.origin, 36, 252);  // near the catching spot
  side.positions[1].y = 0;
  side.positions[2] = PointAlong(ball.origin, 25, 200);  // 50 degrees off the line: reacts, chases
  side.positions[2].y = 0;
  side.positions[3] = PointAlong(ball.origin, 25, 160);  // 90 degrees off: ignores the ball
  side.positions[3].y = 0;
  FielderBearings bearings = GetFielderBearings(side, ball.origin);
  ChasePlan plan = SetActiveFielders(side, bearings, ball);
  ASSERT_GE(plan.active.size(), 2u);
  EXPECT_EQ(plan.active[0].slot, 1);
  EXPECT_EQ(plan.active[0].action, "goForCatch");
  EXPECT_EQ(plan.fielderToCatchTheBall, 1);
  EXPECT_EQ(plan.active[1].slot, 2);
  EXPECT_EQ(plan.active[1].action, "goForChase");
  for (const auto& a : plan.active) EXPECT_NE(a.slot, 3);
  EXPECT_NEAR(plan.fielderBallDiffInAngle[3], 90, 0.1);
  EXPECT_LE(plan.shortestBallPickupDistance, 80);
  EXPECT_EQ(plan.fielderSpeed, 7);
}

TEST(ChasePlanner, HardAgainstThePlayerNarrowsTheReach) {
  FieldingSide side = EmptySide();
  HitBall ball = GroundBall(250, 22);
  side.positions[1] = PointAlong(ball.origin, 25, 200);  // 50 degrees off
  side.hardAgainstPlayer = true;
  ChasePlan plan = SetActiveFielders(side, GetFielderBearings(side, ball.origin), ball);
  EXPECT_EQ(plan.fielderSpeed, 8);
  EXPECT_EQ(plan.angularReach, 40);
  for (const auto& a : plan.active) EXPECT_NE(a.slot, 1);
  side.hardAgainstPlayer = false;
  side.playerFielding = true;
  side.agilityFactor = 0.1f;
  plan = SetActiveFielders(side, GetFielderBearings(side, ball.origin), ball);
  EXPECT_FLOAT_EQ(plan.fielderSpeed, 7.7f);
  EXPECT_FLOAT_EQ(plan.angularReach, 88);
}

TEST(ChasePlanner, SlipsReactOnlyInPartOfTheArc) {
  const struct {
    bool left;
    float ballAngle, seen;
    bool reacts;
  } cases[] = {
      {false, 100, 284, true},  {false, 100, 285, false}, {false, 110, 285, true},
      {false, 110, 200, false}, {true, 50, 200, false},   {true, 60, 255, true},
      {true, 60, 256, false},   {true, 75, 255, false},   {true, 75, 256, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SlipReactsToHit(c.left, c.ballAngle, c.seen), c.reacts)
        << c.left << " " << c.ballAngle << " " << c.seen;
}

TEST(ChasePlanner, CatchingSpotIsPulledInsideTheRope) {
  CatchingSpot c = FixBallCatchingSpot({0, 0, 9}, 270, 80, 1, 0.3f, {0, 0, 0}, 68.5f);
  EXPECT_LE(HorizontalDistance(c.spot, {0, 0, 0}), 68.5f - 2);
  EXPECT_GT(HorizontalDistance(c.spot, {0, 0, 0}), 68.5f - 3);
  EXPECT_EQ(c.spot.y, 0.3f);
  CatchingSpot inside = FixBallCatchingSpot({0, 0, 9}, 270, 30, 1, 0, {0, 0, 0}, 68.5f);
  EXPECT_EQ(inside.ballPreCatchingDistance, 1);
}

}  // namespace
}  // namespace crease
