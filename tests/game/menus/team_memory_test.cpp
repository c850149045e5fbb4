/*
 * Tests the team choice as plain functions, with no screen or store involved. Arrow functions take
 * a TeamPair and the number of teams and return the moved pair. Remembered teams pass through
 * separate steps: ApplyTeamPairText reads the stored text, KeepTeamsInList replaces indices
 * outside the list, and SeparateQuickPlayTeams or SettleChallengeTeams parts two equal ones. The
 * range step leaves {5, 5} alone, so it cannot stand in for the separating step. The last test
 * covers the store keys for each mode and edition.
 */
#include "game/menus/team_memory.h"

#include <gtest/gtest.h>

namespace crease {
namespace {

TEST(TeamArrows, StepOverTheOtherSideAndWrap) {
  enum Arrow { MyLeft, MyRight, OppLeft, OppRight };
  struct Case {
    // Decides whether the player's arrows step over the opponent. Right from {3, 4} gives 5 in
    // mode 0, but 4 in mode 2, where both indices may be equal.
    int mode;
    Arrow arrow;
    TeamPair before;
    // Indices run from 0 to n - 1. With n = 2 the opponent's arrow goes from 0 to 1, meets the
    // player there, steps on and wraps back to 0.
    int n;
    TeamPair after;
  };
  const Case cases[] = {
      {0, MyRight, {15, 0}, 16, {1, 0}},   // wraps to 0, meets the opponent, moves on
      {0, MyRight, {3, 4}, 16, {5, 4}},
      {0, MyLeft, {5, 4}, 16, {3, 4}},
      {0, MyLeft, {0, 15}, 16, {14, 15}},  // wraps to the last team, which is the opponent's
      {0, MyLeft, {1, 0}, 16, {15, 0}},
      {4, MyLeft, {0, 3}, 16, {15, 3}},
      {1, MyLeft, {0, 15}, 16, {15, 15}},  // no opponent on the screen: nothing to step over
      {1, MyRight, {4, 5}, 5, {0, 5}},
      {2, MyRight, {3, 4}, 5, {4, 4}},
      {1, OppLeft, {3, 4}, 16, {3, 2}},    // the opponent's arrows step over in every mode
      {0, OppLeft, {15, 0}, 16, {15, 14}},
      {0, OppRight, {0, 15}, 16, {0, 1}},
      {5, OppRight, {2, 1}, 16, {2, 3}},
      {0, OppRight, {1, 0}, 2, {1, 0}},    // two teams: the opponent stays where it must
  };
  for (const Case& c : cases) {
    // Only the player's arrows take the mode. In rows for the opponent's arrows it merely labels a
    // failure.
    TeamPair got = c.arrow == MyLeft    ? MyTeamLeft(c.mode, c.before, c.n)
                   : c.arrow == MyRight ? MyTeamRight(c.mode, c.before, c.n)
                   : c.arrow == OppLeft ? OppTeamLeft(c.before, c.n)
                                        : OppTeamRight(c.before, c.n);
    EXPECT_EQ(got, c.after) << "mode " << c.mode << " arrow " << c.arrow << " from "
                            << c.before.my << "|" << c.before.opp;
  }
}

TEST(TeamArrows, TwoSidesNeverMeetOnAWholeLap) {
  // Only the modes that keep the two sides apart; in modes 1 and 2 the player may land on the
  // opponent's index.
  for (int mode : {0, 4, 5}) {
    TeamPair pair{7, 8};
    for (int step = 0; step < 40; ++step) {
      pair = step % 4 == 0 ? MyTeamLeft(mode, pair, 16)
             : step % 4 == 1 ? OppTeamRight(pair, 16)
             : step % 4 == 2 ? MyTeamRight(mode, pair, 16)
                             : OppTeamLeft(pair, 16);
      // Stops at the first bad pair, since each step starts from the result of the one before.
      ASSERT_NE(pair.my, pair.opp) << "mode " << mode << " step " << step;
      ASSERT_TRUE(pair.my >= 0 && pair.my < 16 && pair.opp >= 0 && pair.opp < 16);
    }
  }
}

TEST(RememberedTeams, SameTeamTwiceIsSeparated) {
  // The player's team stays and the opponent gives way, to the index below: {3, 3} becomes {3, 2}.
  // Below 0 there is none, so {0, 0} becomes {0, 1}. Pairs that already differ come back
  // unchanged.
  EXPECT_EQ(SeparateQuickPlayTeams({3, 3}, 16), (TeamPair{3, 2}));
  EXPECT_EQ(SeparateQuickPlayTeams({0, 0}, 16), (TeamPair{0, 1}));
  EXPECT_EQ(SeparateQuickPlayTeams({3, 9}, 16), (TeamPair{3, 9}));
  EXPECT_EQ(SettleChallengeTeams({5, 5}, 16), (TeamPair{5, 4}));
  EXPECT_EQ(SettleChallengeTeams({2, 9}, 16), (TeamPair{2, 9}));
}

TEST(RememberedTeams, DamagedTextIsReadAsFarAsItGoes) {
  struct Case {
    const char* text;
    TeamPair after;
    bool whole;
  };
  const Case cases[] = {
      {"4|9", {4, 9}, true},   {" 4 | 9 ", {4, 9}, true}, {"4", {4, 1}, false},
      {"x|9", {0, 9}, false},  {"4|", {4, 1}, false},     {"", {0, 1}, false},
      {"4|9|2", {4, 9}, false}, {"99999999999|3", {0, 3}, false},
  };
  for (const Case& c : cases) {
    // A field that cannot be read keeps its value from here, so "x|9" ends as {0, 9} and "4|" as
    // {4, 1}.
    TeamPair pair{0, 1};
    // True only for exactly two readable numbers, with blanks allowed around them. "4|9|2" sets
    // both teams but still returns false, and 99999999999 does not fit an int, so that field stays
    // 0 while the 3 after it is read.
    EXPECT_EQ(ApplyTeamPairText(c.text, pair), c.whole) << c.text;
    EXPECT_EQ(pair, c.after) << c.text;
  }
  EXPECT_EQ(TeamPairText({12, 3}), "12|3");
}

TEST(RememberedTeams, IndicesOutsideTheListAreReplaced) {
  struct Case {
    TeamPair before;
    // When false, the opponent is not looked at: {-1, 99} becomes {0, 99}.
    bool withOpponent;
    TeamPair after;
    bool changed;
  };
  const Case cases[] = {
      {{40, 3}, true, {0, 3}, true},  {{3, -2}, true, {3, 0}, true},
      {{0, 16}, true, {0, 1}, true},  {{5, 5}, true, {5, 5}, false},
      {{-1, 99}, false, {0, 99}, true}, {{15, 0}, true, {15, 0}, false},
  };
  for (const Case& c : cases) {
    TeamPair pair = c.before;
    // With 16 teams the last valid index is 15. A bad index becomes the first one the other side
    // does not hold: {3, -2} gives {3, 0}, but {0, 16} gives {0, 1} because 0 is taken.
    EXPECT_EQ(KeepTeamsInList(pair, 16, c.withOpponent), c.changed);
    EXPECT_EQ(pair, c.after) << c.before.my << "|" << c.before.opp;
  }
}

TEST(MenuKeys, ByModeAndEdition) {
  struct Case {
    int mode;
    const char* edition;
    const char* difficulty;
    const char* teams;
    const char* selected;
  };
  const Case cases[] = {
      {0, "", "exdiff", "ETM", ""},
      {1, "", "tourdiff", "TTM", "T20TeamsSelected"},
      {2, "Zenith", "zenithdiff", "zenithindiamti", "ZenithTeamsSelected"},
      {2, "PAK", "pakdiff", "pakmti", "PakTeamsSelected"},
      {2, "zenith", "", "", ""},  // editions match exactly
      {3, "worldcup", "wcdiff", "wmti", "WCTeamsSelected"},
      {4, "superover", "", "somti", ""},
      {5, "superchase", "", "scmti", ""},
      {6, "", "", "", ""},
  };
  for (const Case& c : cases) {
    // The key functions return an optional, and value_or lets the table write a missing key as
    // empty text.
    EXPECT_EQ(DifficultyKey(c.mode, c.edition).value_or(""), c.difficulty) << c.mode << c.edition;
    EXPECT_EQ(RememberedTeamsKey(c.mode, c.edition).value_or(""), c.teams) << c.mode << c.edition;
    EXPECT_EQ(TeamsSelectedKey(c.mode, c.edition).value_or(""), c.selected) << c.mode << c.edition;
  }
}

}  // namespace
}  // namespace crease
