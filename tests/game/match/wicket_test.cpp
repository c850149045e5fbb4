// Wickets: the dismissal text, who is credited, and who faces next.
#include <gtest/gtest.h>

#include "match_test_support.h"

namespace {

using crease::CONTROLLER;
using namespace matchtest;

// The two indexes are places in the batting side's PlayerList: 0 opens on strike, 1 at the other
// end, and 2 is the next man in.
struct WicketCase {
  const char* name;
  crease::BallReportLine report;
  const char* statusStart;  // the bowler's short name follows where the kind names him
  bool credited;
  int strikerAfter, nonStrikerAfter;
};

TEST(Wickets, EachKindWritesItsTextAndPlacesTheNewBatsman) {
  // Crossing swaps the ends: survivor 1 takes strike and new man 2 stands opposite, so 1, 2 is
  // expected where the plain catch gives 2, 1.
  crease::BallReportLine crossedCatch = Out(3, 2);
  crossedCatch.crossed = true;
  crease::BallReportLine runOutToOtherEnd = Out(4, 1);
  crease::BallReportLine nonStrikerRunOut = Out(4, 0);
  nonStrikerRunOut.batsmanOut = 1;
  const WicketCase cases[] = {
      {"bowled", Out(1), "b ", true, 2, 1},
      {"leg before", Out(2), "lbw ", true, 2, 1},
      {"caught in the field", Out(3, 2), "ct off b ", true, 2, 1},
      {"caught by the bowler", Out(3, 10), "c & b ", true, 2, 1},
      {"caught after crossing", crossedCatch, "ct off b ", true, 1, 2},
      {"caught behind", Out(5), "ct behind b ", true, 2, 1},
      {"stumped", Out(6), "st, b ", true, 2, 1},
      {"run out, new man on strike", Out(4, 0), "run out", false, 2, 1},
      {"run out, new man at the other end", runOutToOtherEnd, "run out", false, 1, 2},
      {"non-striker run out", nonStrikerRunOut, "run out", false, 2, 0},
  };
  for (const WicketCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpMatch(0, 3, true);
    Harness h;
    int bowler = CONTROLLER::CurrentBowlerIndex;
    ASSERT_EQ(h.Play(c.report), "");
    // A negative batsmanOut falls back to 0, the opening striker; only the non-striker's run out
    // sets it to 1.
    int out = c.report.batsmanOut >= 0 ? c.report.batsmanOut : 0;
    const std::string& status = h.Batting().PlayerList[out].BatsmanList.Status;
    std::string expected = c.statusStart;
    if (expected != "run out") expected += h.Bowling().PlayerList[bowler].ScoreboardName;
    EXPECT_EQ(status, expected);
    // A run out adds to the side's wickets below but leaves the bowler's own count at 0.
    EXPECT_EQ(h.Bowling().PlayerList[bowler].BowlerList.Wicket, c.credited ? 1 : 0);
    EXPECT_EQ(h.Batting().currentMatchWickets, 1);
    EXPECT_EQ(CONTROLLER::StrikerIndex, c.strikerAfter);
    EXPECT_EQ(CONTROLLER::NonStrikerIndex, c.nonStrikerAfter);
    EXPECT_EQ(h.Batting().PlayerList[2].BatsmanList.Status, "not out");
    EXPECT_TRUE(h.match.WaitingForBall());
  }
}

TEST(Wickets, ThreeWicketBallsInARunPlayTheHatTrickAndARunOutBreaksIt) {
  SetUpMatch(0, 3, true);
  Harness h;
  h.match.Screens().keepCalls = true;
  h.PlayAll({Out(1), Out(2)});
  // Clearing here means a match can come only from the third wicket's calls.
  h.match.Screens().Clear();
  h.Play(Out(1));
  EXPECT_TRUE(h.match.Screens().Saw("PlayAnimation 3"));
  h.match.Screens().Clear();
  // The run out restarts the count, so the two bowled wickets after it make a run of two, not
  // three.
  h.PlayAll({Out(4), Out(1), Out(1)});
  EXPECT_FALSE(h.match.Screens().Saw("PlayAnimation 3"));
}

TEST(Wickets, TenWicketsEndTheInningsAndTwoEndASuperOver) {
  SetUpMatch(0, 3, true);
  Harness h;
  for (int i = 0; i < 10; ++i) h.Play(Out(1));
  EXPECT_EQ(CONTROLLER::currentInnings, 1);  // the second innings is under way
  // Ten wickets without a run leave a score of 0, so the target is 0 + 1.
  EXPECT_EQ(CONTROLLER::TargetToChase, 1);
  int notOut = 0, bowled = 0;
  // The side that batted first is taken by its index because the innings have changed by now. Its
  // eleven players split into ten bowled and one left not out.
  for (const auto& p : CONTROLLER::TeamList[0].PlayerList) {
    if (p.BatsmanList.Status == "not out") ++notOut;
    if (p.BatsmanList.Status.rfind("b ", 0) == 0) ++bowled;
  }
  EXPECT_EQ(notOut, 1);
  EXPECT_EQ(bowled, 10);

  SetUpMatch(4, 0, true);
  Harness s;
  s.PlayAll({Runs(1), Out(1)});
  EXPECT_FALSE(s.match.Over());
  s.Play(Out(1));
  EXPECT_TRUE(s.match.Over());
}

}  // namespace
