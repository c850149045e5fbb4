#pragma once
// GameOverDisplay: the earnings screen after a match of quick play, the knockout, the league
// or the World Cup. It pays the performance rewards and the base earnings of the result,
// saves the XP, shows the result texts and fills the XP bar.
#include <functional>

#include "engine/ui/ui_root.h"
#include "game/economy/economy_services.h"
#include "game/economy/match_achievements.h"
#include "game/economy/match_earnings.h"

namespace crease {

class GameOverDisplay {
 public:
  // Panel "Earnings": "Result", "Status", "Text", "Bonus", "XPGained", "XPBar" (image),
  // "XPTarget", "DoubleBadge", "Replay" (quick play only), "Continue".
  GameOverDisplay(engine::ui::UiRoot& ui, EconomyServices& services, MatchAchievements& achievements,
                  KitTable& kits);
  // The screen's first show for a finished match: pays once.
  void ShowMe();
  void HideMe();
  // The stage of the current mode (0 in quick play).
  static int StageOfMode(int mode);

  EarningsMultipliers multipliers;  // 0.0 until the first computation
  bool alreadySavedXP = false;
  // The buttons: the scene decides what a replay and leaving the screen lead to.
  std::function<void()> onReplay;
  std::function<void()> onContinue;
  int coinAmount = 0;
  int xpGained = 0;
  float barFrom = 0, barTo = 0;

 private:
  EconomyServices& services_;
  MatchAchievements& achievements_;
  KitTable& kits_;
  engine::ui::Panel& panel_;
};

// Pays a tournament result reward (prefix "WC", "T20" or "Zenith") and returns the balance.
int GetMatchResultCoin(int stage, const std::string& prefix, bool won,
                       engine::ui::Label* coinLabel);

}  // namespace crease
