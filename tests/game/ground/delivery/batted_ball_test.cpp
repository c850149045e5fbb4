#include "game/ground/delivery/batted_ball.h"

#include <gtest/gtest.h>

#include <cmath>

namespace crease {
namespace {

constexpr float kDt = 1.0f / 60;

struct Outcome {
  BoundaryEvent first = BoundaryEvent::None;
  int runs = 0;  // 4 or 6 at the rope, 0 if it never got there
  bool rebounded = false, overFence = false;
};

// A ball launched from the middle toward +x with a given carry and arc.
Outcome Hit(float carry, float height, float speed, bool lofted) {
  BallFlight ball;
  ball.position = {0, 0.5f, 0};
  ball.ballAngle = 0;
  ball.horizontalSpeed = speed;
  ball.ballProjectileHeight = height;
  const float phi0 = std::asin(std::min(0.45f / height, 1.0f)) * 180 / 3.14159265f;
  ball.ballProjectileAngle = 180 + phi0;
  ball.ballProjectileAnglePerSecond = (180 - phi0) * speed / carry;
  BattedBall hit;
  hit.lofted = lofted;
  GroundLimits limits;
  engine::Random random(5);
  Outcome out;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    BattingBallMovement(ball, hit, limits, kDefaultGroundFriction, kDt);
    BoundaryEvent e = ScanForBoundaryOrSix(ball, hit, limits, random);
    if (e == BoundaryEvent::Rope) out.runs = hit.canBe4or6;
    if (e == BoundaryEvent::Fence) out.rebounded = true;
    if (e == BoundaryEvent::OverFence) out.overFence = true;
  }
  return out;
}

TEST(Boundary, FoursSixesAndTheFence) {
  struct Case {
    float carry, height, speed;
    bool lofted;
    int runs;
    bool rebounded, overFence;
  };
  const Case cases[] = {
      {40, 8, 22, true, 4, true, false},    // bounces inside, runs on into the boards
      {80, 16, 22, true, 6, false, true},   // carries the rope and the fence
      {69.5f, 3, 24, true, 6, true, false}, // carries the rope, drops onto the fence
      {10, 1, 25, false, 4, true, false},   // a ground stroke races away for four
      {3, 0.5f, 5, false, 0, false, false}, // a defended ball never gets there in 30 s
  };
  for (const Case& c : cases) {
    Outcome o = Hit(c.carry, c.height, c.speed, c.lofted);
    EXPECT_EQ(o.runs, c.runs) << "carry " << c.carry;
    EXPECT_EQ(o.rebounded, c.rebounded) << "carry " << c.carry;
    EXPECT_EQ(o.overFence, c.overFence) << "carry " << c.carry;
  }
}

TEST(Boundary, FenceHeightDecidesBetweenReboundAndClearing) {
  for (float y : {1.5f, 1.51f}) {
    BallFlight ball;
    ball.position = {70.01f, y, 0};
    BattedBall hit;
    hit.ballOnboundaryLine = true;  // the rope is behind it
    engine::Random random(1);
    BoundaryEvent e = ScanForBoundaryOrSix(ball, hit, GroundLimits{}, random);
    EXPECT_EQ(e, y <= 1.5f ? BoundaryEvent::Fence : BoundaryEvent::OverFence) << y;
  }
}

TEST(GroundBall, KeepsRollingAtPointFourUntilFielded) {
  BallFlight ball;
  ball.position = {0, 0.05f, 0};
  ball.horizontalSpeed = 3;
  ball.ballNoOfBounce = 4;
  BattedBall hit;
  GroundLimits limits;
  for (int frame = 0; frame < 60 * 60; ++frame)
    BattingBallMovement(ball, hit, limits, kDefaultGroundFriction, kDt);
  EXPECT_FLOAT_EQ(ball.horizontalSpeed, kMinRollingSpeed);
  // A lofted ball gets no friction: it rolls on at its speed.
  BallFlight lofted = ball;
  lofted.horizontalSpeed = 21;
  BattedBall air;
  air.lofted = true;
  for (int frame = 0; frame < 60; ++frame)
    BattingBallMovement(lofted, air, limits, kDefaultGroundFriction, kDt);
  EXPECT_FLOAT_EQ(lofted.horizontalSpeed, 21);
}

TEST(LegBefore, AppealAndVerdictBounds) {
  struct Case {
    float y, stumpX;
    bool inLine, appeal, out;
  };
  const Case cases[] = {
      {0.5f, 0.0f, true, true, true},    {0.65f, 0.0f, true, true, false},
      {0.7f, 0.0f, true, false, false},  {0.5f, 0.119f, true, true, true},
      {0.5f, 0.12f, true, true, false},  {0.5f, -0.19f, true, true, false},
      {0.5f, 0.2f, true, false, false},  {0.3f, 0.0f, false, true, false},
  };
  for (const Case& c : cases) {
    LegBeforeVerdict v = JudgeLegBefore(c.y, c.stumpX, c.inLine);
    EXPECT_EQ(v.appeal, c.appeal) << c.y << " " << c.stumpX;
    EXPECT_EQ(v.out, c.out) << c.y << " " << c.stumpX;
  }
}

}  // namespace
}  // namespace crease
