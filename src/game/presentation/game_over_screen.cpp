/*
 * Builds the result texts from the two sides and the mode in CONTROLLER and shows them on a panel.
 * Show computes them anew on each call, so the final scores must be in place first. The button
 * passes control on through onContinue.
 */
#include "game/presentation/game_over_screen.h"

#include "game/core/controller.h"
#include "game/economy/game_over_display.h"
#include "game/economy/match_earnings.h"
#include "game/presentation/screen_kit.h"
#include "game/presentation/summary_rules.h"

namespace crease {

GameOverText MakeGameOverText() {
  const TeamInfo& my = CONTROLLER::TeamList.at(CONTROLLER::myTeamIndex);
  const TeamInfo& opp = CONTROLLER::TeamList.at(CONTROLLER::opponentTeamIndex);
  const int mode = CONTROLLER::PlayModeSelected;
  const int stage = GameOverDisplay::StageOfMode(mode);
  // The headline, status and text come from comparing the two scores; the result line comes from
  // DecideResult, which also needs who batted first and the wickets.
  GameOverWords words =
      GameOverWordsOf(mode, stage, CONTROLLER::ZenithIndiaLeagueMatchIndex,
                      ResultOf(my.currentMatchScores, opp.currentMatchScores));
  // The values are matched by position to four string fields, so a swapped order would still
  // compile.
  return {std::move(words.headline), std::move(words.status), std::move(words.text),
          DecideResult(my, opp, CONTROLLER::meFirstBatting, CONTROLLER::totalWickets).line};
}

GameOverScreen::GameOverScreen(engine::ui::UiRoot& ui) : ui_(ui) {
  panel_ = &AddPanel(ui_.root(), kPanel, {Anchor::Center, 0, 0, 900, 480});
  float y = 30;
  for (const char* name : {"Headline", "Status", "Text", "Result"}) {
    AddLabel(*panel_, name, {Anchor::Top, 0, y, 820, 60});
    y += 80;
  }
  // onContinue is looked up at the click, so it can be set after construction; while unset, the
  // button does nothing.
  AddButton(*panel_, "Continue", "CONTINUE", {Anchor::BottomRight, -20, -20, 200, 56}, [this] {
    if (onContinue) onContinue();
  });
  panel_->SetVisible(false);
}

GameOverScreen::~GameOverScreen() { ui_.root().Remove(kPanel); }

void GameOverScreen::Show() {
  const GameOverText text = MakeGameOverText();
  panel_->Get<Label>("Headline").SetText(text.headline);
  panel_->Get<Label>("Status").SetText(text.status);
  panel_->Get<Label>("Text").SetText(text.text);
  panel_->Get<Label>("Result").SetText(text.result);
  panel_->SetVisible(true);
}

void GameOverScreen::Hide() { panel_->SetVisible(false); }

bool GameOverScreen::shown() const { return panel_->IsShown(); }

}  // namespace crease
