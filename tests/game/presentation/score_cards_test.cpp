/*
 * Drives the batting and bowling cards through a UI tree, reading labels, colours, visibility and
 * clicks back by path. Match figures reach the cards through the CONTROLLER globals, which the
 * fixture fills before a card is shown. The bowling card also talks to a fake picker, whose fields
 * the test changes between redraws and whose record of taps shows which clicks got through.
 */
#include "game/presentation/score_cards.h"

#include <gtest/gtest.h>

#include <set>

#include "presentation_fixture.h"

namespace crease {
namespace {

using engine::ui::Button;
using engine::ui::Label;

struct FakePicker : BowlerPicker {
  std::vector<int> bowlers{1, 3, 4};
  // A position is an index into bowlers, not a squad number: with bowlers {0, 2}, position 1 means
  // squad player 2. The same holds for cannot and taps.
  int picked = 0;
  std::set<int> cannot;  // positions that may not bowl the next over
  bool forced = false;
  std::vector<int> taps;
  std::vector<int> Bowlers() const override { return bowlers; }
  int Picked() const override { return picked; }
  bool CanBowlCurrentOver(int position) const override { return !cannot.count(position); }
  bool ForcedPick() const override { return forced; }
  // Moving picked here lets the card mark the new bowler when it redraws after the tap.
  bool BowlerSelected(int position) override {
    taps.push_back(position);
    picked = position;
    return true;
  }
};

class ScoreCardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first, because the lines below index into both teams and their players.
    testing::SetUpTwoSides();
    TeamInfo& bat = CONTROLLER::TeamList[0];
    bat.PlayerList[0].BatsmanList.Status = "c & b R3";
    bat.PlayerList[0].BatsmanList.RunsScored = 7;
    bat.PlayerList[0].BatsmanList.BallsPlayed = 9;
    bat.PlayerList[1].BatsmanList.Status = "not out";
    bat.currentMatchScores = 25;
    bat.currentMatchWickets = 1;
    bat.currentMatchBalls = 18;
    bat.currentMatchExtras = 3;
    TeamInfo& bowl = CONTROLLER::TeamList[1];
    bowl.PlayerList[3].BowlerList = {"L", "Left-arm orthodox", "1", 0, 25, 18, 0, 1};
    // These squad numbers match the picker's default bowlers. The loop runs after the assignment
    // above, so player 3's Style ends as "x" too.
    for (int i : {1, 3, 4}) bowl.PlayerList[i].BowlerList.Style = "x";
    for (int i : {0, 2}) CONTROLLER::TeamList[0].PlayerList[i].BowlerList.Style = "x";
  }
  std::string Text(const std::string& path) { return ui.Get<Label>(path).text(); }
  engine::ui::UiRoot ui;
  FakePicker picker;
};

TEST_F(ScoreCardsTest, BattingCardShowsTheBattingSideAndSwitches) {
  BattingScoreCard card(ui);
  int continues = 0;
  card.onContinue = [&] { ++continues; };
  card.Show();
  EXPECT_EQ(Text("BattingCard/Title"), "HARBOUR");
  EXPECT_EQ(Text("BattingCard/Rows/Row0/Name"), "H0");
  EXPECT_EQ(Text("BattingCard/Rows/Row0/Status"), "C & B R3");
  // 7 runs off 9 balls is 77.7 per hundred, and the fraction is cut off, not rounded.
  EXPECT_EQ(Text("BattingCard/Rows/Row0/StrikeRate"), "77");
  EXPECT_FALSE(ui.Get("BattingCard/Rows/Row0/AtCrease").visible());
  EXPECT_TRUE(ui.Get("BattingCard/Rows/Row1/AtCrease").IsShown());
  EXPECT_EQ(Text("BattingCard/Rows/Row2/Status"), "");
  EXPECT_EQ(Text("BattingCard/Score"), "25/1");
  EXPECT_EQ(Text("BattingCard/Extras"), "EXTRAS 3");
  // 18 balls are three full overs and no odd balls.
  EXPECT_EQ(Text("BattingCard/Overs"), "OVERS 3.0");
  ui.ClickOrThrow("BattingCard/Switch");
  EXPECT_EQ(Text("BattingCard/Title"), "RIVERTOWN");
  EXPECT_EQ(Text("BattingCard/Rows/Row0/Name"), "R0");
  ui.ClickOrThrow("BattingCard/Continue");
  EXPECT_EQ(continues, 1);
  card.Hide();
  EXPECT_FALSE(ui.Click("BattingCard/Continue"));
}

