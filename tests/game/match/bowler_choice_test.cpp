// The bowler of each over over whole innings: the quota, no two overs in a row, the openers'
// alternation, and the fielders without bowler and keeper.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "match_test_support.h"

namespace {

using crease::CONTROLLER;
using namespace matchtest;

TEST(BowlerChoice, WholeInningsKeepTheQuotaAndNeverRepeatAnOver) {
  struct Case {
    int oversIndex, overs, quotaOvers, openingSpell;
  };
  for (Case c : {Case{0, 2, 0, 0}, Case{1, 5, 1, 1}, Case{2, 10, 2, 2}, Case{3, 20, 4, 4}, Case{5, 50, 10, 10}}) {
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
      SCOPED_TRACE("overs " + std::to_string(c.overs) + " seed " + std::to_string(seed));
      SetUpMatch(0, c.oversIndex, true);
      Harness h(nullptr, seed);
      std::vector<int> bowlers;
      for (int over = 0; over < c.overs; ++over) {
        bowlers.push_back(CONTROLLER::CurrentBowlerIndex);
        for (int ball = 0; ball < 6; ++ball) h.Play(Runs(ball == 2 ? 1 : 0));
      }
      ASSERT_EQ(CONTROLLER::currentInnings, 1);
      std::map<int, int> oversBy;
      for (size_t i = 0; i < bowlers.size(); ++i) {
        ++oversBy[bowlers[i]];
        if (i > 0) {
          EXPECT_NE(bowlers[i], bowlers[i - 1]) << "over " << i + 1;
        }
        if (static_cast<int>(i) < c.openingSpell) {
          EXPECT_EQ(bowlers[i], i % 2 == 0 ? 6 : 7) << "over " << i + 1;
        }
        EXPECT_NE(bowlers[i], 4);  // the keeper keeps
      }
      // Five bowlers can cover every innings but the 2-over one within their quota.
      for (auto [bowler, overs] : oversBy) {
        if (c.quotaOvers > 0) EXPECT_LE(overs, c.quotaOvers) << "bowler " << bowler;
        else EXPECT_EQ(overs, 1);
      }
    }
  }
}

// Gives the side exactly these bowlers.
void AttackOf(int team, const std::vector<int>& bowlers) {
  crease::TeamInfo& bravo = CONTROLLER::TeamList.at(team);
  for (int i = 0; i < static_cast<int>(bravo.PlayerList.size()); ++i) {
    const bool bowls = std::find(bowlers.begin(), bowlers.end(), i) != bowlers.end();
    bravo.PlayerList[i].BowlerList.Style = bowls ? "Medium Pace" : "";
  }
}

