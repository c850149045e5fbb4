#pragma once
// The main menu's free coins: the daily reward (250 coins once a day, doubled by a video)
// and the seven-day series of a new account (500, 1000 … 3500 coins, one claim a day), and
// the free-rewards panel of rewarded videos (coins or tickets).
#include <map>
#include <string>

#include "engine/ui/ui_root.h"
#include "game/economy/economy_popup.h"
#include "game/economy/economy_services.h"

namespace crease {

class QuickPlayFreeEntry;

class DailyRewards {
 public:
  static constexpr int claimAmount = 250;
  // Panel "DailyRewards" with "Amount", "Claim" and "Double" (the video button).
  DailyRewards(engine::ui::UiRoot& ui, EconomyServices& services, QuickPlayFreeEntry& timers);
  void ShowMe();
  void ClaimDailyReward();
  void DoubleRewardSelected();
  void DoubleDailyBonus();
  void SetTimer();
  bool shown() const { return panel_.visible(); }

  bool claimed = false;
  bool showMe = false;
  bool doubleBonus = false;

 private:
  EconomyServices& services_;
  QuickPlayFreeEntry& timers_;
  engine::ui::Panel& panel_;
  std::string savedPage_;
};

class SevenDaysRewards {
 public:
  // Panel "SevenDaysRewards" with "Day0" … "Day6" (each a "Text" label), "Claim" and
  // "Double" (the video button).
  SevenDaysRewards(engine::ui::UiRoot& ui, EconomyServices& services, QuickPlayFreeEntry& timers);
  void ShowMe();
  void Claim7DayReward();
  void RVSelected();  // the video that doubles the claim
  void DailyClaim();
  void DoubleMyRewards();
  int GetRemaingingDays();
  void SetRemainingDays(int value) { remainingDays = value; }
  bool IsAvailable() const;
  bool shown() const { return panel_.visible(); }

  std::map<std::string, int> SevenDayRewardCoin;
  int remainingDays = 7;  // until the stored "remainingDays" or the server says otherwise
  bool claimed = false;
  bool showMe = false;
  bool doubleRewards = false;

 private:
  EconomyServices& services_;
  QuickPlayFreeEntry& timers_;
  engine::ui::Panel& panel_;
};

class FreeRewards {
 public:
  // Panel "FreeRewards" with the buttons "Coins" (kind 1) and "Tickets" (kind 3).
  FreeRewards(engine::ui::UiRoot& ui, EconomyServices& services);
  void ShowMe(int kind);
  // The menu's refresh of balances, spins and the sixes meter after a reward.
  std::function<void()> RefreshMenu;
  EconomyPopup& popup() { return popup_; }

 private:
  EconomyServices& services_;
  engine::ui::Panel& panel_;
  EconomyPopup popup_;
};

}  // namespace crease
