/*
 * Checks how a field set is picked, stepped, labelled and mirrored, and how a placed fielder is
 * recognised as a slip. Sets are numbered 1 to 10, the lower five close and the upper five open,
 * and most of the rules turn on that split, since the restriction overs hold the player to the
 * lower half. The rules run on plain numbers and positions, while the computer's choices and the
 * warm-ups draw from a seeded generator, so each run sees the same draws.
 */
#include "game/ground/fielding/field_placement.h"

#include <gtest/gtest.h>

#include <set>

#include "game/ground/fielding/field_geometry.h"

namespace crease {
namespace {

using engine::Vec3;

// A step that would leave the allowed range returns the index unchanged. Stepping down from 7
// under the restriction gives 6, one step and not a jump to 5, so a second press is needed to
// reach an allowed set.
TEST(FieldPlacement, PreviewButtonsStepWithinTheAllowedSets) {
  const struct {
    int index;
    bool next, powerPlay;
    int result;
  } cases[] = {
      {1, false, true, 1},  {2, false, true, 1}, {4, true, true, 5},  {5, true, true, 5},
      {5, true, false, 6},  {9, true, false, 10}, {10, true, false, 10},
      {7, true, true, 7},   // a set of 6 or more carried into the restriction overs stays put
      {7, false, true, 6},  // until the player steps down
  };
  for (const auto& c : cases)
    EXPECT_EQ(StepFieldIndex(c.index, c.next, c.powerPlay), c.result)
        << c.index << (c.next ? " next" : " previous") << (c.powerPlay ? " powerplay" : "");
}

TEST(FieldPlacement, Labels) {
  EXPECT_EQ(FieldLabel(1), "Close Field 1");
  EXPECT_EQ(FieldLabel(5), "Close Field 5");
  EXPECT_EQ(FieldLabel(6), "Open Field 1");
  EXPECT_EQ(FieldLabel(10), "Open Field 5");
}

// While the player fields, his own index counts, and one that is not allowed gives 0 instead of
// being clamped: 6 under the restriction, or 11 at any time. While he bats the computer's index
// counts, 0 falls back to 1, and 8 passes even under the restriction.
TEST(FieldPlacement, WhichSetIsApplied) {
  const struct {
    bool playerFielding, playerBatting;
    int mine, computer;
    bool restriction;
    int applied;
  } cases[] = {
      {true, false, 3, 9, true, 3},   {true, false, 6, 9, true, 0},
      {true, false, 6, 9, false, 6},  {true, false, 10, 1, false, 10},
      {true, false, 11, 1, false, 0}, {false, true, 3, 0, true, 1},
      {false, true, 3, 8, true, 8},   {false, false, 3, 8, false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlacementFieldIndex(c.playerFielding, c.playerBatting, c.mine, c.computer, c.restriction),
              c.applied)
        << c.mine << " " << c.computer;
}

TEST(FieldPlacement, LeftHanderGetsTheMirrorImage) {
  FieldSets sets;
  sets.SetPosition(4, 2, {-7, 0, 20});
  EXPECT_EQ(PlacedPosition(sets, 4, 2, false), Vec3(-7, 0, 20));
  EXPECT_EQ(PlacedPosition(sets, 4, 2, true), Vec3(7, 0, 20));
}

TEST(FieldPlacement, FreeHitLocksTheField) {
  EXPECT_TRUE(FieldLockedForFreeHit(true, 4, 4));
  EXPECT_FALSE(FieldLockedForFreeHit(true, 4, 5));
  EXPECT_FALSE(FieldLockedForFreeHit(false, 4, 4));
}

// Comparing whole sets checks both ways: no draw falls outside its range, and 400 draws are ample
// for every value inside it to turn up.
TEST(FieldPlacement, ComputerDrawsStayInTheirRanges) {
  engine::Random random(11);
  std::set<int> over, overRestricted, calm, settled, bold, replay;
  for (int i = 0; i < 400; ++i) {
    over.insert(ComputerFieldIndexForOver(random, false));
    overRestricted.insert(ComputerFieldIndexForOver(random, true));
    calm.insert(ConfidenceFieldIndex(random, 5));
    settled.insert(ConfidenceFieldIndex(random, 7));
    bold.insert(ConfidenceFieldIndex(random, 7.5f));
    replay.insert(AfterBoundaryReplayFieldIndex(random, false));
  }
  EXPECT_EQ(over, (std::set<int>{6, 7, 8, 9, 10}));
  EXPECT_EQ(overRestricted, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(calm, (std::set<int>{1, 2, 3, 4, 5}));
  // A confidence of exactly 7 still belongs to the middle band; 7.5 is already in the top one.
  EXPECT_EQ(settled, (std::set<int>{6, 7}));
  EXPECT_EQ(bold, (std::set<int>{8, 9, 10}));
  EXPECT_EQ(replay, (std::set<int>{6, 7, 8, 9}));
  EXPECT_EQ(FineLegBoundaryFieldIndex(true), 1);
  EXPECT_EQ(FineLegBoundaryFieldIndex(false), 8);
}

// The gully row isolates the angle: he stands about 10 m from the keeper, within the 15 m for
// spin, but at about 158 degrees from the stumps.
TEST(FieldPlacement, SlipDetection) {
  const Vec3 stumps{0, 0, 9.95f};
  const Vec3 keeperFast{-0.4f, 0, 22}, keeperSpin{-0.3f, 0, 11};
  const struct {
    Vec3 fielder, keeper;
    bool left, spin, slip;
    const char* what;
  } cases[] = {
      {{-2, 0, 21.5f}, keeperFast, false, false, true, "first slip"},
      {{-5.5f, 0, 20.5f}, keeperFast, false, false, true, "third slip"},
      {{-8, 0, 19}, keeperFast, false, false, false, "beyond 7 m of the keeper"},
      {{-8, 0, 19}, keeperFast, false, true, true, "within 15 m for spin"},
      {{-10, 0, 14}, keeperSpin, false, true, false, "gully: outside the sector"},
      {{2, 0, 21.5f}, keeperFast, false, false, false, "leg side of the keeper"},
      {{2, 0, 21.5f}, {0.4f, 0, 22}, true, false, true, "left-hander's first slip"},
      {{-2, 0, 21.5f}, {0.4f, 0, 22}, true, false, false, "right-hander's slip, left-hander"},
      {{-1, 0, -2}, {-0.4f, 0, -1}, false, false, false, "z <= 0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsSlipPosition(c.fielder, c.keeper, stumps, c.left, c.spin), c.slip) << c.what;
}

// Spin is passed so that only the angle decides: the point at 134 degrees is about 8.6 m from the
// keeper, beyond the 7 m limit for pace.
TEST(FieldPlacement, SlipSectorEndsAreExcluded) {
  const Vec3 stumps{0, 0, 0}, keeper{5, 0, 5};
  Vec3 at85 = PointAlong(stumps, 5, 85.0f), at86 = PointAlong(stumps, 5, 86.0f);
  Vec3 at134 = PointAlong(stumps, 5, 134.0f);
  EXPECT_FALSE(IsSlipPosition(at85, keeper, stumps, false, true));
  EXPECT_TRUE(IsSlipPosition(at86, keeper, stumps, false, true));
  EXPECT_FALSE(IsSlipPosition(PointAlong(stumps, 5, 135.01f), keeper, stumps, false, true));
  EXPECT_TRUE(IsSlipPosition(at134, keeper, stumps, false, true));
}

// Nine draws from the eleven values -5 to 5 must all differ, and those of 0 or less carry no clip.
TEST(FieldPlacement, SlipWarmUpsDrawWithoutReplacement) {
  engine::Random random(3);
  for (int round = 0; round < 50; ++round) {
    auto w = DrawSlipWarmUps(random, 9);
    ASSERT_EQ(w.size(), 9u);
    std::set<int> seen;
    for (const auto& s : w) {
      EXPECT_GE(s.extraAction, -5);
      EXPECT_LE(s.extraAction, 5);
      EXPECT_TRUE(s.speed == 1.0f || s.speed == 2.0f);
      EXPECT_TRUE(seen.insert(s.extraAction).second) << "drawn twice";
      EXPECT_EQ(s.Clip().empty(), s.extraAction <= 0);
    }
  }
  EXPECT_EQ((SlipWarmUp{3, 1}.Clip()), "warmUp3");
}

}  // namespace
}  // namespace crease
