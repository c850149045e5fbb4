/*
 * Checks the strings that score cards are built from, first the small formatters for rates, overs,
 * names and bowling kinds, then the functions that turn a whole TeamInfo into batting, bowling and
 * fall-of-wicket lines. The formatters run over tables of input and expected text. The card tests
 * fill in only the fields they need and leave the rest at their defaults, which also shows how
 * players who have not batted or bowled appear. No test uses a screen or global state, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include "game/presentation/card_text.h"
#include "game/presentation/text_utils.h"

namespace crease {
namespace {

// The rate is runs * 100 / balls with the fraction cut off, not rounded: 2 off 3 is 66.67 and
// shows "66". With no balls faced the result is "0", whatever the runs.
TEST(CardText, StrikeRate) {
  struct Case { int runs, balls; const char* want; };
  for (const Case& c : {Case{7, 9, "77"}, Case{0, 0, "0"}, Case{12, 0, "0"}, Case{0, 5, "0"},
                        Case{29, 100, "29"}, Case{1, 3, "33"}, Case{50, 25, "200"},
                        Case{6, 1, "600"}, Case{2, 3, "66"}})
    EXPECT_EQ(GetStrikeRate(c.runs, c.balls), c.want) << c.runs << " off " << c.balls;
}

// The rate is runs * 6 / balls, to two decimals. The ties used here, such as 6 / 48 = 0.125, are
// exact in binary, so they really test the rounding. Dropping zeros must stop at the decimal
// point: 40 off 24 stays "10". No balls bowled gives "0.0", while no runs off 12 balls gives "0".
TEST(CardText, EconomyRoundsHalfToEvenAndDropsTrailingZeros) {
  struct Case { int runs, balls; const char* want; };
  for (const Case& c : {Case{25, 18, "8.33"}, Case{0, 0, "0.0"}, Case{10, 0, "0.0"},
                        Case{6, 6, "6"}, Case{0, 12, "0"}, Case{17, 12, "8.5"},
                        Case{1, 16, "0.38"},   // 0.375 -> 0.38 (7 is odd, half goes up)
                        Case{1, 48, "0.12"},   // 0.125 -> 0.12 (2 is even, half stays)
                        Case{3, 48, "0.38"},   // 0.375
                        Case{5, 48, "0.62"},   // 0.625 -> 0.62
                        Case{31, 23, "8.09"}, Case{40, 24, "10"}, Case{41, 7, "35.14"}})
    EXPECT_EQ(GetEconRate(c.runs, c.balls), c.want) << c.runs << " in " << c.balls;
}

// For medium pace only a capital "L" means left; an empty hand or a small "l" falls back to right.
// An unknown or empty code gives an empty label.
TEST(CardText, BowlerKindLabels) {
  struct Case { const char* code; const char* hand; const char* want; };
  for (const Case& c :
       {Case{"0", "R", "RIGHT ARM FAST"}, Case{"0", "L", "LEFT ARM FAST"},
        Case{"1", "R", "RIGHT OFF SPIN"}, Case{"1", "L", "LEFT OFF SPIN"},
        Case{"2", "R", "RIGHT LEG SPIN"}, Case{"2", "L", "LEFT LEG SPIN"},
        Case{"3", "", "RIGHT ARM MEDIUM"}, Case{"3", "L", "LEFT ARM MEDIUM"},
        Case{"3", "l", "RIGHT ARM MEDIUM"}, Case{"4", "R", ""}, Case{"", "L", ""}})
    EXPECT_EQ(GetBowlerType(c.code, c.hand), c.want) << c.code << "/" << c.hand;
}

// Overs are whole sixes, a dot, then the balls left over: 23 is 3 * 6 + 5. FirstChars counts
// characters, not bytes: the accented letter takes two bytes, so three characters here are four
// bytes.
TEST(CardText, OversAndUtf8Cuts) {
  EXPECT_EQ(OversText(23), "3.5");
  EXPECT_EQ(OversText(0), "0.0");
  EXPECT_EQ(OversText(120), "20.0");
  EXPECT_EQ(FirstChars("Abcdefghijkl", 10), "Abcdefghij");
  EXPECT_EQ(FirstChars("Zo\xC3\xAB Quay", 3), "Zo\xC3\xAB");  // the accented letter is kept whole
  EXPECT_EQ(FirstChars("ab", 10), "ab");
  EXPECT_EQ(UpperCase("ct off b A Bravo"), "CT OFF B A BRAVO");
}

// The name is copied first and moved second; the other way round, the copy would be taken from a
// moved-from string.
PlayerInfo Player(std::string shortName) {
  PlayerInfo p;
  p.PlayerName = shortName;
  p.ScoreboardName = std::move(shortName);
  return p;
}

TEST(CardText, BattingLinesShowStatusAndStrikeRate) {
  TeamInfo team;
  team.PlayerList = {Player("A Bravo"), Player("C Delta"), Player("E Fox")};
  // The two numbers after the status are runs and balls: 7 off 9 gives the strike rate of 77
  // below.
  team.PlayerList[0].BatsmanList = {"R", "", 0, 0, "ct off b X Ray", 7, 9, 1, 0, 12};
  team.PlayerList[1].BatsmanList = {"L", "", 0, 0, "not out", 0, 0, 0, 0, 0};
  // These totals are deliberately not the sum of the players above, so the card must take them
  // from the team's own fields.
  team.currentMatchScores = 31;
  team.currentMatchWickets = 1;
  team.currentMatchExtras = 4;
  team.currentMatchBalls = 23;

  const auto lines = BattingCardLines(team);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].name, "A BRAVO");
  EXPECT_EQ(lines[0].status, "CT OFF B X RAY");
  EXPECT_EQ(lines[0].strikeRate, "77");
  EXPECT_FALSE(lines[0].atCrease);
  EXPECT_EQ(lines[1].status, "NOT OUT");
  EXPECT_EQ(lines[1].strikeRate, "0");
  // Being at the crease follows from the "not out" status, so a player with an empty status is not
  // there either.
  EXPECT_TRUE(lines[1].atCrease);
  EXPECT_EQ(lines[2].status, "");  // has not batted
  EXPECT_FALSE(lines[2].atCrease);

  const CardTotals totals = MakeCardTotals(team);
  EXPECT_EQ(totals.score, "31/1");
  EXPECT_EQ(totals.extras, "EXTRAS 4");
  EXPECT_EQ(totals.overs, "OVERS 3.5");
}

// The lines come in the order of the index list, here 2 before 1, and not in squad order.
TEST(CardText, BowlingLinesFollowTheListAndShowNothingBowledAsZero) {
  TeamInfo team;
  team.PlayerList = {Player("G Hill"), Player("I Jay"), Player("K Lee")};
  team.PlayerList[1].BowlerList.BowlingHand = "L";
  team.PlayerList[1].BowlerList.bowlingRank = "1";
  team.PlayerList[1].BowlerList.Style = "Left-arm off break";
  team.PlayerList[1].BowlerList.BallsBowled = 18;
  team.PlayerList[1].BowlerList.RunsGiven = 25;
  team.PlayerList[1].BowlerList.Maiden = 1;
  team.PlayerList[1].BowlerList.Wicket = 2;
  team.PlayerList[2].BowlerList.bowlingRank = "0";
  team.PlayerList[2].BowlerList.Style = "Right-arm fast";

  // Player 0 has no bowling fields set and is left out, while player 2 is listed although he has
  // not bowled a ball.
  EXPECT_EQ(PlayersWhoBowl(team), (std::vector<int>{1, 2}));
  const auto lines = BowlingCardLines(team, {2, 1, 7});
  ASSERT_EQ(lines.size(), 2u);  // the index outside the squad is skipped
  EXPECT_EQ(lines[0].name, "K LEE");
  EXPECT_EQ(lines[0].kind, "RIGHT ARM FAST");
  // A bowler without a ball shows "0", unlike OversText, which gives "0.0" for no balls; 18 balls
  // do show as "3.0".
  EXPECT_EQ(lines[0].overs, "0");
  EXPECT_EQ(lines[0].economy, "0.0");
  EXPECT_EQ(lines[1].kind, "LEFT OFF SPIN");
  EXPECT_EQ(lines[1].overs, "3.0");
  EXPECT_EQ(lines[1].maidens, 1);
  EXPECT_EQ(lines[1].runs, 25);
  EXPECT_EQ(lines[1].wickets, 2);
  EXPECT_EQ(lines[1].economy, "8.33");
}

// Wickets are sorted by the score at which they fell and numbered afterwards, so the second player
// in the squad becomes wicket 1. The not-out batsman and the one who never batted are left out.
TEST(CardText, FallOfWicketsInScoreOrder) {
  TeamInfo team;
  team.PlayerList = {Player("A One"), Player("B Two"), Player("C Three"), Player("D Four")};
  team.PlayerList[0].BatsmanList.Status = "b X";
  team.PlayerList[0].BatsmanList.FOW = 40;
  team.PlayerList[1].BatsmanList.Status = "run out";
  team.PlayerList[1].BatsmanList.FOW = 12;
  team.PlayerList[2].BatsmanList.Status = "not out";
  EXPECT_EQ(FallOfWickets(team), (std::vector<std::string>{"1-12 (B TWO)", "2-40 (A ONE)"}));
}

}  // namespace
}  // namespace crease