// The picks plan ahead: with any attack that can cover the overs, no bowler passes his quota
// and none bowls two in a row, over many draws and whatever bowler the player taps.
TEST(BowlerChoice, PicksAlwaysLeaveTheRestOfTheInningsCoverable) {
  struct Case {
    int oversIndex, overs;
    std::vector<int> attack;
    bool playerFields;
  };
  const Case cases[] = {
      {3, 20, {6, 7, 8, 9, 10}, false},       // five bowlers, four overs each: no slack at all
      {3, 20, {5, 6, 7, 8, 9, 10}, false},
      {3, 20, {0, 5, 6, 7, 8, 9, 10}, false},
      {2, 10, {6, 7, 8, 9, 10}, false},
      {3, 20, {6, 7, 8, 9, 10}, true},        // the player taps a random bowler he may choose
      {3, 20, {3, 5, 6, 7, 8, 9, 10}, true},
  };
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE("overs " + std::to_string(c.overs) + " bowlers " + std::to_string(c.attack.size()) +
                   (c.playerFields ? " player fields" : "") + " seed " + std::to_string(seed));
      // When the player fields, my team (Alpha) bowls first.
      SetUpMatch(0, c.oversIndex, !c.playerFields);
      AttackOf(c.playerFields ? 0 : 1, c.attack);
      Harness h(nullptr, seed);
      crease::BowlerChoice& card = h.match.Model().BowlingCard();
      engine::Random taps = engine::Random::Stream(seed, {77});
      std::vector<int> bowlers;
      for (int over = 0; over < c.overs; ++over) {
        if (c.playerFields && over > 0) {
          std::vector<int> may;
          for (int i = 0; i < static_cast<int>(card.BowlersIndexArray.size()); ++i)
            if (card.Choosable(i)) may.push_back(i);
          ASSERT_FALSE(may.empty());
          card.BowlerSelected(may[taps.Range(0, static_cast<int>(may.size()))]);
        }
        EXPECT_FALSE(card.noLegalPick) << "over " << over + 1;
        bowlers.push_back(CONTROLLER::CurrentBowlerIndex);
        for (int ball = 0; ball < 6; ++ball) h.Play(Runs(ball == 2 ? 1 : 0));
      }
      ASSERT_EQ(CONTROLLER::currentInnings, 1);
      std::map<int, int> oversBy;
      for (size_t i = 0; i < bowlers.size(); ++i) {
        ++oversBy[bowlers[i]];
        if (i > 0) EXPECT_NE(bowlers[i], bowlers[i - 1]) << "over " << i + 1;
      }
      for (auto [bowler, overs] : oversBy) EXPECT_LE(overs, c.overs / 5) << "bowler " << bowler;
    }
  }
}

// Two bowlers cannot cover five overs of one each: the card says so rather than hiding it.
TEST(BowlerChoice, TheCardSaysWhenNoBowlerMayBowl) {
  SetUpMatch(0, 1, true);
  AttackOf(1, {6, 7});
  Harness h;
  crease::BowlerChoice& card = h.match.Model().BowlingCard();
  for (int over = 0; over < 2; ++over) {
    EXPECT_FALSE(card.noLegalPick) << "over " << over + 1;
    for (int ball = 0; ball < 6; ++ball) h.Play(Runs(0));
  }
  EXPECT_TRUE(card.noLegalPick);
}

TEST(BowlerChoice, FieldersLeaveOutTheBowlerAndTheKeeper) {
  SetUpMatch(0, 3, true);
  Harness h;
  int bowler = CONTROLLER::CurrentBowlerIndex;
  ASSERT_EQ(CONTROLLER::FielderArray.size(), 9u);
  for (int f : CONTROLLER::FielderArray) {
    EXPECT_NE(f, bowler);
    EXPECT_NE(f, CONTROLLER::wickerKeeperIndex);
  }
  ASSERT_EQ(CONTROLLER::FieldersArray.size(), 11u);
  EXPECT_EQ(CONTROLLER::FieldersArray[0], 4);
  EXPECT_EQ(CONTROLLER::FieldersArray[10], bowler);
}

TEST(BowlerChoice, ThePlayerMayPickOnlyAFreshBowlerWhenHisTeamFields) {
  SetUpMatch(0, 1, false);  // 5 overs, my team bowls first: one over each
  Harness h;
  h.match.autoContinue = false;
  crease::BowlerChoice& card = h.match.Model().BowlingCard();
  for (int ball = 0; ball < 6; ++ball) h.Play(Runs(0));
  // The card proposes the next bowler; the one who just bowled and a spent one are refused.
  int justBowled = card.previousOverBowler;
  EXPECT_FALSE(card.BowlerSelected(justBowled));
  int other = -1;
  for (int i = 0; i < static_cast<int>(card.BowlersIndexArray.size()); ++i) {
    if (i != justBowled && i != card.currentBowler) other = i;
  }
  ASSERT_GE(other, 0);
  EXPECT_TRUE(card.BowlerSelected(other));
  EXPECT_EQ(CONTROLLER::CurrentBowlerIndex, card.BowlersIndexArray[other]);
}

}  // namespace
