/*
 * Checks what BallTiming makes of a stroke: the ground angle, the horizontal speed, the carry to
 * the first bounce and the arc that has to match that carry. Tests build a LaunchInput, override
 * the fields under study and run BallTiming over many seeds, asserting ranges or rates instead of
 * single draws. Slips and thin edges leave the normal pattern, so tests of direction or carry skip
 * them and separate tests count them. The arc is checked by stepping BallMovement with the
 * launched values until the first bounce.
 */
#include "game/ground/delivery/launch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/ground/delivery/ball_flight.h"
#include "game/ground/delivery/shot_variables.h"

namespace crease {
namespace {

// The 0.4 m contact height matters to carry and speed: a cover drive met there carries 20 × 0.4 =
// 8 m at 15 to 24, while one met at 0.6 m leaves at a flat 25. Tests that depend on height set
// their own.
LaunchInput Input(const std::string& stroke) {
  LaunchInput in;
  in.stroke = stroke;
  in.ballBatMeetingHeight = 0.4f;
  return in;
}

// Smallest angular distance between two directions.
float AngleGap(float a, float b) {
  // Folds the difference across the 0/360 seam: 350 against 10 differs by 340, which is returned
  // as 20.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

TEST(Launch, DirectionTableForARightHander) {
  struct Row {
    const char* stroke;
    bool square;
    float base, spread;
  };
  const Row rows[] = {
      {"bt6HookShot", false, 20, 20},       {"lowHookShot", false, 20, 20},
      {"sweep", false, 55, 15},             {"bt6LegGlance", false, 55, 15},
      {"legGlanceYorkerLength", true, 15, 15}, {"powerfulSweepShot", false, 15, 15},
      {"PitchlineLite_YorkerLegGlanceNew", false, 45, 10},
      {"PitchlineLite_Paddlescoop", false, 67.5f, 10},
      {"lateCutLowHeight", false, 120, 15}, {"bt6SquareCut", false, 150, 15},
      {"lateSquareDrive", false, 180, 15},  {"insideOutCoverDrive", false, 210, 15},
      {"PitchlineLite_BackFootPunch", false, 225, 15},
      {"PitchlineLite_LassoShot", false, 240, 15}, {"loftStraight", false, 270, 15},
      {"bt6Defense", false, 270, 15},       {"runDownOnDrive", false, 303, 19},
      {"PitchlineLite_HelicopterShot", false, 320, 15}, {"lowPullShot", false, 341, 19},
      {"PitchlineLite_Switchflick_Shot", false, 40, 10},
      {"PitchlineLite_LegGlanceNew", false, 30, 7.5f},
  };
  for (const Row& r : rows) {
    float lo = 1e9f, hi = -1e9f;
    for (uint64_t seed = 0; seed < 400; ++seed) {
      LaunchInput in = Input(r.stroke);
      in.squareLegGlance = r.square;
      engine::Random random(seed);
      Launch l = BallTiming(in, random);
      // A slip or an edge takes its own direction, so counting one would push lo or hi outside the
      // row's range.
      if (l.slipShot || l.edgeCatch) continue;
      lo = std::min(lo, l.ballAngle);
      hi = std::max(hi, l.ballAngle);
    }
    EXPECT_GE(lo, r.base - r.spread - 1e-3f) << r.stroke;
    EXPECT_LE(hi, r.base + r.spread + 1e-3f) << r.stroke;
    // The scatter really spreads over most of its range.
    EXPECT_GT(hi - lo, 1.6f * r.spread) << r.stroke;
  }
}

// With no direction for the stroke there is no scatter either: the 93 passed in comes back
// unchanged.
TEST(Launch, StrokeWithoutADirectionKeepsTheBallsDirection) {
  LaunchInput in = Input("PitchlineLite_LoftedReverseSweep");
  in.deliveryAngle = 93;
  engine::Random random(4);
  EXPECT_FLOAT_EQ(BallTiming(in, random).ballAngle, 93);
}

TEST(Launch, LeftHanderIsMirrored) {
  // The pairs follow 180 minus the angle, wrapped into a full turn: 210 gives -30, hence 330.
  // Straight down the ground, 270, maps to itself.
  EXPECT_FLOAT_EQ(MirrorForLeftHander(210), 330);
  EXPECT_FLOAT_EQ(MirrorForLeftHander(270), 270);
  EXPECT_FLOAT_EQ(MirrorForLeftHander(20), 160);
  for (uint64_t seed = 0; seed < 50; ++seed) {
    LaunchInput right = Input("bt6SquareCut"), left = Input("bt6SquareCut");
    left.rightHanded = false;
    // Two generators with one seed give both hands the same draws, so the angles differ by the
    // mirror alone and not by scatter.
    engine::Random a(seed), b(seed);
    const Launch r = BallTiming(right, a), l = BallTiming(left, b);
    if (r.edgeCatch || l.edgeCatch) continue;
    EXPECT_NEAR(l.ballAngle, MirrorForLeftHander(r.ballAngle), 1e-3f);
  }
}

TEST(Launch, ControlNarrowsThePlayersScatterAndEndsSlipEdges) {
  float worst = 0;
  int slips = 0;
  for (uint64_t seed = 0; seed < 3000; ++seed) {
    LaunchInput in = Input("bt6CoverDrive");
    in.userBats = true;
    in.controlFactor = 0.2f;
    engine::Random random(seed);
    Launch l = BallTiming(in, random);
    slips += l.slipShot;
    if (!l.edgeCatch) worst = std::max(worst, AngleGap(l.ballAngle, 210));
  }
  EXPECT_EQ(slips, 0);
  EXPECT_LE(worst, 12.0f + 1e-3f);
  // The lower bound shows that control narrows the scatter to about 12 degrees and does not remove
  // it.
  EXPECT_GT(worst, 11.0f);
  // The computer's drives go to the slips about 2 % of the time.
  int computerSlips = 0;
  for (uint64_t seed = 0; seed < 5000; ++seed) {
    engine::Random random(seed);
    computerSlips += BallTiming(Input("bt6CoverDrive"), random).slipShot;
  }
  // Of 5000 strokes this accepts 60 to 140 slips around the expected 100.
  EXPECT_NEAR(computerSlips / 5000.0, 0.02, 0.008);
}

TEST(Launch, ThinEdgeOnlyWellOutsideTheOffSideAndAwayFromTheSpot) {
  struct Case {
    const char* stroke;
    float gap, toSpot;
    bool right, spin;
    double rate;  // share of strokes edged to the keeper
  };
  // The last three rows each break one condition: a gap just under 0.7, a spot only 3 away, and a
  // straight stroke despite a wide gap.
  const Case cases[] = {{"bt6SquareCut", 0.7f, 4, true, false, 0.1},
                        {"insideOutCoverDrive", 0.7f, 4, false, false, 0.1},
                        {"bt6SquareCut", 0.7f, 4, true, true, 0.05},
                        {"bt6SquareCut", 0.69f, 4, true, false, 0},
                        {"bt6SquareCut", 0.7f, 3, false, false, 0},
                        {"bt6StraightDrive", 1.0f, 4, true, false, 0}};
  for (const Case& c : cases) {
    int edges = 0;
    for (uint64_t seed = 0; seed < 2000; ++seed) {
      LaunchInput in = Input(c.stroke);
      in.offsideGap = c.gap;
      in.strikerToSpot = c.toSpot;
      in.rightHanded = c.right;
      in.spinBowler = c.spin;
      in.deliveryAngle = c.right ? 88 : MirrorForLeftHander(88);
      in.toKeeper = 13;
      engine::Random random(seed);
      Launch l = BallTiming(in, random);
      if (l.edgeCatch) {
        ++edges;
        // Off the ball's own line (88 for a right-hander), a few degrees wider.
        const float h = c.right ? l.ballAngle : MirrorForLeftHander(l.ballAngle);
        // A left-hander's angle has been mirrored back, so his incoming 92 counts as 88 and one
        // range serves both hands.
        EXPECT_GE(h, 88 + kThinEdgeTurnMin);
        EXPECT_LT(h, 88 + kThinEdgeTurnMax);
        EXPECT_GE(l.ballTimingFirstBounceDistance, 13 * kThinEdgeCarryMin);
        EXPECT_LT(l.ballTimingFirstBounceDistance, 13 * kThinEdgeCarryMax);
      }
    }
    SCOPED_TRACE(testing::Message() << c.stroke << " gap " << c.gap << " to spot " << c.toSpot);
    EXPECT_NEAR(edges / 2000.0, c.rate, 0.02);
    // The tolerance above would let up to 40 edges in 2000 through, so a zero rate needs an exact
    // check.
    if (c.rate == 0) {
      EXPECT_EQ(edges, 0);
    }
  }
}

// Flies the launched arc until its first bounce; returns the ground distance covered and
// the height it left at.
std::pair<float, float> FlyToFirstBounce(const Launch& l, float m) {
  BallFlight ball;
  ball.position = {0, m, 8};
  ball.ballAngle = l.ballAngle;
  ball.horizontalSpeed = l.horizontalSpeed;
  ball.ballProjectileAngle = l.ballProjectileAngle;
  ball.ballProjectileAnglePerSecond = l.ballProjectileAnglePerSecond;
  ball.ballProjectileHeight = l.ballProjectileHeight;
  const float dt = 1.0f / 600;
  BallMovement(ball, dt);
  const float leftAt = ball.position.y;
  int steps = 1;
  // The arc's first landing is at 360 degrees; the step cap ends the loop if the angle never gets
  // there.
  while (ball.ballProjectileAngle < 360 && steps < 100000) {
    BallMovement(ball, dt);
    ++steps;
  }
  // Distance is time multiplied by launch speed, so it overshoots by up to one step, about 0.04 m
  // at 25 m/s. The caller's 0.05 m tolerance covers that.
  return {steps * dt * l.horizontalSpeed, leftAt};
}

TEST(Launch, CarrySpeedAndArcByKindOfStroke) {
  struct Row {
    const char* stroke;
    bool power;
    float m;
    float minD, maxD, minV, maxV;
  };
  const Row rows[] = {
      {"bt6Defense", false, 0.4f, 1.2f, 1.2f, 4, 5},                 // 3·m, 5 + {-1, 0}
      {"bt6CoverDrive", false, 0.6f, 12, 12, 25, 25},                // 20·m, 25
      {"bt6CoverDrive", false, 0.4f, 8, 8, 15, 24},                  // low: 15 + 0..9
      {"bt6StraightDrive", false, 0.4f, 4, 4, 15, 24},               // straight cone: 10·m
      {"loftStraight", true, 0.4f, 45, 89, 21, 25},                  // 60 + -15..29, 20 + 1..5
      {"bt6LateCut", true, 0.4f, 45 * 0.25f, 89 * 0.25f, 18, 22},    // late cut: × 0.25
  };
  for (const Row& r : rows) {
    for (uint64_t seed = 0; seed < 200; ++seed) {
      LaunchInput in = Input(r.stroke);
      in.powerShot = r.power;
      in.ballBatMeetingHeight = r.m;
      engine::Random random(seed);
      Launch l = BallTiming(in, random);
      if (l.slipShot || l.edgeCatch) continue;
      const float D = l.ballTimingFirstBounceDistance;
      ASSERT_GE(D, r.minD - 1e-3f) << r.stroke;
      ASSERT_LE(D, r.maxD + 1e-3f) << r.stroke;
      ASSERT_GE(l.horizontalSpeed, r.minV) << r.stroke;
      ASSERT_LE(l.horizontalSpeed, r.maxV) << r.stroke;
      // The arc leaves the bat at the meeting height and first lands D away.
      auto [carry, leftAt] = FlyToFirstBounce(l, r.m);
      ASSERT_NEAR(carry, D, 0.05f + 0.002f * D) << r.stroke;
      // The height is read after the first step and expected 0.05 above the meeting height: 0.4
      // gives 0.45, give or take 0.03.
      ASSERT_NEAR(leftAt, r.m + 0.05f, 0.03f) << r.stroke;
    }
  }
}

TEST(Launch, ConfidenceRuleSetsTheLoftedCarryForThePlayerOnly) {
  for (bool user : {true, false}) {
    LaunchInput in = Input("loftStraight");
    in.powerShot = true;
    in.userBats = user;
    in.confidenceRule = true;
    in.confidence = 5;
    engine::Random random(9);
    Launch l = BallTiming(in, random);
    if (user) {
      EXPECT_GE(l.ballTimingFirstBounceDistance, 45);
      EXPECT_LE(l.ballTimingFirstBounceDistance, 49);
      EXPECT_FLOAT_EQ(l.horizontalSpeed, 20);
    } else {
      // Carry could not tell the two apart, since 45 to 49 also lies within the ordinary loft's 45
      // to 89. Speed can: the rule fixes it at 20, and an ordinary loft starts at 21.
      EXPECT_GE(l.horizontalSpeed, 21);
    }
  }
}

}  // namespace
}  // namespace crease
