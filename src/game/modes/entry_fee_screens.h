#pragma once
// The match-length screen (EntryFeesAndRewards: the packages of a mode with their fees) and
// the confirmation that states a match's entry fee (EntryFeeConfirmation).
#include <functional>
#include <string>

#include "engine/ui/ui_root.h"
#include "game/modes/mode_context.h"

namespace crease {

// modeTitle: "QUICK PLAY", "T20 WORLD CUP", "ZENITH TOURNAMENT", "ODI WORLD CUP",
// "SUPER OVER", "SUPER CHASE".
std::string ModeTitle(int mode);

class EntryFeesAndRewards {
 public:
  EntryFeesAndRewards(engine::ui::UiRoot& ui, ModeContext& context);
  // The packages of the current mode (PlayModeSelected).
  void ShowMe();
  void HideMe();
  // The package at a position: stores the mode's overs choice and opens team selection;
  // quick play first checks the balance (unless the free entry runs).
  void SelectOvers(int index);
  void Back();
  bool freeMode = false;
  std::function<void()> onTeamSelection;
  std::function<void()> onBack;

 private:
  engine::ui::UiRoot& ui_;
  ModeContext& context_;
  engine::ui::Panel& panel_;
};

class EntryFeeConfirmation {
 public:
  EntryFeeConfirmation(engine::ui::UiRoot& ui, ModeContext& context);
  void ShowMe();
  void HideMe();
  const std::string& ticketAmount() const { return ticketAmount_; }
  std::function<void()> onAccept;  // the squad page goes on to the match

 private:
  engine::ui::UiRoot& ui_;
  ModeContext& context_;
  engine::ui::Panel& panel_;
  std::string ticketAmount_;
};

// GameOverDisplay.ReplayMatch's payment on the result screen: the fee is taken (with its
// refund marker) and true returned, or the ground's insufficient-tickets notice is shown.
bool ReplayMatch(engine::ui::UiRoot& ui, ModeContext& context);

}  // namespace crease
