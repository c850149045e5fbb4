#pragma once
// The prize wheel (one spin per turn, twelve prizes drawn from the prize table) and the free
// daily spin offered by the timer service.
#include <array>
#include <functional>
#include <string>

#include "engine/time/easing.h"
#include "engine/time/scheduler.h"
#include "engine/ui/ui_root.h"
#include "game/economy/economy_popup.h"
#include "game/economy/economy_services.h"
#include "game/economy/prize_table.h"

namespace crease {

class QuickPlayFreeEntry;

class SpinWheel {
 public:
  static constexpr float anglePerItem = 30;
  static constexpr double kTurnSeconds = 4.5;
  static constexpr double kResultDelay = 0.2;
  static inline int itemNumber = 0;  // the prize of the turn in progress
  static inline int index = 0;       // the last prize shown

  // Panel "SpinWheel" ("Spin", "Video", "Back", "RemainingSpins") and its result panel
  // "SpinWheel/Result" ("TopText", "SpinWheelSubPanelText", "SpinAgain", "Reward").
  // Without a scheduler a turn ends at once.
  SpinWheel(engine::ui::UiRoot& ui, EconomyServices& services, QuickPlayFreeEntry& timers,
            SpinWheel_Probability& prizes, engine::Scheduler* scheduler);
  ~SpinWheel();

  void ShowMe();
  void SpinAgainButtonClicked();
  void DisplaySubPanelText();
  void SpinAgain();
  void BackButtonClicked();
  // The rewarded video "FreeSpin" for a player without spins.
  void WatchVideoForSpin();

  // The wheel's z angle t seconds into a turn.
  float AngleAt(double t) const;
  bool turning() const { return turning_; }

  int randomTime = 3;
  std::array<engine::Ease, 3> curves = {engine::Ease::OutQuad, engine::Ease::OutCubic,
                                        engine::Ease::InOutCubic};
  float wheelAngle = 0;
  // The menu's refresh of its balances; and whether the store screen is open.
  std::function<void()> RefreshMenu;
  std::function<bool()> StoreOpen;
  EconomyPopup& popup() { return popup_; }

 private:
  void ApplyPrize(int prize);

  engine::ui::UiRoot& ui_;
  EconomyServices& services_;
  QuickPlayFreeEntry& timers_;
  SpinWheel_Probability& prizes_;
  engine::Scheduler* scheduler_;
  engine::ui::Panel& panel_;
  engine::ui::Panel& result_;
  EconomyPopup popup_;
  bool turning_ = false;
  float startAngle_ = 0, targetAngle_ = 0;
  engine::Ease curve_ = engine::Ease::OutQuad;
};

class DailySpin {
 public:
  // Panel "DailySpin" with "Claim".
  DailySpin(engine::ui::UiRoot& ui, EconomyServices& services, QuickPlayFreeEntry& timers,
            SpinWheel& wheel);
  void ShowMe();
  void ClaimFreeSpin();
  bool shown() const { return panel_.visible(); }

 private:
  EconomyServices& services_;
  QuickPlayFreeEntry& timers_;
  SpinWheel& wheel_;
  engine::ui::Panel& panel_;
};

}  // namespace crease
