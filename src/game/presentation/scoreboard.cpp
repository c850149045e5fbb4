/*
 * Draws the in-play strip by copying the controller's state and the feed's texts into labels built
 * once in the constructor. UpdateScoreCard refreshes the score, batsmen and balls, while the strip
 * text, target box and challenge tab have their own calls. Several methods write the same strip
 * label, so the last call wins. The ball row grows for long overs and shrinks back on a later
 * short one. The board starts hidden and must be shown with Hide(false).
 */
#include "game/presentation/scoreboard.h"

#include "game/core/controller.h"
#include "game/presentation/screen_kit.h"
#include "game/presentation/strip_text.h"
#include "game/presentation/text_utils.h"

namespace crease {

namespace {

// These look up the current indices on each call, so a change of innings is picked up without
// telling the scoreboard. An index outside the list makes at() throw.
const TeamInfo& Batting() { return CONTROLLER::TeamList.at(CONTROLLER::BattingTeamIndex); }
const TeamInfo& Bowling() { return CONTROLLER::TeamList.at(CONTROLLER::BowlingTeamIndex); }
int InningsOvers() { return CONTROLLER::Overs.at(CONTROLLER::oversSelectedIndex); }

}  // namespace

Scoreboard::Scoreboard(engine::ui::UiRoot& ui, ScoreboardFeed& feed,
                       std::vector<std::string> flagPictures)
    : ui_(ui), feed_(feed), flagPictures_(std::move(flagPictures)) {
  panel_ = &AddPanel(ui_.root(), kPanel, {Anchor::Top, 0, 8, 1100, 120});
  pause_ = &AddButton(*panel_, "Pause", "II", {Anchor::TopLeft, 0, 0, 48, 48},
                      [this] { pauseGame(); });
  flag_ = &panel_->Add<Image>("Flag");
  flag_->SetLayout({Anchor::TopLeft, 56, 0, 48, 32});
  abbreviation_ = &AddLabel(*panel_, "Abbreviation", {Anchor::TopLeft, 110, 0, 60, 32});
  score_ = &AddLabel(*panel_, "Score", {Anchor::TopLeft, 176, 0, 90, 32});
  overs_ = &AddLabel(*panel_, "Overs", {Anchor::TopLeft, 270, 0, 110, 32});
  batsmen_ = &AddLabel(*panel_, "Batsmen", {Anchor::TopLeft, 390, 0, 360, 32});
  batsman2_ = &panel_->Add<Label>("Batsman2");
  powerPlay_ = &AddLabel(*panel_, "PowerPlay", {Anchor::TopLeft, 56, 36, 120, 24}, "POWER PLAY");
  targetBox_ = &AddPanel(*panel_, "TargetBox", {Anchor::TopRight, 0, 0, 90, 48});
  target_ = &targetBox_->Add<Label>("Target");
  stripBg_ = &panel_->Add<Image>("StripBg");
  stripBg_->SetPicture("strip");
  stripBg_->SetLayout({Anchor::Bottom, 0, 0, 700, 32});
  strip_ = &AddLabel(*panel_, "Strip", {Anchor::Bottom, 0, 0, 700, 32});
  challengeTab_ = &AddPanel(*panel_, "ChallengeTab", {Anchor::BottomLeft, 0, 40, 260, 32});
  challenge_ = &challengeTab_->Add<Label>("Task");
  balls_ = &AddPanel(*panel_, "Balls", {Anchor::Left, 760, 0, 330, 40});
  // Fifteen cells of width 22 fill the row's 330 exactly; they start hidden and are reused from
  // over to over.
  for (size_t i = 0; i < kStartingCells; ++i) AddCell(i);

  // Creation: the challenge tab carries the task of the challenge modes only.
  if (CONTROLLER::PlayModeSelected == 4) {
    ShowChallengeTitle();
  } else if (CONTROLLER::PlayModeSelected == 5) {
    CTTargetToWin();
  } else {
    UpdateSOTabText("");
  }
  // Runs last, once the pause button exists, since Hide also sets that button's visibility.
  Hide(true);
  targetBox_->SetVisible(canShowTargetBg);
  stripBg_->SetVisible(false);
}

Scoreboard::~Scoreboard() {
  if (panel_) ui_.root().Remove(kPanel);
}

void Scoreboard::AddCell(size_t index) {
  Panel& cell =
      AddPanel(*balls_, "Cell" + std::to_string(index), {Anchor::Left, 22.0f * index, 0, 22, 40});
  cell.Add<Label>("Ball");
  cell.Add<Label>("Suffix").SetText(" ");
  cell.SetVisible(false);
}

void Scoreboard::LayOutBallCells(size_t count) {
  // Up to six deliveries sit at the start of the row; a longer over is aligned to its end,
  // so the latest balls stay in view.
  engine::ui::Layout layout = balls_->layout();
  // Extra cells are dropped only when the count falls below seven. An over of 16 deliveries adds a
  // sixteenth cell, which stays until a refresh with six or fewer balls trims the row back to 15.
  if (count < 7) {
    layout.anchor = Anchor::Left;
    if (balls_->ChildCount() > kStartingCells) balls_->RemoveChildrenFrom(kStartingCells);
  } else {
    layout.anchor = Anchor::Right;
    layout.x = -10;
    for (size_t i = balls_->ChildCount(); i < count; ++i) AddCell(i);
  }
  if (count < 7) layout.x = 760;
  balls_->SetLayout(layout);
}

void Scoreboard::UpdateScoreCard() {
  const TeamInfo& batting = Batting();
  // If the ground has no picture for this team, the flag keeps the one it had.
  if (const std::string* picture = FlagPictureOf(flagPictures_, batting.abbrevation))
    flag_->SetPicture(*picture);
  abbreviation_->SetText(batting.abbrevation);
  score_->SetText(feed_.ScoreStr());
  overs_->SetText(feed_.OversStr());
  batsmen_->SetText(
      BatsmenLabelText(batting, CONTROLLER::StrikerIndex, CONTROLLER::NonStrikerIndex));
  // Both batsmen are written into the one label above, so the second label is kept blank.
  batsman2_->SetText("");

  const std::vector<std::string> balls = feed_.OverBalls();
  // Must come before the loop, which runs over the children this call may add or remove.
  LayOutBallCells(balls.size());
  for (size_t i = 0; i < balls_->ChildCount(); ++i) {
    auto& cell = static_cast<Panel&>(balls_->ChildAt(i));
    const bool shown = i < balls.size();
    cell.SetVisible(shown);
    if (shown) cell.Get<Label>("Ball").SetText(balls[i]);
    // Resetting each suffix first stops a note from an earlier refresh staying on a ball that has
    // none now; the notes are then written on top.
    cell.Get<Label>("Suffix").SetText(" ");
  }
  for (const auto& [position, suffix] : feed_.OverNotes()) {
    // A note whose position has no cell is skipped, as ChildAt would otherwise be asked for a
    // child that does not exist.
    if (position < 0 || static_cast<size_t>(position) >= balls_->ChildCount()) continue;
    static_cast<Panel&>(balls_->ChildAt(position)).Get<Label>("Suffix").SetText(suffix);
  }
  powerPlay_->SetVisible(CONTROLLER::PowerPlay);
}

void Scoreboard::Hide(bool hidden) {
  // Showing the strip also makes the ground the current page; hiding leaves the page name to
  // whoever hides it.
  if (!hidden) CONTROLLER::pageName = "Ground";
  keepScreenAwake = !hidden;
  panel_->SetVisible(!hidden);
  // The pause button follows the strip, so a caller that wants the strip without the button must
  // call HidePause after Hide.
  HidePause(hidden);
}

void Scoreboard::HidePause(bool hidden) { pause_->SetVisible(!hidden); }

void Scoreboard::NewOver() {
  TeamInfo& batting = CONTROLLER::TeamList.at(CONTROLLER::BattingTeamIndex);
  // Clears the over in both places, the team record and the feed. The cells keep showing the old
  // balls until the next UpdateScoreCard.
  batting.ballUpdate.assign(6, "");
  feed_.ResetOverBalls();
}

void Scoreboard::BowlerToBatsman() {
  strip_->SetText(BowlerToBatsmanText(Bowling(), CONTROLLER::CurrentBowlerIndex, Batting(),
                                      CONTROLLER::StrikerIndex));
}

// Puts the team names on the strip instead of removing it. With keep false the background is
// switched on; with keep true it stays as it was.
void Scoreboard::HideStrip(bool keep) {
  strip_->SetText(TeamsText(Batting(), Bowling()));
  if (!keep) stripBg_->SetVisible(true);
}

void Scoreboard::TargetToWin() {
  const TeamInfo& batting = Batting();
  // For a target of 151 with 120 scored this is 31; after 102 balls of a 20 over innings the strip
  // reads "Need 31 from 18 balls".
  RequiredRun = CONTROLLER::TargetToChase - batting.currentMatchScores;
  strip_->SetText(NeedText(RequiredRun, InningsOvers(), batting.currentMatchBalls));
}

void Scoreboard::CTTargetToWin() {
  const TeamInfo& batting = Batting();
  // Takes the length of the chase from totalOvers, not from the selected overs that TargetToWin
  // uses, and writes to the challenge tab, leaving the strip alone.
  UpdateSOTabText(ChaseTabText(CONTROLLER::TargetToChase, batting.currentMatchScores,
                               CONTROLLER::totalOvers, batting.currentMatchBalls));
}

void Scoreboard::ShowChallengeTitle() {
  const std::string task = LevelDescription(CONTROLLER::LevelId);
  // A level without a task leaves the tab unchanged.
  if (!task.empty()) UpdateSOTabText(task);
}

void Scoreboard::UpdateSOTabText(const std::string& text) {
  challenge_->SetText(text);
  // An empty text hides the tab, so this one call both sets and clears it.
  challengeTab_->SetVisible(!text.empty());
}

void Scoreboard::UpdateStripText(const std::string& text) { strip_->SetText(text); }

void Scoreboard::ShowTargetScreen(bool show) {
  // Remembered so that showFreeHitBg can bring the box back after a free hit, but only if the
  // target was meant to be on show.
  canShowTargetBg = show;
  target_->SetText(show ? std::to_string(CONTROLLER::TargetToChase) : "");
  targetBox_->SetVisible(show);
}

void Scoreboard::showFreeHitBg(bool freeHit) {
  targetBox_->SetVisible(!freeHit && canShowTargetBg);
}

void Scoreboard::pauseGame() { feed_.PauseGame(); }

void Scoreboard::ShowStripBackground(bool show) { stripBg_->SetVisible(show); }

void Scoreboard::BowlingControlsShown() {
  ShowStripBackground(true);
  BowlerToBatsman();
}

void Scoreboard::BowlingControlsHidden() {
  // Innings count from 0, so 1 is the chase, where the strip goes back to the runs needed. In the
  // first innings it shows the two teams and the background is left as it is.
  if (CONTROLLER::currentInnings == 1) {
    ShowStripBackground(true);
    TargetToWin();
  } else {
    strip_->SetText(TeamsText(Batting(), Bowling()));
  }
}

}  // namespace crease
