/*
 * Checks the in-play scoreboard: score line, ball cells, strip text, target box, challenge tab and
 * pause button. The board takes its score, overs and ball strings from a fake feed and the rest of
 * the match state from the CONTROLLER globals. Tests change either source, call the board's update
 * or show methods, and read the result from the UI tree by path. The panel starts hidden, so a
 * test that checks whether a part is on screen first calls Hide(false).
 */
#include "game/presentation/scoreboard.h"

#include <gtest/gtest.h>

#include "presentation_fixture.h"

namespace crease {
namespace {

using engine::ui::Anchor;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::Panel;

struct FakeFeed : ScoreboardFeed {
  std::string score = "0/0", overs = "0.0(5)";
  std::vector<std::string> balls;
  // The first value is the index of the ball in the over, counted from 0, and the second is the
  // suffix printed in that ball's cell.
  std::vector<std::pair<int, std::string>> notes;
  int resets = 0, pauses = 0;
  std::string ScoreStr() const override { return score; }
  std::string OversStr() const override { return overs; }
  std::vector<std::string> OverBalls() const override { return balls; }
  std::vector<std::pair<int, std::string>> OverNotes() const override { return notes; }
  // Clears the data as well as counting the call, so a redraw after a new over finds no balls.
  void ResetOverBalls() override {
    balls.clear();
    notes.clear();
    ++resets;
  }
  void PauseGame() override { ++pauses; }
};

class ScoreboardTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::SetUpTwoSides(); }
  std::string Text(const std::string& path) { return ui.Get<Label>(path).text(); }
  engine::ui::UiRoot ui;
  FakeFeed feed;
};

TEST_F(ScoreboardTest, RedrawShowsFlagScoreAndBatsmen) {
  TeamInfo& bat = CONTROLLER::TeamList[0];
  bat.PlayerList[2].ScoreboardName = "Abcdefghijkl";
  bat.PlayerList[2].BatsmanList.RunsScored = 23;
  bat.PlayerList[2].BatsmanList.BallsPlayed = 17;
  bat.PlayerList[3].ScoreboardName = "Xy";
  CONTROLLER::StrikerIndex = 2;
  CONTROLLER::NonStrikerIndex = 3;
  CONTROLLER::PowerPlay = false;
  // Flag names are matched to the abbreviation HAR without regard to case, so both the first and
  // the third entry fit.
  Scoreboard board(ui, feed, {"har", "riv", "HaR"});
  EXPECT_FALSE(board.panel().visible());  // hidden until play starts
  feed.score = "31/1";
  feed.overs = "2.3(5)";
  board.UpdateScoreCard();
  board.Hide(false);
  EXPECT_EQ(CONTROLLER::pageName, "Ground");
  EXPECT_EQ(ui.Get<Image>("Scoreboard/Flag").picture(), "HaR");  // the last match wins
  EXPECT_EQ(Text("Scoreboard/Abbreviation"), "HAR");
  EXPECT_EQ(Text("Scoreboard/Score"), "31/1");
  EXPECT_EQ(Text("Scoreboard/Overs"), "2.3(5)");
  // The striker gets the star, and his twelve-letter name is cut to ten. Both batsmen share this
  // label, parted by two tabs, which is why the second label stays empty.
  EXPECT_EQ(Text("Scoreboard/Batsmen"), "Abcdefghij* 23(17)\t\tXy 0(0)");
  EXPECT_EQ(Text("Scoreboard/Batsman2"), "");
  EXPECT_FALSE(ui.Get("Scoreboard/PowerPlay").visible());
  CONTROLLER::PowerPlay = true;
  board.UpdateScoreCard();
  EXPECT_TRUE(ui.Get("Scoreboard/PowerPlay").IsShown());
}

