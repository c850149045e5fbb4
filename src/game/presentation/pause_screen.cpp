/*
 * Shows the two teams, the score and any chase line while play is paused, and passes the player's
 * choice to callbacks. ShowForMatch prepares the lines from CONTROLLER and hands them to Show,
 * which fills the panel. The buttons do not hide the screen themselves; that is left to whoever
 * handles the callbacks.
 */
#include "game/presentation/pause_screen.h"

#include "game/core/controller.h"
#include "game/presentation/strip_text.h"
#include "game/presentation/screen_kit.h"
#include "game/presentation/text_utils.h"

namespace crease {

PauseScreen::PauseScreen(engine::ui::UiRoot& ui, std::vector<std::string> flagPictures)
    : ui_(ui), flagPictures_(std::move(flagPictures)) {
  panel_ = &AddPopup(ui_.root(), kPanel, {Anchor::Center, 0, 0, 800, 480});
  for (const char* name : {"MyTeam", "OppTeam", "Score", "Need", "SkipNote"})
    panel_->Add<Label>(name);
  panel_->Add<Image>("MyFlag");
  panel_->Add<Image>("OppFlag");
  AddButton(*panel_, "Resume", "RESUME", {Anchor::Bottom, -220, -20, 200, 56},
            [this] { if (onResume) onResume(); });
  AddButton(*panel_, "Skip", "SKIP OVERS", {Anchor::Bottom, 0, -20, 200, 56}, [this] { Skip(); });
  AddButton(*panel_, "Quit", "QUIT", {Anchor::Bottom, 220, -20, 200, 56},
            [this] { if (onQuit) onQuit(); });
  // The note's text is set once; afterwards only its visibility changes.
  panel_->Get<Label>("SkipNote").SetText("Overs can be skipped only before the ball is bowled");
  panel_->SetVisible(false);
}

PauseScreen::~PauseScreen() { ui_.root().Remove(kPanel); }

void PauseScreen::Show(const std::string& scoreLine, const std::string& needLine) {
  // Fills one team's name and flag. An index without a team is skipped, and the flag is set only
  // if a picture is found for the team's abbreviation.
  auto side = [this](const char* label, const char* flag, int index) {
    const TeamInfo* found = TeamAt(index);
    if (!found) return;
    const TeamInfo& team = *found;
    panel_->Get<Label>(label).SetText(team.teamName);
    if (const std::string* picture = FlagPictureOf(flagPictures_, team.abbrevation))
      panel_->Get<Image>(flag).SetPicture(*picture);
  };
  side("MyTeam", "MyFlag", CONTROLLER::myTeamIndex);
  side("OppTeam", "OppFlag", CONTROLLER::opponentTeamIndex);
  panel_->Get<Label>("Score").SetText(scoreLine);
  panel_->Get<Label>("Need").SetText(needLine);
  panel_->Get("Need").SetVisible(!needLine.empty());
  panel_->Get("SkipNote").SetVisible(false);
  // The challenges are played ball by ball to the end.
  const int mode = CONTROLLER::PlayModeSelected;
  // Set on each Show, so the button returns when a later match is in another mode.
  panel_->Get("Skip").SetVisible(mode != 4 && mode != 5);
  panel_->SetVisible(true);
}

void PauseScreen::ShowForMatch(const std::string& scoreStr, const std::string& oversStr) {
  const TeamInfo& batting = CONTROLLER::TeamList.at(CONTROLLER::BattingTeamIndex);
  // Only the innings numbered 1 has a target to chase. Otherwise the line is empty, and Show hides
  // the label.
  const std::string need =
      CONTROLLER::currentInnings == 1
          ? PauseNeedLine(batting, CONTROLLER::TargetToChase,
                          CONTROLLER::Overs.at(CONTROLLER::oversSelectedIndex))
          : "";
  Show(PauseScoreLine(batting, scoreStr, oversStr), need);
}

void PauseScreen::Hide() { panel_->SetVisible(false); }

bool PauseScreen::shown() const { return panel_->IsShown(); }

// Once the ball is released the note appears and onSkip is not called. With no ballReleased set,
// the skip goes ahead.
void PauseScreen::Skip() {
  if (ballReleased && ballReleased()) {
    panel_->Get("SkipNote").SetVisible(true);
    return;
  }
  if (onSkip) onSkip();
}

}  // namespace crease
