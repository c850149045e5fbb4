// One reported ball as the scorer writes it down and as the commentary says it: the runs off
// the bat, each kind of extra, and the no-ball that was also wide.
#include <gtest/gtest.h>

#include "game/core/controller.h"
#include "game/match/match_test_support.h"
#include "game/sim/sim_delivery.h"

namespace {

using crease::BallReport;
using crease::CONTROLLER;

// Fills the fields in the order the tables below pass them. The extras arrive as one number with
// no kind attached, so RecordDelivery has to split them using the flags given beside the report.
// The bowler is fixed at 7, which is why the commentary expected below starts with "Bravo
// player7".
BallReport Report(int valid, int count, int runs, int extra, bool boundary = false) {
  BallReport r;
  r.validBall = valid;
  r.canCountBall = count;
  r.runsScored = runs;
  r.extraRun = extra;
  r.isBoundary = boundary;
  r.bowlerID = 7;
  return r;
}

TEST(SimDelivery, EachKindOfBallIsScoredAndSpokenAsItWas) {
  struct Case {
    const char* name;
    BallReport report;
    // What the report alone cannot tell: a report of (1, 1, 0, 2) is two byes with pads false and
    // two leg byes with pads true.
    bool overstep, wide, pads;
    // The expected split. For "no-ball and two byes" the 3 extras become 1 no-ball and 2 byes.
    int runs, wides, noballs, byes, legbyes, boundary;
    const char* said;
  };
  const Case cases[] = {
      {"single", Report(1, 1, 1, 0), false, false, false, 1, 0, 0, 0, 0, 0, "1 run"},
      {"four", Report(1, 1, 4, 0, true), false, false, false, 4, 0, 0, 0, 0, 4, "FOUR"},
      {"wide", Report(0, 0, 0, 1), false, true, false, 0, 1, 0, 0, 0, 0, "wide"},
      {"wide and a run", Report(0, 0, 0, 2), false, true, false, 0, 2, 0, 0, 0, 0, "2 wides"},
      // Over-stepped and wide: a no-ball, its one run the penalty and none run.
      {"no-ball that was wide", Report(0, 1, 0, 1), true, true, false, 0, 0, 1, 0, 0, 0, "no-ball, no run"},
      {"no-ball run off the bat", Report(0, 1, 1, 1), true, false, false, 1, 0, 1, 0, 0, 0, "no-ball, 1 run"},
      {"no-ball and two byes", Report(0, 1, 0, 3), true, false, false, 0, 0, 1, 2, 0, 0, "no-ball, 2 byes"},
      {"a bye", Report(1, 1, 0, 1), false, false, false, 0, 0, 0, 1, 0, 0, "1 bye"},
      {"leg byes off the pads", Report(1, 1, 0, 2), false, false, true, 0, 0, 0, 0, 2, 0, "2 leg byes"},
      {"four byes", Report(1, 1, 0, 4), false, false, false, 0, 0, 0, 4, 0, 0, "4 byes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The match is set up again for each case, before the indices and the ball count that the case
    // relies on are written.
    matchtest::SetUpMatch(0, 3, true);
    CONTROLLER::BattingTeamIndex = 0;
    CONTROLLER::BowlingTeamIndex = 1;
    // 87 is 14 * 6 + 3, so this delivery is the fourth ball of over 14. Wides and no-balls get the
    // same 14.4, as the number is that of the ball being bowled.
    CONTROLLER::TeamList[0].currentMatchBalls = 87;  // 14.3 bowled
    const crease::FullNames names = crease::CaptureNames();
    const crease::SimDelivery d = crease::RecordDelivery(names, c.report, c.overstep, c.wide, false, c.pads);
    EXPECT_EQ(d.over, 14);
    EXPECT_EQ(d.ball, 4);
    EXPECT_EQ(d.runs, c.runs);
    EXPECT_EQ(d.wides, c.wides);
    EXPECT_EQ(d.noballs, c.noballs);
    EXPECT_EQ(d.byes, c.byes);
    EXPECT_EQ(d.legbyes, c.legbyes);
    EXPECT_EQ(d.boundary, c.boundary);
    // Whatever the split, no run may be lost or counted twice: a no-ball with two byes gives 1 + 2
    // = 3, the report's 0 + 3.
    EXPECT_EQ(d.Total(), c.report.runsScored + c.report.extraRun);
    EXPECT_EQ(crease::CommentaryFor(d), "14.4 Bravo player7 to Alpha player0: " + std::string(c.said));
  }
}

TEST(SimDelivery, AWicketNamesItsFielderAndThePlayerOut) {
  matchtest::SetUpMatch(0, 3, true);
  CONTROLLER::BattingTeamIndex = 0;
  CONTROLLER::BowlingTeamIndex = 1;
  // A catcher is given as a position in this array, not as a player number: catcherID 2 finds
  // player 1. Position 0 holds the keeper, here player 4.
  CONTROLLER::FieldersArray = {4, 0, 1, 2, 3, 5, 6, 8, 9, 10, 7};
  const crease::FullNames names = crease::CaptureNames();
  BallReport caught = Report(1, 1, 0, 0);
  caught.isWicket = 1;
  caught.wicketType = 3;
  caught.catcherID = 2;
  crease::SimDelivery d = crease::RecordDelivery(names, caught, false, false, false, false);
  EXPECT_EQ(d.wicket, "caught");
  EXPECT_EQ(d.fielder, "Bravo player1");
  EXPECT_EQ(d.playerOut, "Alpha player0");
  // The copy keeps catcherID 2, so the keeper named below shows that a stumping ignores that
  // field.
  BallReport stumped = caught;
  stumped.wicketType = 6;
  d = crease::RecordDelivery(names, stumped, false, false, false, false);
  EXPECT_EQ(d.wicket, "stumped");
  EXPECT_EQ(d.fielder, "Bravo player4");  // the keeper
  BallReport runOut = Report(1, 1, 1, 0);
  runOut.isWicket = 1;
  runOut.wicketType = 4;
  // Picks the partner, player 1, as the one out; the catch above left this field alone and player
  // 0 was out.
  runOut.batsmanOut = 1;
  d = crease::RecordDelivery(names, runOut, false, false, false, false);
  EXPECT_EQ(d.wicket, "run out");
  EXPECT_EQ(d.playerOut, "Alpha player1");
  // Compares only the text after the first ": ". The run completed before the run-out is not
  // spoken.
  EXPECT_EQ(crease::CommentaryFor(d).substr(crease::CommentaryFor(d).find(": ") + 2), "OUT, run out (Alpha player1)");
}

// The stored lines a resumed match reads back: the same delivery, or nothing for a damaged one.
TEST(SimDelivery, StoredLinesReadBackOrAreRefused) {
  crease::SimDelivery d;
  d.innings = 1;
  d.over = 19;
  d.ball = 6;
  d.runs = 2;
  d.legbyes = 1;
  d.bowler = "A Bowler";
  // The tab inside the name would split the field in a tab-separated line, so it must come back as
  // a space.
  d.batsman = "B Bat\tsman";
  d.wicket = "run out";
  d.fielder = "C Keeper";
  d.playerOut = "D Partner";
  const std::string line = crease::DeliveryLine(d);
  const auto back = crease::DeliveryFromLine(line);
  ASSERT_TRUE(back.has_value());
  // Writing the parsed delivery out again compares every stored field at once, including those
  // left at their defaults.
  EXPECT_EQ(crease::DeliveryLine(*back), line);
  EXPECT_EQ(back->batsman, "B Bat sman");
  EXPECT_EQ(back->Total(), 3);
  // Among the damaged lines are an empty one, one cut short by a character, one with a letter put
  // before its first field and one with a field too many.
  for (const std::string& bad : {std::string(), line.substr(0, line.size() - 1), "x" + line, line + "extra\t",
                                 std::string("1\t2\t9\t") + line.substr(6)}) {
    EXPECT_FALSE(crease::DeliveryFromLine(bad).has_value()) << bad;
  }
}

}  // namespace
