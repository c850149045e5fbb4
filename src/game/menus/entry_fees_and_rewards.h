#pragma once
// The match-length screen before team selection: the lengths a mode offers with their entry
// fees. Quick play tests the ticket balance (the fee itself is taken later); the tournaments
// only store the choice. While the free quick-play entry runs, every fee reads "FREE".
#include <vector>

#include "engine/ui/widgets.h"
#include "game/menus/menu_scene.h"

namespace crease {

class EntryFeesAndRewards {
 public:
  static constexpr const char* kPanel = "MatchLength";
  static constexpr int kMaxPackages = 3;

  explicit EntryFeesAndRewards(MenuScene scene);
  ~EntryFeesAndRewards();

  // Opens the screen for the current mode; `free` opens it in free mode.
  void ShowMe(bool free = false);
  void HideMe();
  // Chooses the package at that position on the screen.
  void SelectOvers(int index);
  void Back();

  // The overs of the packages of a mode: 2, 5, 10 (quick play), 10, 20 (knockout, league),
  // 20, 30, 50 (World Cup); none for other modes.
  static std::vector<int> PackagesOf(int mode);
  // The first overs index of a mode's packages: 0, 2, 2, 3.
  static int FirstOversIndex(int mode);

  bool freeMode = false;

 private:
  void CloseInsufficient();

  MenuScene scene_;
  engine::ui::Panel* panel_ = nullptr;
};

}  // namespace crease
