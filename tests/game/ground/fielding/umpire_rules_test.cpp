/*
 * Checks the umpire's views and cameras, the run-out calls and their referral, and the rules for
 * the fielder at the bowler's end. The cases pass plain numbers and positions and compare the
 * choice that comes back; only the replay turn rate draws from a random generator, which is seeded
 * so that the result repeats.
 */
#include "game/ground/fielding/umpire_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "game/ground/fielding/bowler_end_rules.h"

namespace crease {
namespace {

TEST(UmpireRules, BlockedViewsFallBackToViewSix) {
  // Views 0 and 1 give way to view 6 as soon as either batsman is beyond -10; exactly -10 does not
  // block them. Views 2 and 5 keep their place even with both men further back than that.
  const struct {
    int r;
    float batsmanZ, runnerZ;
    int view;
  } cases[] = {
      {0, 9, -9, 0},   {1, 9, -9, 1},  {0, 9, -10.5f, 6}, {1, -11, -9, 6},
      {2, 9, -11, 2},  {5, -12, -12, 5}, {6, 9, -9, 6},   {0, 9, -10, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseUmpireView(c.r, c.batsmanZ, c.runnerZ), c.view) << c.r << " " << c.runnerZ;
  EXPECT_EQ(UmpireView(2).fieldOfView, 18);
  EXPECT_EQ(UmpireView(6).position, engine::Vec3(0, 1.3f, -12));
  EXPECT_FALSE(UmpireViewRises(6));
  EXPECT_TRUE(UmpireViewRises(0));
}

TEST(UmpireRules, SquareLegUmpireHidesFieldersWithinFourMetres) {
  engine::Vec3 umpire{20, 0, 9};
  EXPECT_FALSE(HiddenBySquareLegUmpire({24, 0, 9}, umpire));
  EXPECT_TRUE(HiddenBySquareLegUmpire({23.99f, 0, 9}, umpire));
  // The distance on the ground is 2 m, so he is hidden; with the 5 m of height counted it would be
  // about 5.4 m and he would stay visible.
  EXPECT_TRUE(HiddenBySquareLegUmpire({20, 5, 11}, umpire));  // height plays no part
}

TEST(UmpireRules, SideCameras) {
  // The left camera follows from 90 to 270 degrees, both ends included.
  EXPECT_TRUE(LeftSideCameraFollows(90));
  EXPECT_TRUE(LeftSideCameraFollows(270));
  EXPECT_FALSE(LeftSideCameraFollows(89.9f));
  EXPECT_FALSE(LeftSideCameraFollows(270.1f));
  EXPECT_EQ(SideCameraFieldOfView(25, 33), 33);
  EXPECT_EQ(SideCameraFieldOfView(90, 33), 33);
  // An angle of 40 replaces the current field of view of 33 with 35, while 25 and 90 hand the
  // current value back.
  EXPECT_FLOAT_EQ(SideCameraFieldOfView(40, 33), 35);
}

TEST(UmpireRules, TightAndVeryTightCalls) {
  // The sign of z is ignored, so both ends are judged alike. A call is tight strictly between 4
  // and 10.8, and very tight strictly between 8.4 and 9, a band that holds the crease line at
  // 8.73.
  const struct {
    float z;
    bool tight, veryTight;
  } cases[] = {
      {0, false, false},     {4, false, false},      {4.01f, true, false}, {-8.4f, true, false},
      {8.41f, true, true},   {-8.73f, true, true},   {8.99f, true, true},  {9, true, false},
      {10.79f, true, false}, {-10.8f, false, false}, {12, false, false},
  };
  for (const auto& c : cases) {
    RunOutCall call = IsTightRunoutCall(c.z);
    EXPECT_EQ(call.tight, c.tight) << c.z;
    EXPECT_EQ(call.veryTight, c.veryTight) << c.z;
  }
  // This combination is referred; each line after it alters a single argument, and any one of
  // those changes is enough to stop the referral.
  EXPECT_TRUE(RefersRunOut(true, false, true, 0));
  EXPECT_FALSE(RefersRunOut(false, false, true, 0));
  EXPECT_FALSE(RefersRunOut(true, true, true, 0));
  EXPECT_FALSE(RefersRunOut(true, false, false, 0));
  EXPECT_FALSE(RefersRunOut(true, false, true, 6));
  EXPECT_EQ(ThirdUmpirePendingSeconds(true), 4);
  EXPECT_EQ(ThirdUmpirePendingSeconds(false), 2);
}

TEST(UmpireRules, ReplayTurnRateIsNeverZero) {
  engine::Random random(8);
  std::set<float> seen;
  for (int i = 0; i < 300; ++i) seen.insert(DrawReplayBoundaryTurnRate(random));
  // The five rates lie 10 apart and step from -5 to 5, which is how they miss zero. Comparing the
  // whole set also shows that 300 draws reach every one of them.
  EXPECT_EQ(seen, (std::set<float>{-15, -5, 5, 15, 25}));
}

TEST(BowlerEndRules, WaitingSpotByDirection) {
  // The circle is cut at 45, 135, 225 and 315 degrees, and the two straight sectors own all four
  // limits. The leg side therefore wraps through 0, from just over 315 to just under 45.
  const struct {
    float a;
    const char* dir;
  } cases[] = {{45, "straight"}, {135, "straight"}, {135.1f, "offSide"}, {224.9f, "offSide"},
               {225, "straightDown"}, {315, "straightDown"}, {315.1f, "legSide"}, {0, "legSide"},
               {44.9f, "legSide"}};
  for (const auto& c : cases) EXPECT_EQ(PostBattingStumpFielderDirection(c.a), c.dir) << c.a;
  EXPECT_EQ(Fielder10StumpClip("straight"), "legSideStumping");
  EXPECT_EQ(Fielder10StumpClip("straightDown"), "offSideStumping");
  // Off and leg use the opposite clips to the keeper's: he plays fielderRunoutIn on the off side,
  // this fielder plays it on the leg side.
  EXPECT_EQ(Fielder10StumpClip("offSide"), "fielderRunoutAway");
  EXPECT_EQ(Fielder10StumpClip("legSide"), "fielderRunoutIn");
  EXPECT_EQ(Fielder10InitPosition("fast", 1.5f, 2.5f), engine::Vec3(1.5f, 0, -4.01f));
  // Fast bowling takes the first x given, spin and medium the second; the depth differs for all
  // three.
  EXPECT_EQ(Fielder10InitPosition("spin", 1.5f, 2.5f), engine::Vec3(2.5f, 0, -6.9f));
  EXPECT_EQ(Fielder10InitPosition("medium", 1.5f, 2.5f), engine::Vec3(2.5f, 0, -5.74f));
  EXPECT_TRUE(IsDefensiveStroke("bt6Defense"));
  EXPECT_FALSE(IsDefensiveStroke("defense"));  // the plain defence: he stays idle
}

}  // namespace
}  // namespace crease
