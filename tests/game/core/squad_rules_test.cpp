/*
 * Checks squad validation, bowling order, bowling kinds and player names on plain values, without
 * a page or menu. ValidTeam builds a squad that passes, and the validation cases change a fresh
 * pair of them and expect a failure id, with 0 for a pass; SquadFailureMessage turns an id into
 * the text shown to the player. The remaining tests check what is stored once a squad, kind or
 * name has been accepted.
 */
#include "game/core/squad_rules.h"

#include <gtest/gtest.h>

#include <functional>

namespace crease {
namespace {

// Eleven players: captain 0, keeper 1, bowlers 6 to 10 (five), plus a twelfth who bowls.
TeamInfo ValidTeam() {
  TeamInfo team;
  for (int i = 0; i < 12; ++i) {
    PlayerInfo p;
    p.PlayerName = "P" + std::to_string(i);
    // Index 11 bowls too but lies outside the listed eleven. If it were counted, the four-bowler
    // case would reach five and wrongly pass.
    if (i >= 6) p.BowlerList.bowlingRank = "0";
    team.PlayerList.push_back(p);
  }
  team.PlayerList[0].isCaptain = true;
  team.PlayerList[1].isKeeper = true;
  return team;
}

// The ids rise in the order of checking: captains of both sides (1 to 4), then keepers (5 to 8),
// then bowler counts (9 and 10). A squad that breaks two rules reports the lower id, as in the
// case without captain and keeper, which gives 2.
TEST(SquadChecks, FirstFailureInOrder) {
  using Edit = std::function<void(TeamInfo& mine, TeamInfo& opp)>;
  struct Case {
    const char* what;
    Edit edit;
    bool withOpponent;
    int id;
  };
  const Case cases[] = {
      {"both pass", [](TeamInfo&, TeamInfo&) {}, true, 0},
      {"two captains", [](TeamInfo& m, TeamInfo&) { m.PlayerList[5].isCaptain = true; }, true, 1},
      {"no captain", [](TeamInfo& m, TeamInfo&) { m.PlayerList[0].isCaptain = false; }, true, 2},
      {"opponent two captains", [](TeamInfo&, TeamInfo& o) { o.PlayerList[3].isCaptain = true; }, true, 3},
      {"opponent no captain", [](TeamInfo&, TeamInfo& o) { o.PlayerList[0].isCaptain = false; }, true, 4},
      {"two keepers", [](TeamInfo& m, TeamInfo&) { m.PlayerList[2].isKeeper = true; }, true, 5},
      {"no keeper", [](TeamInfo& m, TeamInfo&) { m.PlayerList[1].isKeeper = false; }, true, 6},
      {"opponent two keepers", [](TeamInfo&, TeamInfo& o) { o.PlayerList[2].isKeeper = true; }, true, 7},
      {"opponent no keeper", [](TeamInfo&, TeamInfo& o) { o.PlayerList[1].isKeeper = false; }, true, 8},
      {"four bowlers", [](TeamInfo& m, TeamInfo&) { m.PlayerList[6].BowlerList.bowlingRank.clear(); }, true, 9},
      {"eight bowlers", [](TeamInfo& m, TeamInfo&) {
         // Adds rows 3, 4 and 5 to the five existing bowlers, giving eight, one above the limit.
         for (int i = 3; i < 6; ++i) m.PlayerList[i].BowlerList.bowlingRank = "1";
       }, true, 9},
      {"seven bowlers", [](TeamInfo& m, TeamInfo&) {
         // Adds two bowlers to the five, giving seven, the highest count that still passes.
         for (int i = 4; i < 6; ++i) m.PlayerList[i].BowlerList.bowlingRank = "1";
       }, true, 0},
      {"opponent four bowlers", [](TeamInfo&, TeamInfo& o) { o.PlayerList[10].BowlerList.bowlingRank.clear(); }, true, 10},
      {"captain among the rows is checked before the keeper",
       [](TeamInfo& m, TeamInfo&) { m.PlayerList[0].isCaptain = false; m.PlayerList[1].isKeeper = false; }, true, 2},
      {"a twelfth player is not listed", [](TeamInfo& m, TeamInfo&) { m.PlayerList[11].isCaptain = true; }, true, 0},
      {"opponent not checked", [](TeamInfo&, TeamInfo& o) { o.PlayerList[0].isCaptain = false; }, false, 0},
  };
  for (const Case& c : cases) {
    TeamInfo mine = ValidTeam(), opp = ValidTeam();
    c.edit(mine, opp);
    // A null opponent means that side is not checked, which is how the last case passes with no
    // opposing captain.
    EXPECT_EQ(SquadFailure(mine, c.withOpponent ? &opp : nullptr), c.id) << c.what;
  }
  EXPECT_EQ(SquadFailureMessage(9), "There should be a minimum 5 and maximum 7 bowlers in your team");
  EXPECT_EQ(SquadFailureMessage(4), "Please choose your opponent team's captain");
  // An id beyond the last rule gives an empty text.
  EXPECT_EQ(SquadFailureMessage(11), "");
}

// Moves the captain from 0 to 4 and the keeper from 1 to 9, takes the new keeper out of the
// bowling and adds player 2. The indices and the order must follow these marks.
TEST(SquadChecks, PassingSquadTakesItsOrderFromTheMarks) {
  TeamInfo team = ValidTeam();
  team.PlayerList[0].isCaptain = false;
  team.PlayerList[4].isCaptain = true;
  team.PlayerList[1].isKeeper = false;
  team.PlayerList[9].isKeeper = true;
  team.PlayerList[9].BowlerList.bowlingRank.clear();
  team.PlayerList[2].BowlerList.bowlingRank = "3";
  ApplySquadOrder(team);
  EXPECT_EQ(team.CaptainIndex, 4);
  EXPECT_EQ(team.KeeperIndex, 9);
  // The bowlers are now 2, 6, 7, 8 and 10, numbered 1 to 5 in list order; a player who does not
  // bowl gets 0.
  const int expected[] = {0, 0, 1, 0, 0, 0, 2, 3, 4, 0, 5};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(team.PlayerList[i].BowlerList.bowlingOrder, expected[i]) << i;
}

// Kinds 2 and 3 are stored as codes "2" and "1", so kind and code must be converted and not
// compared. The hand changes the style text except for kind 4.
TEST(BowlingKinds, WhatEachKindStores) {
  struct Case {
    int kind;
    const char* hand;
    const char* storedHand;
    const char* style;
    const char* code;
  };
  const Case cases[] = {
      {1, "R", "R", "Right Arm Medium Fast", "0"}, {1, "L", "L", "Left Arm Medium Fast", "0"},
      {2, "R", "R", "Legbreak googly", "2"},       {2, "L", "L", "Slow left-arm orthodox", "2"},
      {3, "R", "R", "Right Arm offbreak", "1"},    {3, "L", "L", "Left Arm offbreak", "1"},
      {4, "R", "R", "Medium Pace", "3"},           {4, "L", "L", "Medium Pace", "3"},
      {0, "R", "", "", ""},
  };
  for (const Case& c : cases) {
    BowlerInfo line;
    // Leftover values in all three fields show that each is overwritten, and that kind 0 empties
    // them.
    line.BowlingHand = "X";
    line.Style = "old";
    line.bowlingRank = "9";
    ApplyBowlingKind(line, c.kind, c.hand);
    EXPECT_EQ(line.BowlingHand, c.storedHand) << c.kind << c.hand;
    EXPECT_EQ(line.Style, c.style) << c.kind << c.hand;
    EXPECT_EQ(line.bowlingRank, c.code) << c.kind << c.hand;
    // The toggle that shows the stored code is the kind that stored it, and hands over
    // one more than the code.
    EXPECT_EQ(BowlingKindOfCode(line.bowlingRank), c.kind);
    // Kind 0 stores no code, so there is nothing to compare. For kind 3 the toggle hands over 2,
    // and 2 - 1 gives the stored "1".
    if (c.kind > 0) {
      EXPECT_EQ(std::to_string(BowlingKindToggleValue(c.kind) - 1), c.code);
    }
  }
}

TEST(PlayerNames, RulesOfTheEditor) {
  struct Case {
    const char* typed;
    const char* problem;  // empty: accepted
    const char* stored;
  };
  // Letters outside ASCII, digits, hyphens and spaces are accepted. Quotes, angle brackets, tabs
  // and incomplete UTF-8 are refused.
  const Case cases[] = {
      {"Arlo Penwick", "", "Arlo Penwick"},
      {"  ab-cd", "", "ab-cd"},
      {"Zoë 7", "", "Zoë 7"},
      {"   ", "Please enter player name.", ""},
      {"", "Please enter player name.", ""},
      {"O'Dell", "Special characters are not allowed.", ""},
      {"a\"b", "Special characters are not allowed.", ""},
      {"x<y", "Special characters are not allowed.", ""},
      {"tab\there", "Special characters are not allowed.", ""},
      {"\xC3", "Special characters are not allowed.", ""},  // a cut-off letter
      {"a\xE2\x80\x99s", "Special characters are not allowed.", ""},  // typographic apostrophe
  };
  for (const Case& c : cases) {
    auto problem = PlayerNameProblem(c.typed);
    EXPECT_EQ(problem.value_or(""), c.problem) << c.typed;
    // The stored form is checked just for accepted names; it loses its leading spaces.
    if (!problem) {
      EXPECT_EQ(StoredPlayerName(c.typed), c.stored);
    }
  }
}

// A name of more than 12 characters is cut to 10, not to 12. The accented case has 13 characters,
// and its first letter takes two bytes, so a cut by bytes would come out one letter short.
TEST(PlayerNames, LongNamesAreCutForTheList) {
  EXPECT_EQ(ListedPlayerName("Abcdefghijklmn"), "Abcdefghij");  // 14 characters
  EXPECT_EQ(ListedPlayerName("Abcdefghijkl"), "Abcdefghijkl");  // 12 stay
  EXPECT_EQ(ListedPlayerName("Ébcdefghijklm"), "Ébcdefghij");  // characters, not bytes
}

}  // namespace
}  // namespace crease
