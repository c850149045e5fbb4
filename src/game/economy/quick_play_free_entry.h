#pragma once
// QuickPlayFreeEntry: the one timer service of the process. It keeps every real-time
// countdown of the game — the three upgrades, double rewards in quick play, the free quick
// play entry, the daily and seven-day rewards and the free spin — on the calendar clock, with
// each end time in the encrypted store, so a countdown goes on across scenes and restarts.
#include <array>
#include <functional>
#include <string>

#include "game/economy/economy_services.h"
#include "game/economy/stored_time.h"

namespace crease {

class PowerUps;
class DailyRewards;
class SevenDaysRewards;

// What the main menu shows of the timers; any of these may be empty.
struct TimerBadges {
  std::function<void(bool shown, const std::string& label)> FreeEntry;
  // The double-rewards badge with its two labels (minutes followed by ":", seconds).
  std::function<void(bool shown, const std::string& minutes, const std::string& seconds)>
      DoubleRewards;
  std::function<void()> RefreshSpins;  // the menu's spin count after a free spin came back
};

class QuickPlayFreeEntry {
 public:
  static constexpr int SetSessionTime = 7200;        // double rewards
  static constexpr int SetSessionTimeQP = 60;        // a free quick-play entry
  static constexpr int SetSpinTime = 86400;          // the free spin
  static constexpr int SetOneDaySessionTime = 86400; // daily and seven-day rewards

  // The first instance becomes the process's service and starts the timers; a second one is
  // inert (active() false) and does nothing.
  explicit QuickPlayFreeEntry(EconomyServices& services);
  ~QuickPlayFreeEntry();
  QuickPlayFreeEntry(const QuickPlayFreeEntry&) = delete;
  QuickPlayFreeEntry& operator=(const QuickPlayFreeEntry&) = delete;
  static QuickPlayFreeEntry* Instance() { return instance_; }
  bool active() const { return instance_ == this; }

  // Screens of the current scene; null when the scene has none.
  void Attach(PowerUps* powerUps, DailyRewards* daily, SevenDaysRewards* sevenDays);
  void SetBadges(TimerBadges badges) { badges_ = std::move(badges); }
  void SetScene(const std::string& scene) { services_.scene = scene; }

  // The calendar time the timers compare with: the device clock less the clock offset.
  DateValue Now() const;
  // The stored time of a key, or `fallback` when none is stored. A text that is not a time is
  // logged and counts as none. Reading "SevenDayRewards" or "DailyRewards" without a value
  // sets firstTime; reading any other key clears it.
  DateValue ReadTimestamp(const std::string& key, DateValue fallback);
  void WriteTimestamp(const std::string& key, DateValue time);
  // A usable time is stored under the key.
  bool HasTimestamp(const std::string& key) const;

  void StartUpgradeTimer();
  void Set_UpgradeKeys();
  void ReduceTime(int i);  // i = 1..3: 360 s less
  void FinishTime(int i);  // i = 1..3: ends now
  void CustomStart();
  void StartSpinTimer();
  void StartDayRewards();
  void SetDailyRewardsTimer();
  void SetSevenDayTimer();
  // Grants a free quick-play entry for that long (none of the game's offers does yet).
  void StartFreeEntry(int seconds = SetSessionTimeQP);

  // Once per frame, in every scene.
  void Tick();
  void OnPause(bool pause);
  void OnQuit();

  int64_t timeOffset = 0;
  DateValue freeEntryUB, doubleRewardsUB, sevendayRewardsUB, dailyRewardUB, freeSpinUB;
  std::array<DateValue, 3> upgradeUB{};  // power, control, agility
  std::array<double, 3> upgradeRemaining{};  // seconds; read by the finish-now price
  bool calledOnceA = false, calledOnceB = false, spinCalledOnce = false;
  std::array<bool, 3> upgradeCalledOnce{};
  bool loggedIn = false;
  bool canCheckFreeEntry = false;
  bool firstTime = false;
  bool showSpinPopup = false;
  std::string _sessionVal;

 private:
  void StartClockService();
  void StopClockService();
  void TickMainMenu();
  void TickUpgrades();
  void TickFreeSpin();
  void WriteAll(bool withDayRewards);

  static inline QuickPlayFreeEntry* instance_ = nullptr;
  EconomyServices& services_;
  PowerUps* powerUps_ = nullptr;
  DailyRewards* daily_ = nullptr;
  SevenDaysRewards* sevenDays_ = nullptr;
  TimerBadges badges_;
};

}  // namespace crease
