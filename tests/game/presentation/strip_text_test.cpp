/*
 * Checks the plain functions that build scoreboard and pause texts, and the toss rules, without
 * any UI. Each test passes teams or numbers straight in and compares the returned text or value,
 * mostly from small case tables that sit on the edges of a rule.
 */
#include <gtest/gtest.h>

#include "game/presentation/strip_text.h"
#include "game/presentation/toss_rules.h"

namespace crease {
namespace {

PlayerInfo Batsman(std::string name, int runs, int balls) {
  PlayerInfo p;
  p.PlayerName = name;
  // The name is copied into PlayerName first and moved here second; the other way round,
  // PlayerName would be read from a moved-from string.
  p.ScoreboardName = std::move(name);
  p.BatsmanList.RunsScored = runs;
  p.BatsmanList.BallsPlayed = balls;
  return p;
}

TEST(StripText, BatsmenLabel) {
  TeamInfo t;
  t.PlayerList = {Batsman("Abcdefghijkl", 23, 17), Batsman("Xy", 0, 0)};
  EXPECT_EQ(BatsmenLabelText(t, 0, 1), "Abcdefghij* 23(17)\t\tXy 0(0)");
  EXPECT_EQ(BatsmenLabelText(t, 1, 0), "Xy* 0(0)\t\tAbcdefghij 23(17)");
  // Index 5 lies outside the two-player list and yields an empty name with 0(0). The -1 case below
  // does the same and still keeps the striker's star.
  EXPECT_EQ(BatsmenLabelText(t, 0, 5), "Abcdefghij* 23(17)\t\t 0(0)");
  EXPECT_EQ(BatsmenLabelText(t, -1, 1), "* 0(0)\t\tXy 0(0)");
}

TEST(StripText, StripAndTabTexts) {
  TeamInfo bat, bowl;
  bat.abbrevation = "HAR";
  bowl.abbrevation = "RIV";
  bat.PlayerList = {Batsman("Pat Quill", 0, 0)};
  bowl.PlayerList = {Batsman("Sam Reed", 0, 0)};
  EXPECT_EQ(BowlerToBatsmanText(bowl, 0, bat, 0), "Sam Reed to Pat Quill");
  EXPECT_EQ(TeamsText(bat, bowl), "HAR Vs RIV");
  struct NeedCase { int required, overs, balls; const char* want; };
  // Balls left are overs * 6 less the balls bowled: 5 * 6 - 12 = 18, and 20 * 6 - 119 = 1. The
  // word "balls" stays plural even for one.
  for (const NeedCase& c : {NeedCase{31, 5, 12, "Need 31 from 18 balls"},
                            NeedCase{1, 20, 119, "Need 1 from 1 balls"},
                            NeedCase{145, 20, 0, "Need 145 from 120 balls"}})
    EXPECT_EQ(NeedText(c.required, c.overs, c.balls), c.want);
  EXPECT_EQ(ChaseTabText(40, 9, 2, 5), "Required 31 runs from 7 balls.");
}

TEST(StripText, SuperOverTasks) {
  struct Case { int level; const char* want; };
  // Levels 18 and -3 fall outside the list of tasks and give an empty text.
  for (const Case& c : {Case{0, "Hit 10 runs"}, Case{1, "Hit 10 runs"}, Case{7, "Hit 3 sixes"},
                        Case{10, "Hit 25 runs"}, Case{17, "Hit 6 sixes"}, Case{18, ""},
                        Case{-3, ""}})
    EXPECT_EQ(LevelDescription(c.level), c.want) << c.level;
}

TEST(StripText, PauseLines) {
  TeamInfo t;
  t.abbrevation = "abc";
  t.currentMatchScores = 120;
  t.currentMatchBalls = 102;
  EXPECT_EQ(PauseScoreLine(t, "120/3", "17.0(20)"), "ABC 120/3 IN 17.0(20) OVERS");
  // 145 - 120 = 25 runs and 20 * 6 - 102 = 18 balls. The two spaces after the runs are part of the
  // expected text.
  EXPECT_EQ(PauseNeedLine(t, 145, 20), "ABC NEED 25  FROM 18 BALLS");
}

TEST(TossRules, CoinComputerChoiceAndOversKey) {
  struct Coin { int draw; const char* want; };
  // The border lies between 50 and 51, so heads covers 51 of the draws 0 to 99 and tails 49.
  for (const Coin& c : {Coin{0, "heads"}, Coin{50, "heads"}, Coin{51, "tail"}, Coin{99, "tail"}})
    EXPECT_EQ(TossOutcome(c.draw), c.want) << c.draw;
  struct Choice { int draw, meFirstBatting; };
  // The result is told from the user's side: 0 means the computer bats first, 1 that it bowls and
  // the user bats.
  for (const Choice& c : {Choice{0, 0}, Choice{1, 0}, Choice{2, 1}, Choice{3, 1}})
    EXPECT_EQ(ComputerTossDecision(c.draw), c.meFirstBatting) << c.draw;
  EXPECT_EQ(LostTossText("Rivertown", 0), "Rivertown HAVE WON THE TOSS, AND ELECTED TO BAT FIRST.");
  EXPECT_EQ(LostTossText("Rivertown", 1), "Rivertown HAVE WON THE TOSS, AND ELECTED TO BOWL FIRST.");
  struct Key { int mode; const char* type; std::optional<std::string> want; };
  // Mode 2 builds the key from the tournament type, with "PAK" respelled as "Pak", and has no key
  // when the type is empty. Mode 3 ignores the type. Modes without a key return nullopt.
  for (const Key& k : {Key{0, "", "QPOvers"}, Key{1, "", "T20Overs"}, Key{2, "Zenith", "ZenithOvers"},
                       Key{2, "PAK", "PakOvers"}, Key{2, "", std::nullopt}, Key{3, "PAK", "WCOvers"},
                       Key{4, "", std::nullopt}, Key{-1, "", std::nullopt}})
    EXPECT_EQ(TossOversKey(k.mode, k.type), k.want) << k.mode << k.type;
}

}  // namespace
}  // namespace crease
