#include "game/presentation/game_over_screen.h"

#include "game/core/controller.h"
#include "game/economy/reward_tables.h"
#include "game/presentation/screen_kit.h"
#include "game/presentation/summary_rules.h"

namespace crease {

namespace {

int StageOfMode(int mode) {
  switch (mode) {
    case 1: return CONTROLLER::TournamentStage;
    case 2: return CONTROLLER::ZenithIndiaTournamentStage;
    case 3: return CONTROLLER::WCTournamentStage;
    default: return 0;
  }
}

}  // namespace

GameOverText MakeGameOverText() {
  const TeamInfo& my = CONTROLLER::TeamList.at(CONTROLLER::myTeamIndex);
  const TeamInfo& opp = CONTROLLER::TeamList.at(CONTROLLER::opponentTeamIndex);
  const int mode = CONTROLLER::PlayModeSelected;
  const int stage = StageOfMode(mode);
  GameOverDetails::InitDescriptionValues(CONTROLLER::ZenithIndiaLeagueMatchIndex);
  ResultText texts;
  auto found = GameOverDetails::Descriptions.find(std::to_string(mode) + std::to_string(stage));
  if (found != GameOverDetails::Descriptions.end()) texts = found->second;

  GameOverText out;
  out.result = DecideResult(my, opp, CONTROLLER::meFirstBatting, CONTROLLER::totalWickets).line;
  if (my.currentMatchScores > opp.currentMatchScores) {
    out = {"YOU WON", texts.status, texts.won, out.result};
  } else if (my.currentMatchScores < opp.currentMatchScores) {
    out = {"YOU LOST", texts.status, texts.lost, out.result};
  } else if ((mode == 2 || mode == 3) && stage == 0) {
    out = {"MATCH TIED", "", "Points will be shared", out.result};
  } else {
    out = {"MATCH TIED", " YOU WON, Based on NRR", texts.won, out.result};
  }
  return out;
}

GameOverScreen::GameOverScreen(engine::ui::UiRoot& ui) : ui_(ui) {
  panel_ = &AddPanel(ui_.root(), kPanel, {Anchor::Center, 0, 0, 900, 480});
  float y = 30;
  for (const char* name : {"Headline", "Status", "Text", "Result"}) {
    AddLabel(*panel_, name, {Anchor::Top, 0, y, 820, 60});
    y += 80;
  }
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
