// One delivery applied to a fresh innings: score, extras, balls, strike, the over's ball list,
// balls faced and the free hit.
#include <gtest/gtest.h>

#include "match_test_support.h"

namespace {

using crease::CONTROLLER;
using namespace matchtest;

struct BallCase {
  const char* name;
  crease::BallReportLine report;
  int runs, extras, legalBalls, strikerAfter, faced;
  const char* ballText;
  const char* note;  // "" when the ball has no note
  bool freeHit;
};

// A no-ball the batsmen run byes off: the runs are extras on top of the penalty.
crease::BallReportLine NoBallByes(int runs) {
  crease::BallReportLine r = NoBall(0);
  r.extraRun = 1 + runs;
  return r;
}

TEST(BallScoring, OneDeliveryOfEachKind) {
  const BallCase cases[] = {
      {"dot", Runs(0), 0, 0, 1, 0, 1, "0", "", false},
      {"single moves the strike", Runs(1), 1, 0, 1, 1, 1, "1", "", false},
      {"two keeps it", Runs(2), 2, 0, 1, 0, 1, "2", "", false},
      {"three moves it", Runs(3), 3, 0, 1, 1, 1, "3", "", false},
      {"five run moves it", Runs(5), 5, 0, 1, 1, 1, "5", "", false},
      {"four", Runs(4, true), 4, 0, 1, 0, 1, "4", "", false},
      {"six", Runs(6, true), 6, 0, 1, 0, 1, "6", "", false},
      {"wide", Wide(1), 1, 1, 0, 0, 0, "0", "wd", false},
      {"wide to the rope", Wide(5, true), 5, 5, 0, 0, 0, "4", "wd", false},
      {"no-ball hit for four", NoBall(4, true), 5, 1, 0, 0, 1, "4", "nb", true},
      {"no-ball single", NoBall(1), 2, 1, 0, 1, 1, "1", "nb", true},
      // Runs run as extras change ends as runs off the bat do; the penalty run is not run.
      {"wide and a run moves it", Wide(2), 2, 2, 0, 1, 0, "1", "wd", false},
      {"wide and two run keeps it", Wide(3), 3, 3, 0, 0, 0, "2", "wd", false},
      {"a bye moves it", Byes(1), 1, 1, 1, 1, 1, "1", "", false},
      {"two leg byes keep it", Byes(2), 2, 2, 1, 0, 1, "2", "", false},
      {"three byes move it", Byes(3), 3, 3, 1, 1, 1, "3", "", false},
      {"no-ball and a bye moves it", NoBallByes(1), 2, 2, 0, 1, 1, "0", "nb", true},
  };
  for (const BallCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpMatch(0, 3, true);
    Harness h;
    ASSERT_TRUE(h.started);
    ASSERT_TRUE(h.match.WaitingForBall());
    ASSERT_EQ(h.Play(c.report), "");
    const crease::TeamInfo& bat = h.Batting();
    EXPECT_EQ(bat.currentMatchScores, c.runs);
    EXPECT_EQ(bat.currentMatchExtras, c.extras);
    EXPECT_EQ(bat.currentMatchBalls, c.legalBalls);
    EXPECT_EQ(CONTROLLER::StrikerIndex, c.strikerAfter);
    EXPECT_EQ(bat.PlayerList[0].BatsmanList.BallsPlayed, c.faced);
    EXPECT_EQ(bat.PlayerList[0].BatsmanList.RunsScored, c.report.runsScored);
    ASSERT_EQ(h.match.Model().BallList().ballList.size(), 1u);
    EXPECT_EQ(h.match.Model().BallList().ballList[0], c.ballText);
    const auto& notes = h.match.Model().BallList().extras;
    EXPECT_EQ(notes.empty() ? "" : notes[1], std::string(c.note));
    EXPECT_EQ(CONTROLLER::isFreeHitBall, c.freeHit);
    EXPECT_TRUE(h.match.WaitingForBall());
  }
}

TEST(BallScoring, WidesDotsAndStreaksCountAsTheRulesSay) {
  SetUpMatch(0, 3, false);  // my team bowls first
  Harness h;
  h.PlayAll({Runs(0), Wide(5, true), Out(1), Runs(0)});
  EXPECT_EQ(CONTROLLER::WideInAOver, 1);
  EXPECT_EQ(CONTROLLER::DotInAOver, 3);          // the wicket ball is a dot too
  EXPECT_EQ(h.match.Model().CounterDot, 2);       // but not a dot for the player's counter
  EXPECT_EQ(h.store.GetInt("0CounterDot", -1), 2);
  EXPECT_EQ(h.match.Model().CounterWicketBowled, 1);
}

TEST(BallScoring, SixDotBallsAreAMaiden) {
  SetUpMatch(0, 3, true);
  Harness h;
  int bowler = CONTROLLER::CurrentBowlerIndex;
  for (int i = 0; i < 6; ++i) h.Play(Runs(0));
  EXPECT_EQ(h.Bowling().PlayerList[bowler].BowlerList.Maiden, 1);
  EXPECT_NE(CONTROLLER::CurrentBowlerIndex, bowler);
  // The over ended with a swap of strike.
  EXPECT_EQ(CONTROLLER::StrikerIndex, 1);
}

TEST(BallScoring, MilestonesAreCelebratedOnceAndRatesFollowTheBalls) {
  SetUpMatch(0, 3, true);
  Harness h;
  crease::TeamInfo& bat = h.Batting();
  bat.PlayerList[0].BatsmanList.RunsScored = 48;
  h.Play(Runs(4, true));
  ASSERT_EQ(h.match.Ground().celebrations.size(), 1u);
  EXPECT_EQ(h.match.Ground().celebrations[0], "halfcentury");
  EXPECT_TRUE(bat.PlayerList[0].reachedHalfCentury);
  h.Play(Runs(2));
  EXPECT_EQ(h.match.Ground().celebrations.size(), 1u);

  // A fifty brought up by running four or six off a no-ball: once the celebration is over
  // the over goes on.
  for (int runs : {4, 6}) {
    SCOPED_TRACE(runs);
    SetUpMatch(0, 3, true);
    Harness n;
    n.Batting().PlayerList[0].BatsmanList.RunsScored = 48;
    ASSERT_EQ(n.Play(NoBall(runs)), "");
    ASSERT_EQ(n.match.Ground().celebrations.size(), 1u);
    EXPECT_TRUE(n.match.WaitingForBall());
    EXPECT_EQ(n.Batting().currentMatchScores, runs + 1);
  }

  // 25 runs from 12 balls: a run rate of 12.5.
  SetUpMatch(0, 3, true);
  Harness g;
  for (int runs : {4, 4, 4, 4, 4, 2, 0, 0, 0, 1, 1, 1}) g.Play(Runs(runs, runs == 4));
  EXPECT_EQ(g.Batting().currentMatchScores, 25);
  EXPECT_FLOAT_EQ(CONTROLLER::RunRate, 12.5f);
  EXPECT_EQ(g.match.Model().OversStr, "2.0(20)");
}

}  // namespace