TEST_F(ScoreboardTest, BallCellsFollowTheOver) {
  Scoreboard board(ui, feed, {});
  // The reference is held across redraws, so an update may add or remove cells but must keep the
  // row panel itself.
  Panel& row = ui.Get<Panel>("Scoreboard/Balls");
  // One board serves the cases in turn, so their order matters. The row has at least 15 cells,
  // grows to 17 for 17 balls, and must drop the two extra cells again for the next case. Short
  // overs sit at the left; at 7 balls the row is already anchored right, which keeps the latest
  // balls at the fixed edge.
  struct Case { size_t balls; size_t cells; Anchor anchor; };
  for (const Case& c : {Case{3, 15, Anchor::Left}, Case{7, 15, Anchor::Right},
                        Case{17, 17, Anchor::Right}, Case{2, 15, Anchor::Left},
                        Case{0, 15, Anchor::Left}}) {
    feed.balls.assign(c.balls, "1");
    board.UpdateScoreCard();
    EXPECT_EQ(row.ChildCount(), c.cells) << c.balls;
    EXPECT_EQ(row.layout().anchor, c.anchor) << c.balls;
    for (size_t i = 0; i < row.ChildCount(); ++i)
      EXPECT_EQ(row.ChildAt(i).visible(), i < c.balls) << c.balls << " cell " << i;
  }
  feed.balls = {"1", "4", "W", "0"};
  feed.notes = {{1, "nb"}, {3, "wd"}};
  board.UpdateScoreCard();
  EXPECT_EQ(Text("Scoreboard/Balls/Cell2/Ball"), "W");
  EXPECT_EQ(Text("Scoreboard/Balls/Cell1/Suffix"), "nb");
  EXPECT_EQ(Text("Scoreboard/Balls/Cell3/Suffix"), "wd");
  // A cell without a note holds a single space, not an empty string.
  EXPECT_EQ(Text("Scoreboard/Balls/Cell0/Suffix"), " ");
  feed.notes.clear();
  board.UpdateScoreCard();
  EXPECT_EQ(Text("Scoreboard/Balls/Cell1/Suffix"), " ");  // notes of an earlier redraw go
}

TEST_F(ScoreboardTest, NewOverEmptiesTheOverRecord) {
  Scoreboard board(ui, feed, {});
  CONTROLLER::TeamList[0].ballUpdate = {"1", "0", "4", "W", "", ""};
  feed.balls = {"1", "0", "4", "W"};
  board.NewOver();
  board.UpdateScoreCard();
  // The record keeps its six slots: the entries are blanked, not removed.
  EXPECT_EQ(CONTROLLER::TeamList[0].ballUpdate, std::vector<std::string>(6, ""));
  // Exactly one reset for the over; the redraw that follows must not add another.
  EXPECT_EQ(feed.resets, 1);
  EXPECT_FALSE(ui.Get("Scoreboard/Balls/Cell0").visible());
}

TEST_F(ScoreboardTest, StripTextByInnings) {
  CONTROLLER::oversSelectedIndex = 1;  // 5 overs
  CONTROLLER::TargetToChase = 40;
  CONTROLLER::TeamList[0].currentMatchScores = 9;
  CONTROLLER::TeamList[0].currentMatchBalls = 12;
  CONTROLLER::CurrentBowlerIndex = 4;
  CONTROLLER::StrikerIndex = 1;
  Scoreboard board(ui, feed, {});
  board.Hide(false);

  CONTROLLER::currentInnings = 0;
  board.BowlingControlsShown();
  // The bowler is player 4 of the fielding side and the batsman is player 1 of the batting side,
  // both by full name.
  EXPECT_EQ(Text("Scoreboard/Strip"), "Rivertown Player4 to Harbour Player1");
  EXPECT_TRUE(ui.Get("Scoreboard/StripBg").IsShown());
  // Turned off by hand so that the next call would give itself away if it touched the background
  // in the first innings.
  board.ShowStripBackground(false);
  board.BowlingControlsHidden();
  EXPECT_EQ(Text("Scoreboard/Strip"), "HAR Vs RIV");
  EXPECT_FALSE(ui.Get("Scoreboard/StripBg").visible());  // the first innings keeps it as it was

  CONTROLLER::currentInnings = 1;
  board.BowlingControlsHidden();
  // 40 - 9 = 31 runs are needed, and 5 * 6 - 12 = 18 balls are left.
  EXPECT_EQ(Text("Scoreboard/Strip"), "Need 31 from 18 balls");
  EXPECT_EQ(board.RequiredRun, 31);
  EXPECT_TRUE(ui.Get("Scoreboard/StripBg").IsShown());

  // Hiding the strip does not blank its text but puts the team line back, even in the second
  // innings.
  board.HideStrip(true);
  EXPECT_EQ(Text("Scoreboard/Strip"), "HAR Vs RIV");
  board.UpdateStripText("Round the wicket");
  EXPECT_EQ(Text("Scoreboard/Strip"), "Round the wicket");
}

