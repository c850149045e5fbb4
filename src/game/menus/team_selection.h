#pragma once
// The team-selection screen: the player's team (and in quick play and the challenges the
// opponent), the difficulty, and the hand-over to the mode's next screen. It remembers the
// last teams and difficulty of each mode in the encrypted store.
#include <string>

#include "engine/ui/widgets.h"
#include "game/menus/menu_scene.h"
#include "game/menus/team_memory.h"

namespace crease {

// The stored knockout tournament ("tour", fields joined by '&') into the globals: stage, the
// player's team, overs index and match index (each when it is a number), the quarter-final,
// semi-final and final lists when present, and tournamentStr = the fields joined again.
void LoadStoredKnockout(const std::string& tour);

class TeamSelectionTWO {
 public:
  static constexpr const char* kPanel = "TeamSelection";
  static constexpr int topEightTeam = 8;  // pool of the knockout draw

  explicit TeamSelectionTWO(MenuScene scene);
  ~TeamSelectionTWO();

  void showMe();
  void hideMe();

  void EasyButtonOnClicked() { ChooseDifficulty("easy"); }
  void MediumButtonOnClicked() { ChooseDifficulty("medium"); }
  void HardButtonOnClicked() { ChooseDifficulty("hard"); }

  void myTeamLeftArrowSelected();
  void myTeamRightArrowSelected();
  void oppTeamLeftArrowSelected();
  void oppTeamRightArrowSelected();

  void Continue();
  void PaidContinue();
  void Back();
  // Stores the remembered teams of the current mode.
  void setTeams();
  // The first team whose rank is n + 1, or -1.
  static int getCorrectTeam(int n);
  // 0 reads the Pakistan edition's teams, 1 the India edition's; other indices do nothing.
  void ChooseOtherLeague(int index);
  void ReselectOver() { hideMe(); }

  // The key of the mode's stored overs choice, set by the hand-over.
  std::string oversText;

 private:
  void ChooseDifficulty(const std::string& difficulty);
  void ShowDifficulty();
  void ReadRememberedTeams();
  void ReadRememberedDifficulty();
  void SetQuickPlay();
  void SetTournamentPlay();
  void RefreshTeams();
  void SetPair(const TeamPair& pair);
  engine::ui::Panel& DifficultyPanel() const;

  MenuScene scene_;
  engine::ui::Panel* panel_ = nullptr;
};

}  // namespace crease
