#pragma once
// PowerUps: the upgrade screen. Each attribute (power, control, agility) shows its grade,
// its progress within the grade and the price of the next 10 points; buying starts a timed
// upgrade that the timer service completes, which can be shortened by a rewarded video or
// finished at once for coins.
#include <array>

#include "engine/ui/ui_root.h"
#include "game/economy/economy_popup.h"
#include "game/economy/economy_services.h"

namespace crease {

class QuickPlayFreeEntry;

class PowerUps {
 public:
  // Attribute panels are "PowerUps/Power", "PowerUps/Control", "PowerUps/Agility", each with
  // "Grade", "Progress", "Fill", "Price", "Upgrade", "MaxBadge" and the running-state panel
  // "Running" ("Timer", "FinishCoins", "FinishNow", "Video").
  PowerUps(engine::ui::UiRoot& ui, EconomyServices& services, QuickPlayFreeEntry& timers);

  void ShowMe();
  void Close();
  // i = 1..3. Starts an upgrade after the checks, charging its price.
  void StartTimer(int i);
  // The charge: deducts the price of attribute i when online and the balance covers it.
  bool ReduceTokenAmount(int i);
  void FinishTime(int i);
  void ReduceTime(int i);
  // Offers the rewarded video that takes 6 minutes off upgrade i.
  void RewardedVideo_Upgrade(int i);

  // From the timer service: every frame while upgrade i runs, and once when it ends.
  void TimerStarted(int i, double remainingSeconds);
  void TimerEnded(int i);
  void ClearRunningMark(int i) { runningMark_[i - 1] = false; }
  // The store side of a completed upgrade, with or without the screen.
  static void CompleteUpgrade(int index, const EconomyServer& server);

  void CheckForMaxUpgrade();
  void ValidatePowerUps();
  void ResetDetails();

  // The price labels' numbers.
  int ShownPrice(int i) const;
  int ShownFinishCoins(int i) const;
  EconomyPopup& popup() { return popup_; }

 private:
  struct Row {
    engine::ui::Panel* panel;
    engine::ui::Label *grade, *progress, *price, *timer, *finishCoins;
    engine::ui::Image *fill, *runningFill, *maxBadge;
    engine::ui::Button *upgrade, *finishNow, *video;
    engine::ui::Panel* running;
  };
  void DrawAttribute(int index);
  void ChangeFinishNowCoins(int index, double remainingSeconds);
  void InsufficientCoins();

  engine::ui::UiRoot& ui_;
  EconomyServices& services_;
  QuickPlayFreeEntry& timers_;
  engine::ui::Panel& panel_;
  engine::ui::Label& xp_;
  engine::ui::Label& coins_;
  std::array<Row, 3> rows_{};
  std::array<bool, 3> runningMark_{};
  EconomyPopup popup_;
};

}  // namespace crease