TEST_F(ScoreboardTest, TargetBoxAndFreeHit) {
  CONTROLLER::TargetToChase = 145;
  Scoreboard board(ui, feed, {});
  board.Hide(false);
  // A target is already set in CONTROLLER, yet the box waits for ShowTargetScreen(true).
  EXPECT_FALSE(ui.Get("Scoreboard/TargetBox").visible());
  board.showFreeHitBg(false);
  EXPECT_FALSE(ui.Get("Scoreboard/TargetBox").visible());  // no target in the first innings
  board.ShowTargetScreen(true);
  EXPECT_EQ(Text("Scoreboard/TargetBox/Target"), "145");
  // The free hit background takes the place of the target box. Ending it brings the box back here
  // because a target was on show before.
  board.showFreeHitBg(true);
  EXPECT_FALSE(ui.Get("Scoreboard/TargetBox").visible());
  board.showFreeHitBg(false);
  EXPECT_TRUE(ui.Get("Scoreboard/TargetBox").IsShown());
  board.ShowTargetScreen(false);
  // Switching the target off clears its text as well as hiding the box.
  EXPECT_EQ(Text("Scoreboard/TargetBox/Target"), "");
  EXPECT_FALSE(ui.Get("Scoreboard/TargetBox").visible());
}

TEST_F(ScoreboardTest, ChallengeTabByMode) {
  struct Case { int mode, level; const char* text; bool shown; };
  // Mode 4 takes its text from the level. Mode 5 works it out from the chase: 40 - 9 = 31 runs and
  // 2 * 6 - 5 = 7 balls. In mode 0 the level is set too but must be ignored.
  for (const Case& c : {Case{4, 7, "Hit 3 sixes", true}, Case{5, 0, "Required 31 runs from 7 balls.", true},
                        Case{0, 7, "", false}}) {
    testing::SetUpTwoSides();
    CONTROLLER::PlayModeSelected = c.mode;
    CONTROLLER::LevelId = c.level;
    CONTROLLER::TargetToChase = 40;
    CONTROLLER::totalOvers = 2;
    CONTROLLER::TeamList[0].currentMatchScores = 9;
    CONTROLLER::TeamList[0].currentMatchBalls = 5;
    // A fresh tree for each case, so the fixed paths lead to this case's board and not to an
    // earlier one.
    engine::ui::UiRoot root;
    FakeFeed f;
    Scoreboard board(root, f, {});
    board.Hide(false);
    EXPECT_EQ(root.Get<Label>("Scoreboard/ChallengeTab/Task").text(), c.text) << c.mode;
    EXPECT_EQ(root.Get("Scoreboard/ChallengeTab").IsShown(), c.shown) << c.mode;
  }
}

TEST_F(ScoreboardTest, PauseButtonFollowsThePanel) {
  Scoreboard board(ui, feed, {});
  EXPECT_FALSE(ui.Click("Scoreboard/Pause"));  // hidden with the panel
  board.Hide(false);
  EXPECT_TRUE(ui.Click("Scoreboard/Pause"));
  EXPECT_EQ(feed.pauses, 1);
  // Hides the button alone; the panel around it is still shown, so the failed click below is due
  // to this call.
  board.HidePause(true);
  EXPECT_FALSE(ui.Click("Scoreboard/Pause"));
  EXPECT_EQ(feed.pauses, 1);
}

}  // namespace
}  // namespace crease
