#pragma once
// The squad page every match passes through: the player's team and, in the modes with an
// opponent squad (0 to 3), the opponent, one row per listed player. A row opens the player
// editor; the continue button checks each listed side for one captain, one wicketkeeper and
// five to seven bowlers, states the entry fee, and on acceptance sets the match up.
#include <string>

#include "engine/ui/widgets.h"
#include "game/core/records.h"
#include "game/menus/menu_scene.h"

namespace crease {

class SquadPageTWO {
 public:
  static constexpr const char* kPanel = "Squad";
  static constexpr const char* kLoading = "SquadLoading";
  static constexpr double kNextPageDelay = 1.5;   // from acceptance to the next page
  static constexpr double kLoadingHideDelay = 0.2;

  explicit SquadPageTWO(MenuScene scene);
  ~SquadPageTWO();

  // Opens the page; `from` is the caller's tag and is kept for reference.
  void showMe(int from);
  void hideMe();
  // Shows the page again after the editor, refilled.
  void ShowAgain();
  void SetSquadPage();
  void editTeam(int row);
  // The continue button: the checks, then the entry-fee confirmation. Returns the failure id
  // shown (0 when the confirmation opened).
  int ValidateTeam();
  // The confirmation's accept.
  void Continue();
  void Back();

  // Whether the opponent's squad is listed and checked in the current mode.
  static bool ListsOpponent();

  int shownFrom = 0;

 private:
  void FillSide(engine::ui::Panel& side, int teamIndex, bool mine);
  void ShowError(const std::string& message);
  void OpenConfirmation();
  void CloseConfirmation();
  void ConfigureGameBeforeToss();
  void SetTeamIndex();
  void GoNextPage();

  MenuScene scene_;
  engine::ui::Panel* panel_ = nullptr;
  engine::ui::Panel* loading_ = nullptr;
};

}  // namespace crease
