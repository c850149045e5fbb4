/*
 * Checks the rules around a delivery that need no ball in flight: wide lines, overstepping, the
 * bowler's side of the wicket and when the computer switches it. Each function is called directly
 * with its inputs, mostly from tables whose rows sit just on either side of a limit. Across the
 * pitch, a right-hander's leg side is positive x and a left-hander's is negative.
 */
#include "game/ground/delivery/delivery_faults.h"

#include <gtest/gtest.h>

namespace crease {
namespace {

TEST(Wide, LinesForBothHandsAndBothSidesOfTheStumps) {
  // The largest x, 0.42, becomes the leg line while the striker stands on the leg side. leftFeet
  // is the same set with x negated, so the left-handed rows must mirror the right-handed ones.
  const StrikerEdges rightFeet{{0.25f, 0, 9}, {0.42f, 0, 9.3f}, {0.42f, 0.3f, 9}};
  const StrikerEdges leftFeet{{-0.25f, 0, 9}, {-0.42f, 0, 9.3f}, {-0.42f, 0.3f, 9}};
  struct Case {
    bool right;
    float strikerX;
    StrikerEdges edges;
    float ballX;
    bool wide;
  };
  const Case cases[] = {
      // Right-hander on the leg side of the stumps: his outermost point is the leg line.
      {true, 0.3f, rightFeet, 0.41f, false},
      {true, 0.3f, rightFeet, 0.42f, true},   // exactly on the line is wide
      {true, 0.3f, rightFeet, -0.88f, false},
      {true, 0.3f, rightFeet, -0.89f, true},  // off-side line
      // Walked across to the off side: the leg line sits 0.18 outside the stump line.
      {true, -0.1f, rightFeet, 0.17f, false},
      {true, -0.1f, rightFeet, 0.18f, true},
      // Left-hander, mirrored.
      {false, -0.3f, leftFeet, -0.41f, false},
      {false, -0.3f, leftFeet, -0.42f, true},
      {false, -0.3f, leftFeet, 0.88f, false},
      {false, -0.3f, leftFeet, 0.89f, true},
      {false, 0.1f, leftFeet, -0.17f, false},
      {false, 0.1f, leftFeet, -0.18f, true},
  };
  for (const Case& c : cases) {
    // 0.0 is the stump line, and ±0.89 are the outer limits, of which the off-side one applies to
    // the striker's hand. With the striker at -0.1 his feet are ignored and the leg line is 0 +
    // 0.18.
    WideLines w = FindWideLines(c.right, c.strikerX, 0.0f, -0.89f, 0.89f, c.edges);
    EXPECT_EQ(IsWideAt(w, c.ballX), c.wide)
        << (c.right ? "right" : "left") << " striker " << c.strikerX << " ball " << c.ballX;
  }
}

TEST(Wide, OutermostPointTiesGoToTheEarlierPoint) {
  // The z values only label the points, showing which one was returned. The first two tie on x, so
  // a right-hander must get z = 1, while a left-hander takes the smallest x, -0.1.
  const StrikerEdges e{{0.4f, 0, 1}, {0.4f, 0, 2}, {-0.1f, 0, 3}};
  EXPECT_EQ(getMaxMinPoint(e, "right").z, 1);
  EXPECT_EQ(getMaxMinPoint(e, "left").z, 3);
}

// The arrow's position decides, not the speed step: 40 and 40.5 both give step 8 in the bowling
// controls tests, yet only 40.5 is a no-ball.
TEST(Overstep, ArrowAtFortyIsLegalBeyondIsANoBall) {
  EXPECT_FALSE(ArrowOversteps(40.0f));
  EXPECT_TRUE(ArrowOversteps(40.5f));
  EXPECT_TRUE(ArrowOversteps(58.0f));
  EXPECT_FALSE(ArrowOversteps(-58.0f));
  for (uint64_t seed = 0; seed < 200; ++seed) {
    engine::Random random(seed);
    const float heel = DrawHeelPosForNoBall(random);
    EXPECT_GE(heel, 0.25f);
    EXPECT_LT(heel, 0.29f);
  }
  EXPECT_EQ(FrontFootFrame("fast"), 78);
  EXPECT_EQ(FrontFootFrame("medium"), 156);
  EXPECT_EQ(FrontFootFrame("spin"), 156);
}

TEST(BowlerSide, PlacementBySideArmAndKind) {
  struct Case {
    const char* side;
    bool rightArm;
    const char* kind;
    SidePlacement expected;
  };
  const Case cases[] = {
      {"left", true, "fast", {-0.7f, -0.6f, -1.24f, -3.38f}},
      {"left", false, "medium", {-0.89f, -0.68f, -0.91f, -6.11f}},
      {"right", true, "spin", {0.91f, 0.23f, 0.725f, -7.86f}},
      {"right", false, "spin", {0.7f, 1.4f, 0.9f, -7.85f}},
  };
  for (const Case& c : cases) {
    SidePlacement p = PlacementForSide(c.side, c.rightArm, c.kind);
    EXPECT_FLOAT_EQ(p.releaseX, c.expected.releaseX) << c.side << c.kind;
    EXPECT_FLOAT_EQ(p.bowlerX, c.expected.bowlerX) << c.side << c.kind;
    EXPECT_FLOAT_EQ(p.fielderX, c.expected.fielderX) << c.side << c.kind;
    EXPECT_FLOAT_EQ(p.fielderZ, c.expected.fielderZ) << c.side << c.kind;
  }
  // Over the wicket means the bowling arm is the one nearer the stumps: right arm from the left
  // side, or left arm from the right.
  EXPECT_EQ(SideChangeText(true, "left"), "Bowling over the wicket");
  EXPECT_EQ(SideChangeText(false, "right"), "Bowling over the wicket");
  EXPECT_EQ(SideChangeText(true, "right"), "Bowling round the wicket");
  EXPECT_EQ(SideChangeText(false, "left"), "Bowling round the wicket");
}

TEST(BowlerSide, ComputerChangesAfterTwoBoundariesInARowOnly) {
  using V = std::vector<std::string>;
  // The first argument is the number of balls bowled so far, and its remainder by 6 locates the
  // latest ball in the list. For 9 that is 3, so the second and third entries, both "4", are
  // compared. For 6 it is 0, so the finished over's boundaries no longer count.
  EXPECT_TRUE(ComputerShouldChangeSide(2, V{"4", "6", "", "", "", ""}));
  EXPECT_TRUE(ComputerShouldChangeSide(9, V{"1", "4", "4", "", "", ""}));  // ball 4 of over 2
  EXPECT_FALSE(ComputerShouldChangeSide(1, V{"4", "", "", "", "", ""}));
  EXPECT_FALSE(ComputerShouldChangeSide(3, V{"4", "1", "6", "", "", ""}));
  EXPECT_FALSE(ComputerShouldChangeSide(6, V{"4", "4", "4", "4", "4", "4"}));  // new over
}

}  // namespace
}  // namespace crease
