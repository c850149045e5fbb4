/*
 * Checks the bowling meters first as plain functions of position or elapsed time, then as a
 * sequence run by ActivateBowlingControls. A player locks speed and then swing at clock times,
 * while the computer has its values as soon as the controls are activated. Its random draws are
 * seeded by the loop index, so the measured rates are repeatable.
 */
#include "game/ground/delivery/bowling_controls.h"

#include <gtest/gtest.h>

namespace crease {
namespace {

// The expected steps fit (x + 57) / 11.4 rounded down and held to 1 to 10: 40 gives 8.5, so step
// 8, and -57 gives 0, raised to 1.
TEST(BowlingControls, SpeedStepFromTheArrow) {
  struct Case {
    float x;
    int step;
  };
  const Case cases[] = {{-58, 1}, {-57, 1}, {-45.6f, 1}, {0, 5}, {40, 8}, {40.5f, 8}, {57, 10}, {58, 10}};
  for (const Case& c : cases) EXPECT_EQ(BowlingControls::SpeedFromArrow(c.x), c.step) << c.x;
}

// A sweep covers 116 units a second and repeats every 2 seconds, so 2.25 is a quarter of the way
// into a new sweep: -58 + 29 = -29.
TEST(BowlingControls, ArrowSweepsOneSecondEachWay) {
  EXPECT_FLOAT_EQ(BowlingControls::ArrowAt(0), -58);
  EXPECT_FLOAT_EQ(BowlingControls::ArrowAt(0.5), 0);
  EXPECT_FLOAT_EQ(BowlingControls::ArrowAt(1), 58);
  EXPECT_FLOAT_EQ(BowlingControls::ArrowAt(1.5), 0);
  EXPECT_FLOAT_EQ(BowlingControls::ArrowAt(2.25), -29);
}

TEST(BowlingControls, SpinIndicatorAndTurn) {
  // The turn is a quarter of the distance from zero on either side. 350 counts as -10, which gives
  // 2.5.
  EXPECT_FLOAT_EQ(BowlingControls::AngleFromIndicator(350), 2.5f);
  EXPECT_FLOAT_EQ(BowlingControls::AngleFromIndicator(-52), 13);
  EXPECT_FLOAT_EQ(BowlingControls::AngleFromIndicator(40), 10);
  EXPECT_EQ(BowlingControls::EndAngle(1, true), -52);
  EXPECT_EQ(BowlingControls::EndAngle(2, false), -52);
  EXPECT_EQ(BowlingControls::EndAngle(1, false), 50);
  EXPECT_EQ(BowlingControls::EndAngle(2, true), 50);
  EXPECT_FLOAT_EQ(BowlingControls::SpinIndicatorAt(0.5, 50), 50);
  EXPECT_FLOAT_EQ(BowlingControls::SpinIndicatorAt(1.0, 50), 0);
  EXPECT_EQ(BowlingControls::SwingStepAt(0.0), 0);
  EXPECT_EQ(BowlingControls::SwingStepAt(0.85), 4);
  EXPECT_EQ(BowlingControls::SwingStepAt(1.0), 0);
}

TEST(BowlingControls, PlayerLocksSpeedThenSwing) {
  BowlingControls c;
  engine::Random random(1);
  c.ActivateBowlingControls(true, 0, true, false, 10.0, random);
  EXPECT_EQ(c.action, 0);
  c.LockAngle(10.2);  // nothing: the speed meter runs
  EXPECT_EQ(c.action, 0);
  c.LockSpeed(10.0 + 0.5);  // arrow in the middle
  EXPECT_EQ(c.action, 1);
  EXPECT_EQ(c.values().BowlingSpeed, 5);
  // Swing is timed from the speed lock at 10.5, not from activation at 10.0. 0.65 seconds in gives
  // step 3, counting from 0.
  c.LockAngle(10.5 + 0.65);  // fourth swing step
  EXPECT_TRUE(c.Done());
  EXPECT_FLOAT_EQ(c.values().BowlingSwing, 3);
}

TEST(BowlingControls, ComputerRollsItsValuesAndOverstepsTwoPercent) {
  int oversteps = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    engine::Random random(static_cast<uint64_t>(i));
    BowlingControls c;
    c.ActivateBowlingControls(false, i % 2 ? 1 : 0, true, false, 0, random);
    ASSERT_TRUE(c.Done());
    const BowlingValues& v = c.values();
    if (v.computerOverstep) {
      ++oversteps;
      ASSERT_GE(v.BowlingSpeed, 9);
    } else {
      ASSERT_GE(v.BowlingSpeed, 2);
      ASSERT_LE(v.BowlingSpeed, 9);
    }
    if (i % 2) {
      ASSERT_GE(v.BowlingAngle, 0);
      ASSERT_LE(v.BowlingAngle, 12.75f);
    } else {
      ASSERT_GE(v.BowlingSwing, 0);
      ASSERT_LE(v.BowlingSwing, 4);
    }
  }
  // About 400 oversteps are expected in 20000 draws, and the tolerance allows 80 either way.
  EXPECT_NEAR(oversteps / double(n), 0.02, 0.004);
  // Online matches never overstep.
  for (int i = 0; i < 2000; ++i) {
    engine::Random random(static_cast<uint64_t>(i));
    BowlingControls c;
    c.ActivateBowlingControls(false, 0, true, true, 0, random);
    ASSERT_FALSE(c.values().computerOverstep);
  }
}

}  // namespace
}  // namespace crease
