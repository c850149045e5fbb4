#pragma once
// The player editor opened from a squad-page row: name, captain, wicketkeeper, batting hand,
// bowling kind and bowling hand. It works on copies and writes the record only on a valid
// save, which also stores the mode's squad copy; a player is never both keeper and bowler.
#include <string>

#include "engine/ui/widgets.h"
#include "game/menus/menu_scene.h"

namespace crease {

class EditPlayersTWO {
 public:
  static constexpr const char* kPanel = "EditPlayer";
  static constexpr const char* kDiscardQuestion = "Are you sure to discard the changes made!";

  explicit EditPlayersTWO(MenuScene scene);
  ~EditPlayersTWO();

  // Opens the editor for CONTROLLER's EditTeamIndex / EditPlayerIndex, filled from the record.
  void EditPlayerInfo();
  void SetPlayerInfo();
  void SetBowlerType();
  void WicketKeeperChoosed(bool on);
  void BowlerTypeChoosed(int value);
  void SavePlayerInfo();
  void CancelEdit();
  // The discard question's answers.
  void YesButton();
  void NoButton();

  bool edited = false;
  // Working copies of the player being edited.
  bool isKeeper = false;
  std::string bowlingRank;

 private:
  void Close();
  void ShowError(const std::string& message);
  void SelectKind(int kind);
  int SelectedKind() const;
  void SelectHand(const char* prefix, bool left);
  void ShowBowlingHands(bool shown);
  void Touched() { edited = true; }

  MenuScene scene_;
  engine::ui::Panel* panel_ = nullptr;
  std::string openedName_;  // the name input's text when the editor opened
};

}  // namespace crease
