// Innings and match ends: the innings break and its target screen, a chase won mid-over, the
// over text, the fielding restrictions, and the result.
#include <gtest/gtest.h>

#include "apps/score_document.h"
#include "match_test_support.h"

namespace {

using crease::CONTROLLER;
using namespace matchtest;

// Plays short matches ball by ball and checks what happens at the seams: the innings break, the
// end of a chase, the result line, the over text, the pause screen and the display names. Harness
// feeds the reports in, and the tests read the outcome from the static CONTROLLER, the model and
// the recorded screens. SetUpMatch starts each match afresh; its second argument picks the length,
// 0 for 2 overs and 3 for 20.
TEST(InningsFlow, TargetScreenNamesWhatTheSecondInningsNeeds) {
  struct Case {
    bool meFirst;
    const char* button;
    const char* text;
  };
  for (Case c : {Case{true, "BOWL", "You need to restrict Bravo within 3 runs to win the match."},
                 Case{false, "BAT", "Bravo scored 3 runs. Beat their score to win"}}) {
    SetUpMatch(0, 0, c.meFirst);
    Harness h;
    // Keeps the target screen up to be read, at the price that the loop below must continue past
    // the cards by hand.
    h.match.autoContinue = false;
    for (int i = 0; i < 12; ++i) {
      h.Play(Runs(i < 3 ? 1 : 0));
      h.match.Pump();
      // Continuing from one card may bring up the other, so this repeats until neither action 0
      // nor action 1 is left.
      while (h.match.Model().action == 0 || h.match.Model().action == 1) {
        if (h.match.Model().action == 0) h.match.Model().BattingCardContinue();
        else h.match.Model().BowlingCardContinue();
        h.match.Pump();
      }
    }
    ASSERT_TRUE(h.match.Model().TargetScreenShown());
    EXPECT_EQ(h.match.Screens().targetButton, c.button);
    EXPECT_EQ(h.match.Screens().targetText, c.text);
    // Three singles were scored, and the target is one more than that.
    EXPECT_EQ(CONTROLLER::TargetToChase, 4);
  }
}

TEST(InningsFlow, TheChaseEndsAsSoonAsTheTargetIsPassed) {
  SetUpMatch(0, 0, true);
  Harness h;
  for (int i = 0; i < 12; ++i) h.Play(Runs(i == 0 ? 4 : 0, i == 0));  // 4 runs in 2 overs
  ASSERT_EQ(CONTROLLER::currentInnings, 1);
  h.PlayAll({Runs(2), Runs(2)});
  // Four runs only draw level with the first innings; the fifth wins.
  EXPECT_FALSE(h.match.Over());
  h.Play(Runs(1));
  EXPECT_TRUE(h.match.Over());
  EXPECT_EQ(h.Play(Runs(0)), "the match has already ended");
  EXPECT_EQ(apps::ResultLine(), "Bravo won the match by 10 wickets");
  // Still 3: the ball refused after the end was not counted.
  EXPECT_EQ(CONTROLLER::TeamList[1].currentMatchBalls, 3);
}

TEST(InningsFlow, ResultsByRunsWicketsAndTies) {
  struct Case {
    int firstRuns, secondRuns, secondWickets;
    const char* result;
  };
  for (Case c : {Case{6, 5, 0, "You won the match by 1 run"}, Case{6, 3, 2, "You won the match by 3 runs"},
                 Case{6, 6, 0, "Match Tied"}, Case{2, 3, 9, "Bravo won the match by 1 wicket"}}) {
    SCOPED_TRACE(c.result);
    SetUpMatch(0, 0, true);
    Harness h;
    for (int i = 0; i < 12; ++i) h.Play(Runs(i < c.firstRuns ? 1 : 0));
    int wickets = 0, runs = 0;
    while (!h.match.Over()) {
      // Wickets come first, then singles, then dots. In the last case nine wickets and three
      // singles use exactly the 12 balls, and one wicket is left as the margin.
      if (wickets < c.secondWickets) {
        h.Play(Out(1));
        ++wickets;
      } else {
        h.Play(Runs(runs < c.secondRuns ? 1 : 0));
        ++runs;
      }
    }
    EXPECT_EQ(apps::ResultLine(), c.result);
  }
}

TEST(InningsFlow, OverTextAndFieldingRestrictions) {
  SetUpMatch(0, 3, true);
  Harness h;
  // 119 balls are 19 overs and 5 balls, one short of the innings' end, so the flags below still
  // describe the first innings.
  for (int i = 0; i < 119; ++i) h.Play(Runs(0));
  EXPECT_EQ(h.match.Model().OversStr, "19.5(20)");
  EXPECT_EQ(h.match.Model().PowerPlayOver, 6);
  EXPECT_EQ(h.match.Model().SlogOverValue, 16);
  EXPECT_TRUE(CONTROLLER::SlogOvers);
  EXPECT_FALSE(CONTROLLER::PowerPlay);
  h.Play(Runs(0));
  EXPECT_EQ(CONTROLLER::currentInnings, 1);

  SetUpMatch(0, 0, true);
  Harness two;
  EXPECT_EQ(two.match.Model().PowerPlayOver, 0);
  // Two overs leave no power play.
  EXPECT_EQ(two.match.Model().SlogOverValue, 2);
}

TEST(InningsFlow, PauseScreenLines) {
  SetUpMatch(0, 3, true);
  Harness h;
  for (int i = 0; i < 120; ++i) h.Play(Runs(i < 24 ? 6 : 0, i < 24));  // 144 all in the first innings
  ASSERT_EQ(CONTROLLER::currentInnings, 1);
  h.match.Model().GamePaused(true);
  EXPECT_EQ(h.match.Screens().pauseScoreLine, "BRV 0/0 IN 0.0(20) OVERS");
  EXPECT_EQ(h.match.Screens().pauseNeedLine, "BRV NEED 145  FROM 120 BALLS");
  h.match.Model().GamePaused(false);
  EXPECT_FALSE(h.match.Screens().pauseShown);
}

TEST(InningsFlow, DisplayNames) {
  crease::CONTROLLER::ResetToDefaults();
  crease::CONTROLLER::TeamList = {MakeTeam("A", "a"), MakeTeam("B", "b")};
  crease::CONTROLLER::TeamList[0].PlayerList[0].PlayerName = "alpha bravo";
  crease::CONTROLLER::TeamList[0].PlayerList[1].PlayerName = "xylophonist quay";
  crease::CONTROLLER::TeamList[1].PlayerList[0].PlayerName = "  mIXed   case";
  crease::GameModel::FormatNames();
  // Runs on the names FormatNames has already rewritten; the expectations below hold for the two
  // calls in this order.
  crease::GameModel::TrimLastSpaces();
  const auto& a = crease::CONTROLLER::TeamList[0].PlayerList;
  EXPECT_EQ(a[0].PlayerName, "Alpha Bravo");
  EXPECT_EQ(a[0].ScoreboardName, "A Bravo");
  // The full name is too long for display and is cut to its first word, yet the scoreboard name
  // still has the second.
  EXPECT_EQ(a[1].PlayerName, "Xylophonist");
  EXPECT_EQ(a[1].ScoreboardName, "X Quay");
  EXPECT_EQ(crease::CONTROLLER::TeamList[1].PlayerList[0].PlayerName, "Mixed Case");
}

}  // namespace
