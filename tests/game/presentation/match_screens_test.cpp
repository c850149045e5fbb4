/*
 * Drives four match screens through an in-memory UiRoot: a test builds the screen on it, shows it,
 * then reads labels and presses buttons by path. The summary and pause screens take their figures
 * from the CONTROLLER globals, so their tests call SetUpTwoSides before anything else. The
 * second-chance popup and the replay caption get what they show as arguments and need no match.
 * Button presses come back through callbacks, which the tests count.
 */
#include <gtest/gtest.h>

#include "engine/time/game_clock.h"
#include "game/presentation/match_summary.h"
#include "game/presentation/pause_screen.h"
#include "game/presentation/replay_caption.h"
#include "game/presentation/second_chance_popup.h"
#include "presentation_fixture.h"

namespace crease {
namespace {

using engine::ui::Image;
using engine::ui::Label;

std::string Text(const engine::ui::UiRoot& ui, const std::string& path) {
  return ui.Get<Label>(path).text();
}

TEST(MatchSummaryScreen, WritesResultTopThreesAndPlayerOfTheMatch) {
  testing::SetUpTwoSides();
  CONTROLLER::meFirstBatting = 0;  // the player's side chased
  // These references point into TeamList, so they are taken only after SetUpTwoSides has replaced
  // the list.
  TeamInfo& my = CONTROLLER::TeamList[0];
  TeamInfo& opp = CONTROLLER::TeamList[1];
  opp.currentMatchScores = 150;
  opp.currentMatchWickets = 6;
  opp.currentMatchBalls = 120;
  my.currentMatchScores = 151;
  my.currentMatchWickets = 3;
  my.currentMatchBalls = 118;
  // The second player gets more runs than the first, so the expected order {1, 0, -1} shows
  // sorting by runs instead of squad order. The -1 is an unfilled place, which the screen shows as
  // "-".
  my.PlayerList[1].BatsmanList = {"R", "", 0, 0, "not out", 62, 40, 5, 2, 0};
  my.PlayerList[0].BatsmanList = {"R", "", 0, 0, "b R2", 30, 25, 2, 0, 40};
  my.PlayerList[4].BowlerList.BallsBowled = 24;
  my.PlayerList[4].BowlerList.RunsGiven = 20;
  my.PlayerList[4].BowlerList.Wicket = 3;
  engine::ui::UiRoot ui;
  MatchSummary summary(ui);
  summary.Show();
  // The chasing side wins by wickets in hand: 10 - 3 = 7. Its 118 balls are 19 overs and 4 balls.
  EXPECT_EQ(Text(ui, "Summary/Result"), "You won the match by 7 wickets");
  EXPECT_EQ(summary.gameWonBy, 0);
  EXPECT_EQ(Text(ui, "Summary/My/Score"), "151/3 in 19.4 Overs");
  EXPECT_EQ(Text(ui, "Summary/My/Bat0/Runs"), "62*");
  EXPECT_EQ(Text(ui, "Summary/My/Bat1/Runs"), "30");
  EXPECT_EQ(Text(ui, "Summary/My/Bat2/Name"), "-");
  EXPECT_EQ(Text(ui, "Summary/My/Bowl0/Overs"), "4.0");
  // No bowler on the other side has figures, so even the first place is empty.
  EXPECT_EQ(Text(ui, "Summary/Opp/Bowl0/Name"), "-");
  // 62 runs are 12 points, 3 wickets 9.
  EXPECT_EQ(Text(ui, "Summary/ManOfTheMatch"), "Man of the Match: Harbour Player1 (Harbour)");
  EXPECT_EQ(summary.MyTopThreeBatsman, (TopThree{1, 0, -1}));
}

// The need line is worked out from the globals: 145 - 120 = 25 runs, and 120 - 102 = 18 balls of
// the 20 overs. The team's "abc" is shown in capitals.
TEST(PauseScreenTest, LinesByInningsAndTheSkipRules) {
  testing::SetUpTwoSides();
  CONTROLLER::oversSelectedIndex = 3;  // 20 overs
  CONTROLLER::TeamList[0].abbrevation = "abc";
  CONTROLLER::TeamList[0].currentMatchScores = 120;
  CONTROLLER::TeamList[0].currentMatchBalls = 102;
  CONTROLLER::TargetToChase = 145;
  engine::ui::UiRoot ui;
  PauseScreen pause(ui, {"ABC", "riv"});
  bool released = false;
  int skips = 0, resumes = 0;
  pause.ballReleased = [&] { return released; };
  pause.onSkip = [&] { ++skips; };
  pause.onResume = [&] { ++resumes; };

  CONTROLLER::currentInnings = 1;
  pause.ShowForMatch("120/3", "17.0(20)");
  EXPECT_EQ(Text(ui, "PauseScreen/Score"), "ABC 120/3 IN 17.0(20) OVERS");
  EXPECT_EQ(Text(ui, "PauseScreen/Need"), "ABC NEED 25  FROM 18 BALLS");
  // The side's abbreviation is "RIV", so the flag is matched without regard to case and the
  // picture keeps the spelling of the list.
  EXPECT_EQ(ui.Get<Image>("PauseScreen/OppFlag").picture(), "riv");
  EXPECT_EQ(Text(ui, "PauseScreen/OppTeam"), "Rivertown");
  // The lambda reads this variable on every click, so the screen need not be shown again. A
  // refused skip shows the note and leaves onSkip uncalled.
  released = true;
  ui.ClickOrThrow("PauseScreen/Skip");
  EXPECT_EQ(skips, 0);
  EXPECT_TRUE(ui.Get("PauseScreen/SkipNote").IsShown());
  released = false;
  ui.ClickOrThrow("PauseScreen/Skip");
  EXPECT_EQ(skips, 1);
  ui.ClickOrThrow("PauseScreen/Resume");
  EXPECT_EQ(resumes, 1);

  // The first innings has no target, so the need line is hidden although TargetToChase is still
  // set.
  CONTROLLER::currentInnings = 0;
  pause.ShowForMatch("120/3", "17.0(20)");
  EXPECT_FALSE(ui.Get("PauseScreen/Need").visible());
  for (int mode : {4, 5}) {
    CONTROLLER::PlayModeSelected = mode;
    pause.ShowForMatch("1/0", "0.1(1)");
    EXPECT_FALSE(ui.Get("PauseScreen/Skip").visible()) << mode;
  }
}

TEST(SecondChancePopupTest, BarEmptiesOnRealTimeWhileTheGameIsSlowed) {
  engine::GameClock clock;
  engine::Tweener tweener(clock);
  engine::ui::UiRoot ui;
  SecondChancePopup popup(ui, tweener);
  int accepts = 0, declines = 0;
  popup.onAccept = [&] { ++accepts; };
  popup.onDecline = [&] { ++declines; };
  // At this scale five seconds of game time would last almost 17 real seconds, so a bar that is
  // half empty after 2.5 seconds must run on unscaled time.
  clock.SetTimeScale(0.3f);
  popup.Show("firstwicket", 5.0f);
  EXPECT_EQ(Text(ui, "SecondChance/Text"), "Watch a video to save your wicket?");
  EXPECT_FLOAT_EQ(popup.fill(), 1.0f);
  // Steps the clock at 60 frames a second, so 2.5 seconds are 150 steps. The clock moves before
  // the tweener, which then sees the new time; adding 0.5 rounds the count to the nearest whole
  // frame.
  auto run = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      clock.Advance();
      tweener.Update();
    }
  };
  run(2.5);
  EXPECT_NEAR(popup.fill(), 0.5f, 0.02f);
  run(2.5);
  EXPECT_FLOAT_EQ(popup.fill(), 0.0f);
  // Both buttons still work on an empty bar. The single decline counted below comes from Close, so
  // running out of time does not decline by itself, and Watch does not hide the popup.
  ui.ClickOrThrow("SecondChance/Watch");
  ui.ClickOrThrow("SecondChance/Close");
  EXPECT_EQ(accepts, 1);
  EXPECT_EQ(declines, 1);
  popup.Hide();
  // Click returns false for a button that cannot be pressed, where ClickOrThrow would end the
  // test.
  EXPECT_FALSE(ui.Click("SecondChance/Watch"));
  popup.Show("3wides", 5.0f);  // a new offer starts full again
  EXPECT_FLOAT_EQ(popup.fill(), 1.0f);
  EXPECT_EQ(Text(ui, "SecondChance/Text"), "Watch a video to take back that wide?");
}

// The caption and the skip button are shown and hidden separately. The second argument of
// ShowCaption picks red over white, and a new caption replaces the one on show.
TEST(ReplayCaptionTest, CaptionColourAndSkip) {
  engine::ui::UiRoot ui;
  ReplayCaption caption(ui);
  int skips = 0;
  caption.onSkip = [&] { ++skips; };
  EXPECT_FALSE(ui.Click("Replay/Skip"));
  caption.ShowCaption("Action Replay", false);
  caption.ShowSkipButton(true);
  EXPECT_EQ(ui.Get("Replay/Caption").colour(), "white");
  caption.ShowCaption("3rd Umpire Replay", true);
  EXPECT_EQ(Text(ui, "Replay/Caption"), "3rd Umpire Replay");
  EXPECT_EQ(ui.Get("Replay/Caption").colour(), "red");
  ui.ClickOrThrow("Replay/Skip");
  EXPECT_EQ(skips, 1);
  caption.HideCaption();
  EXPECT_FALSE(ui.Get("Replay/Caption").visible());
  EXPECT_TRUE(ui.Get("Replay/Skip").IsShown());  // the skip button stays
}

}  // namespace
}  // namespace crease