TEST_F(ScoreCardsTest, BowlingCardLinesAndThePlayersChoice) {
  CONTROLLER::BattingTeamIndex = 0;  // the player's side bats: nothing to choose
  CONTROLLER::BowlingTeamIndex = 1;
  BowlingScoreCard card(ui, picker);
  card.Show();
  EXPECT_EQ(Text("BowlingCard/Rows/Row1/Name"), "R3");
  EXPECT_EQ(Text("BowlingCard/Rows/Row1/Kind"), "LEFT OFF SPIN");
  EXPECT_EQ(Text("BowlingCard/Rows/Row1/Overs"), "3.0");
  // 25 runs off 18 balls is 25 * 6 / 18 = 8.33.
  EXPECT_EQ(Text("BowlingCard/Rows/Row1/Economy"), "8.33");
  // A bowler without a ball bowled prints fixed text, "0" and "0.0", since a rate cannot be worked
  // out over zero balls.
  EXPECT_EQ(Text("BowlingCard/Rows/Row0/Overs"), "0");
  EXPECT_EQ(Text("BowlingCard/Rows/Row0/Economy"), "0.0");
  EXPECT_EQ(ui.Find("BowlingCard/Rows/Row3"), nullptr);
  EXPECT_TRUE(ui.Get("BowlingCard/Rows/Row0/Picked").IsShown());
  EXPECT_FALSE(ui.Click("BowlingCard/Rows/Row2/Select"));  // the computer's side is choosing

  // The player's side fields: he may tap any eligible bowler but the one already picked.
  CONTROLLER::BattingTeamIndex = 1;
  CONTROLLER::BowlingTeamIndex = 0;
  picker.bowlers = {0, 2};
  picker.cannot = {1};
  card.Show();
  EXPECT_EQ(Text("BowlingCard/Title"), "HARBOUR");
  // The earlier Show drew three rows; with two bowlers left, the third must be gone, not merely
  // hidden.
  EXPECT_EQ(ui.Find("BowlingCard/Rows/Row2"), nullptr);
  EXPECT_FALSE(ui.Click("BowlingCard/Rows/Row0/Select"));  // already picked
  EXPECT_FALSE(ui.Click("BowlingCard/Rows/Row1/Select"));  // bowled the last over or spent
  EXPECT_EQ(ui.Get("BowlingCard/Rows/Row1").colour(), "grey");
  picker.cannot.clear();
  card.Refresh();
  EXPECT_TRUE(ui.Click("BowlingCard/Rows/Row1/Select"));
  EXPECT_EQ(picker.taps, std::vector<int>{1});
  // The test calls no Refresh after the tap, so the card itself must redraw to move the marker
  // from row 0 to row 1.
  EXPECT_TRUE(ui.Get("BowlingCard/Rows/Row1/Picked").IsShown());
  EXPECT_FALSE(ui.Get("BowlingCard/Rows/Row0/Picked").visible());

  // A forced pick greys everyone else.
  picker.forced = true;
  card.Refresh();
  // Nobody is barred through cannot at this point, so the refusal comes from the forced pick of
  // position 1 alone.
  EXPECT_FALSE(ui.Click("BowlingCard/Rows/Row0/Select"));
  EXPECT_EQ(ui.Get("BowlingCard/Rows/Row0").colour(), "grey");

  // The other side's card shows its bowlers, and no choice.
  ui.ClickOrThrow("BowlingCard/Switch");
  EXPECT_EQ(Text("BowlingCard/Title"), "RIVERTOWN");
  // The picker still lists {0, 2}, which would put squad player 2 in this row. R3 shows that the
  // other side's rows come from its own squad.
  EXPECT_EQ(Text("BowlingCard/Rows/Row1/Name"), "R3");
  EXPECT_FALSE(ui.Get("BowlingCard/Rows/Row0/Select").visible());
  // The count is still one, so the refused clicks never reached the picker.
  EXPECT_EQ(picker.taps.size(), 1u);
}

}  // namespace
}  // namespace crease
