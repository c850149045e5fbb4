/*
 * Pins the keeper's decision rules at their limits: how wide the ball passes him, which catch clip
 * that width calls for, and whether he can still take it. Later cases cover his moves to the
 * stumps, the stumping decision with its time windows and referral odds, the falling stumps, the
 * end of a match and the no-ball signal. The rules are called with plain values, so no scene is
 * needed. Many tables put values on a limit and just beside it, so that swapping a strict for an
 * inclusive comparison fails here.
 */
#include "game/ground/fielding/keeper_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/ground/fielding/field_geometry.h"

namespace crease {
namespace {

using engine::Vec3;

TEST(KeeperRules, GeometryOfThePassingBall) {
  // A ball travelling straight down the pitch (90 degrees) 0.6 m to one side of the keeper.
  Vec3 keeper{0, 0, 22}, ball{0.6f, 0, 12};
  KeeperGeometry g = ActivateWicketKeeper(keeper, ball, 90);
  // The expected distance is the straight line from ball to keeper, not just the 10 m down the
  // pitch: the square root of 100.36, about 10.018. That line lies about 3.43 degrees off the
  // ball's path, whose tangent is 0.06, so the ball passes about 0.60 m from him.
  EXPECT_NEAR(g.adjacent, std::sqrt(100 + 0.36f), 1e-4);
  EXPECT_NEAR(g.opposite, g.adjacent * std::fabs(std::tan(g.theta * DEG2RAD)), 1e-5);
  EXPECT_LT(g.theta, 0);  // ball at +x passes on the "left" side
  KeeperGeometry other = ActivateWicketKeeper(keeper, {-0.6f, 0, 12}, 90);
  // Only the sign of theta tells the two sides apart; the passing distance is the same for
  // mirrored balls.
  EXPECT_GT(other.theta, 0);
  EXPECT_NEAR(other.opposite, g.opposite, 1e-5);
  // A ball aimed straight at him passes at no distance.
  EXPECT_NEAR(ActivateWicketKeeper(keeper, {0, 0, 12}, 90).opposite, 0, 1e-5);
}

// The width L falls into bands that include their lower limit: chest below 0.3, short catch from
// 0.3, side catch from 0.8, dive from 1.2, and a full-stretch dive at frame 18 from 1.75. An
// appeal changes the clip only below 1.75. It also sets diffCatch, to false below 1.2 and to true
// from there; without an appeal, or from 1.75 on, diffCatch stays empty.
TEST(KeeperRules, CatchClipTableAtItsBoundaries) {
  const struct {
    float L, theta;
    bool appeal;
    const char* clip;
    float frame;
    int diff;  // -1 unchanged, 0 false, 1 true
  } cases[] = {
      {0.0f, 1, false, "chestCatch", 4, -1},
      {0.2999f, -1, true, "chestCatchAppeal", 7, 0},
      {0.3f, 1, false, "rightShortCatch", 6, -1},
      {0.3f, -1, false, "leftShortCatch", 6, -1},
      {0.3f, 1, true, "rightCatchAppeal", 11, 0},
      {0.3f, -1, true, "spinLeftShortAppeal", 8, 0},
      {0.7999f, 1, false, "rightShortCatch", 6, -1},
      {0.8f, 1, false, "rightSideCatch", 10, -1},
      {0.8f, -1, false, "leftSideCatch", 10, -1},
      {0.8f, 1, true, "rightCatchAppeal", 11, 0},
      {0.8f, -1, true, "spinLeftAppeal", 12, 0},
      {1.2f, 1, false, "extremeRightJump2", 8, -1},
      {1.2f, -1, false, "extremeLeftJump", 8, -1},
      {1.2f, 1, true, "diveRightAppeal", 14, 1},
      {1.2f, -1, true, "diveCatchLeftAppeal", 16, 1},
      {1.7499f, 1, true, "diveRightAppeal", 14, 1},
      {1.75f, 1, false, "extremeRightJump2", 18, -1},
      {1.75f, 1, true, "extremeRightJump2", 18, -1},
      {1.75f, 0, false, "extremeLeftJump", 18, -1},  // theta 0 counts as the left side
      {3.0f, -1, true, "extremeLeftJump", 18, -1},
  };
  for (const auto& c : cases) {
    // The last two arguments keep the hip catch for spinners out of this table; it has its own
    // test below.
    KeeperCatchClip got = ChooseKeeperCatchClip(c.L, c.theta, c.appeal, false, 10);
    EXPECT_EQ(got.clip, c.clip) << c.L << " " << c.theta << " " << c.appeal;
    EXPECT_EQ(got.frame, c.frame) << c.clip;
    // Empty and false are different results: an empty optional does not compare equal to false, so
    // the unchanged rows have to be checked through has_value.
    if (c.diff < 0) EXPECT_FALSE(got.diffCatch.has_value()) << c.clip;
    else EXPECT_EQ(got.diffCatch, c.diff == 1) << c.clip;
  }
}

TEST(KeeperRules, SpinnerPitchedNearTheKeeperIsTakenAtTheHip) {
  EXPECT_EQ(ChooseKeeperCatchClip(0.1f, 1, false, true, 5.9f).clip, "spinHipCatch");
  EXPECT_EQ(ChooseKeeperCatchClip(0.1f, 1, true, true, 5.9f).clip, "spinHipCatchAppeal");
  EXPECT_EQ(ChooseKeeperCatchClip(0.1f, 1, true, true, 5.9f).frame, 6);
  // The limit of 6 is exclusive: 5.9 gives the hip catch, 6.0 the ordinary chest catch.
  EXPECT_EQ(ChooseKeeperCatchClip(0.1f, 1, false, true, 6.0f).clip, "chestCatch");
  // The hip catch replaces only the chest band. At a width of 0.5 the side catch wins although the
  // ball pitched just as close.
  EXPECT_EQ(ChooseKeeperCatchClip(0.5f, 1, false, true, 3).clip, "rightShortCatch");
  EXPECT_EQ(ChooseKeeperCatchClip(0.1f, 1, false, false, 3).clip, "chestCatch");
}

TEST(KeeperRules, KeeperCanTake) {
  Vec3 keeper{0, 0, 22};
  EXPECT_TRUE(KeeperCanTake(keeper, {0, 0, 15}, "", 3));          // still coming
  // Width matters once the ball is level with him. The limit of 1.75 is still reachable here,
  // while the clip table already counts 1.75 as its widest band.
  EXPECT_FALSE(KeeperCanTake(keeper, {0, 0, 21.6f}, "", 1.7501f)); // level and too wide
  EXPECT_TRUE(KeeperCanTake(keeper, {0, 0, 21.6f}, "", 1.75f));
  EXPECT_FALSE(KeeperCanTake(keeper, {0, 0, 23}, "", 2));         // past him
  EXPECT_TRUE(KeeperCanTake(keeper, {0, 0, 23}, "catchAttempt", 2));
}

TEST(KeeperRules, PostHitDirectionAndMove) {
  // Going round the circle, the off side runs from 90 to 210 with both ends included, straight
  // lies strictly between 210 and 330, and the leg side takes the rest, from 330 through 0 up to
  // just under 90.
  const struct {
    float angle;
    const char* dir;
  } cases[] = {{90, "offSide"}, {210, "offSide"}, {210.01f, "straight"}, {329.9f, "straight"},
               {330, "legSide"}, {0, "legSide"}, {89.9f, "legSide"}, {150, "offSide"}};
  for (const auto& c : cases) EXPECT_EQ(PostBattingWicketKeeperDirection(c.angle), c.dir) << c.angle;
  EXPECT_EQ(KeeperMoveToStumpsSeconds("fast", "legSide"), 1.0f);
  EXPECT_EQ(KeeperMoveToStumpsSeconds("medium", "straight"), 0.7f);
  EXPECT_EQ(KeeperMoveToStumpsSeconds("spin", "straight"), 0.3f);
  EXPECT_EQ(KeeperMoveToStumpsSeconds("spin", "offSide"), 0.7f);
  EXPECT_EQ(KeeperMoveToStumpsSeconds("spin", "legSide"), 0.4f);
  EXPECT_EQ(KeeperStumpingMarker("offSide"), "WicketKeeperOffSideBallStumpingPos");
  EXPECT_EQ(KeeperRunOutStumpClip("offSide"), "fielderRunoutIn");
  EXPECT_EQ(KeeperRunOutStumpClip("legSide"), "fielderRunoutAway");
  EXPECT_EQ(KeeperRunOutStumpClip("straight"), "legSideStumping");
}

TEST(KeeperRules, WhenAStumpingIsTried) {
  StumpingChance base{true, false, false, false, "chestCatch", "bt6CoverDrive"};
  EXPECT_TRUE(StumpingAttempted(base));
  // Each change is made on a fresh copy of base, which is a chance that is tried, so a false
  // result can come only from the one field altered.
  auto with = [&](auto change) {
    StumpingChance c = base;
    change(c);
    return StumpingAttempted(c);
  };
  EXPECT_FALSE(with([](StumpingChance& c) { c.spinBowler = false; }));
  EXPECT_FALSE(with([](StumpingChance& c) { c.edgeCatch = true; }));
  EXPECT_FALSE(with([](StumpingChance& c) { c.freeHit = true; }));
  EXPECT_FALSE(with([](StumpingChance& c) { c.isFreeHitBall = true; }));
  EXPECT_FALSE(with([](StumpingChance& c) { c.keeperClip = "extremeLeftJump"; }));
  EXPECT_FALSE(with([](StumpingChance& c) { c.keeperClip = "extremeRightJump2"; }));
  EXPECT_FALSE(with([](StumpingChance& c) { c.strokeClip = "bt6StraightDrive"; }));
  for (const char* s : {"bt6CoverDrive", "bt6LegGlance", "bt6OffDrive"})
    EXPECT_EQ(StumpingReturnAnimationType(s), 1) << s;
  for (const char* s : {"bt6OnDrive", "loftLegSide", "loftOffSide", "loftStraight", "frontFootOffDrive"})
    EXPECT_EQ(StumpingReturnAnimationType(s), 2) << s;
  EXPECT_FLOAT_EQ(GetBatsmanReturnFrameTimeToCrease("bt6CoverDrive"), 2.84f);
  EXPECT_FLOAT_EQ(GetBatsmanReturnFrameTimeToCrease("bt6LegGlance"), 2.44f);
}

TEST(KeeperRules, StumpingWindowsIncludeBothEnds) {
  // Start and end are frame numbers of the stroke's clip; multiplying by animationFPSDivide turns
  // them into the times the rule is given. A tenth of a frame outside either end is already too
  // early or too late.
  const struct {
    const char* stroke;
    int start, end;
  } windows[] = {{"bt6CoverDrive", 22, 87}, {"bt6LegGlance", 16, 83}, {"bt6OffDrive", 16, 67}};
  for (const auto& w : windows) {
    EXPECT_FALSE(IsStumpOut(w.stroke, (w.start - 0.1f) * animationFPSDivide)) << w.stroke;
    EXPECT_TRUE(IsStumpOut(w.stroke, w.start * animationFPSDivide)) << w.stroke;
    EXPECT_TRUE(IsStumpOut(w.stroke, w.end * animationFPSDivide)) << w.stroke;
    EXPECT_FALSE(IsStumpOut(w.stroke, (w.end + 0.1f) * animationFPSDivide)) << w.stroke;
  }
}

TEST(KeeperRules, SecondReturnClipDecision) {
  // Times are in seconds at 25 frames a second, so 0.36 is frame 9 and 0.3 is frame 7.5. The bat
  // saves him from 8.7 on, but only after frame 9. A leg or shoe saves him at any of the times
  // tried, yet has to be strictly beyond 8.7.
  const struct {
    ReturnPose p;
    bool out;
    const char* what;
  } cases[] = {
      {{0.5f, 8.7f, 8, 8, 8, 8}, false, "bat at exactly 8.7 after frame 9"},
      {{0.5f, 8.69f, 8, 8, 8, 8}, true, "bat short"},
      {{0.36f, 9.0f, 8, 8, 8, 8}, true, "bat beyond, clip at frame 9 but not past it"},
      {{0.3f, -9.0f, 8, 8, 8, 8}, true, "bat beyond, clip at frame 7.5"},
      {{0.1f, 8, 8.71f, 8, 8, 8}, false, "left leg beyond"},
      {{0.1f, 8, 8, 8, 8, 8.71f}, false, "right shoe beyond"},
      {{0.1f, 8, 8.7f, 8.7f, 8.7f, 8.7f}, true, "all on 8.7 is not beyond"},
  };
  for (const auto& c : cases) EXPECT_EQ(IsStumpOut2(c.p), c.out) << c.what;
}

TEST(KeeperRules, StumpingReferralOdds) {
  EXPECT_TRUE(RefersStumping(true, 1, 0));
  EXPECT_TRUE(RefersStumping(true, 1, 6));
  EXPECT_FALSE(RefersStumping(false, 89, 0));
  EXPECT_TRUE(RefersStumping(false, 90, 0));
  EXPECT_FALSE(RefersStumping(false, 99, 6));
  int referred = 0;
  // With the first argument false, only draws of 90 and above are referred, so the draws from 1 to
  // 99 give exactly ten referrals, 90 to 99.
  for (int d = 1; d <= 99; ++d) referred += RefersStumping(false, d, 0);
  EXPECT_EQ(referred, 10);
}

TEST(KeeperRules, StumpFallClips) {
  // Measured from the middle stump, less than 0.03 either way hits middle, 0.03 to 0.06 inclusive
  // brings down all three, and anything wider takes the off stump on the negative side or the leg
  // stump on the positive. Medium pace shares the fast clips.
  const struct {
    float x;
    const char* type;
    const char* clip;
  } cases[] = {
      {-0.2f, "fast", "fastOffStump"},  {-0.0601f, "spin", "spinOffStump"},
      {-0.06f, "spin", "allThreeStumps"}, {0.06f, "fast", "allThreeStumps"},
      {0.03f, "fast", "allThreeStumps"}, {-0.03f, "spin", "allThreeStumps"},
      {0.0299f, "spin", "spinMidStump"}, {0, "medium", "fastMidStump"},
      {0.1f, "medium", "fastLegStump"},  {-0.1f, "medium", "fastOffStump"},
      {0.0601f, "spin", "spinLegStump"},
  };
  for (const auto& c : cases) EXPECT_EQ(StumpFallClip(c.x, c.type), c.clip) << c.x << " " << c.type;
}

TEST(KeeperRules, MatchCompletionAndNoBallHolds) {
  MatchSituation m;
  m.currentInnings = 1;
  m.battingScore = 150;
  m.targetToChase = 152;
  // The runs of the current ball are added to the score before it is compared: 150 + 1 falls short
  // of 152, 150 + 2 reaches it. Ten wickets end the chase whatever the score.
  EXPECT_FALSE(checkForMatchComplete(m, 1, 3));
  EXPECT_TRUE(checkForMatchComplete(m, 2, 3));
  EXPECT_TRUE(checkForMatchComplete(m, 0, 10));
  m.currentInnings = 0;
  EXPECT_FALSE(checkForMatchComplete(m, 200, 3));
  // The situation is still the first innings from the lines above, where 200 runs did not finish
  // the match; in this mode the completed innings does.
  m.playModeSelected = 4;
  m.inningsCompleted = true;
  EXPECT_TRUE(checkForMatchComplete(m, 0, 0));
  EXPECT_EQ(NoBallSignalFor(false, "oneday").holdSeconds, 4);
  EXPECT_TRUE(NoBallSignalFor(false, "oneday").freeHitNext);
  EXPECT_EQ(NoBallSignalFor(true, "oneday").holdSeconds, 2);
  EXPECT_FALSE(NoBallSignalFor(false, "test").freeHitNext);
  // The hold time can be passed in: 7 replaces the default of 4 seconds.
  EXPECT_EQ(NoBallSignalFor(false, "oneday", 7, 5).holdSeconds, 7);
}

}  // namespace
}  // namespace crease
