#pragma once
// The main menu: one entry per mode, which sets the mode up, reads its teams and routes to the
// unfinished-match prompt, the running tournament's own screens, the match-length screen or
// team selection. When the scene starts, DirectLink opens the screen a finished match chose
// (screenToDisplay); a notification or link the platform delivers opens it again.
#include <string>

#include "engine/services/intents.h"
#include "engine/ui/widgets.h"
#include "game/menus/menu_scene.h"

namespace crease {

class GameModeTWO {
 public:
  static constexpr const char* kPanel = "MainMenu";
  static constexpr const char* kPrompt = "IncompletePopup";

  // `intents` may be null (no platform texts).
  GameModeTWO(MenuScene scene, engine::IntentService* intents = nullptr);
  ~GameModeTWO();

  void Show();
  void Hide();

  void getExhibitionState();
  void getTournamentState();
  void getZenithState();
  void getPakState();
  void getWorldCupState();
  void getSuperOverState();
  void getSuperChaseState();

  // Opens the screen named by screenToDisplay; then, unless the scene came from the
  // preloader, syncs the player's totals.
  void DirectLink();

  // The unfinished-match prompt's answers.
  void ContinueSavedMatch();
  void EndSavedMatch();

 private:
  // Sets the mode and reads its team list.
  void SetUpMode(int mode, const char* tournamentType, const char* teamType, const char* file,
                 bool league);
  void ShowUnfinishedPrompt();
  void EnterMode(int mode);
  void EnterLeague();
  // The super over (4) and the super chase (5): an unfinished match is offered first.
  void EnterChallenge(int mode, const char* tournamentType);
  void OpenMatchLength(bool free);
  void OpenTeamSelection();
  void SetPointsTable(std::vector<std::string>& table);

  MenuScene scene_;
  engine::IntentService* intents_;
  engine::ui::Panel* panel_ = nullptr;
  engine::ui::Panel* prompt_ = nullptr;
};

}  // namespace crease
