/*
 * Runs the countdowns for free entry, double rewards, day rewards, free spins and attribute
 * upgrades. Each countdown is an end time held in memory and mirrored in the secure store, several
 * with a separate flag key that says the countdown exists. The start methods reuse a stored end or
 * write a new one, Tick compares the ends with the corrected clock and carries out each ending,
 * and pause and quit write the ends back. Stored flags must be set before the matching start
 * method runs, because it does nothing without them.
 */
#include "game/economy/quick_play_free_entry.h"

#include <cstdio>

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/economy/day_rewards.h"
#include "game/economy/power_ups.h"
#include "game/economy/upgrade_rules.h"
#include "game/economy/upgrade_state.h"
#include "game/persistence/progress_stores.h"

namespace crease {

namespace {
engine::KeyValueStore& Secure() { return ProgressStores::Secure(); }

std::string TwoDigits(long long value) {
  char buffer[24];
  // Two digits is a minimum width, so 7 becomes "07" and 100 stays "100"; negative values show as
  // "00".
  std::snprintf(buffer, sizeof buffer, "%02lld", value < 0 ? 0 : value);
  return buffer;
}
}  // namespace

QuickPlayFreeEntry::QuickPlayFreeEntry(EconomyServices& services) : services_(services) {
  if (instance_) return;  // a second service stays inert
  canCheckFreeEntry = false;
  instance_ = this;
  CustomStart();
  StartUpgradeTimer();
  StartSpinTimer();
  // A free entry granted before a restart keeps its end.
  if (Secure().HasKey("freeEntry")) freeEntryUB = ReadTimestamp("ubFreeEntry", Now());
}

QuickPlayFreeEntry::~QuickPlayFreeEntry() {
  // Only the registered service clears the pointer, so destroying a second one leaves the first in
  // place.
  if (instance_ == this) instance_ = nullptr;
}

// Each pointer may be null and is tested before use; without the upgrade screen, TickUpgrades
// completes upgrades itself. The objects are not owned, so they must stay alive while attached.
void QuickPlayFreeEntry::Attach(PowerUps* powerUps, DailyRewards* daily,
                                SevenDaysRewards* sevenDays) {
  powerUps_ = powerUps;
  daily_ = daily;
  sevenDays_ = sevenDays;
}

// Every end time is both set and compared through this method, so a device clock running 120 s
// ahead, with an offset of 120, is pulled back in both places.
DateValue QuickPlayFreeEntry::Now() const {
  return DateValue::FromUnixMillis(services_.clock.NowUnixMillis())
      .PlusSeconds(-static_cast<double>(timeOffset));
}

bool QuickPlayFreeEntry::HasTimestamp(const std::string& key) const {
  return DecodeStoredTime(ReadText(Secure(), key)).kind == StoredTime::Kind::Time;
}

DateValue QuickPlayFreeEntry::ReadTimestamp(const std::string& key, DateValue fallback) {
  StoredTime stored = DecodeStoredTime(ReadText(Secure(), key));
  if (stored.kind == StoredTime::Kind::Time) return stored.value;
  if (stored.kind == StoredTime::Kind::Malformed)
    engine::log::Warn("timer: the stored time of \"" + key + "\" is not a time; read as none");
  // Set only when no time was found: true for the two day-reward keys, false for the rest. A
  // successful read leaves the flag alone, which is why StartDayRewards clears it after use.
  firstTime = key == "SevenDayRewards" || key == "DailyRewards";
  return fallback;
}

void QuickPlayFreeEntry::WriteTimestamp(const std::string& key, DateValue time) {
  WriteText(Secure(), key, EncodeStoredTime(time));
}

void QuickPlayFreeEntry::StartClockService() {
  if (!services_.clockOffset) return;
  // The session starts before the offset is read, and callers do this before using Now, so that
  // new ends are based on the refreshed offset.
  services_.clockOffset->StartSession();
  timeOffset = services_.clockOffset->OffsetSeconds();
}

void QuickPlayFreeEntry::StopClockService() {
  if (services_.clockOffset) services_.clockOffset->EndSession();
}

// --- Starting the timers -------------------------------------------------------------

void QuickPlayFreeEntry::CustomStart() {
  if (!active() || !services_.InMainMenu() || !Secure().HasKey("doubleRewards")) return;
  StartClockService();
  // A stored end is kept, so reopening the game does not prolong the offer; only a missing one
  // gets a full session.
  if (!HasTimestamp("ubDoubleRewards")) {
    doubleRewardsUB = Now().PlusSeconds(SetSessionTime);
    WriteTimestamp("ubDoubleRewards", doubleRewardsUB);
  } else {
    doubleRewardsUB = ReadTimestamp("ubDoubleRewards", Now());
  }
}

void QuickPlayFreeEntry::StartUpgradeTimer() {
  if (!active()) return;
  for (int i = 0; i < kAttributeCount; ++i) {
    if (!upgrades::IsRunning(i)) continue;
    StartClockService();
    // A lost or unreadable end time gives a fresh full duration, never an instant finish.
    if (!HasTimestamp(upgrades::kUBPrefs[i])) {
      int seconds = PaymentDetails::StoreUpgradeTimer()[std::to_string(upgrades::Grade(i))];
      upgradeUB[i] = Now().PlusSeconds(seconds);
      WriteTimestamp(upgrades::kUBPrefs[i], upgradeUB[i]);
    } else {
      // The loop covers all attributes, so starting one upgrade passes over the others that are
      // running. Reading their stored ends back keeps their countdowns, including any shortening,
      // which ReduceTime and FinishTime also write to the store.
      upgradeUB[i] = ReadTimestamp(upgrades::kUBPrefs[i], Now());
    }
  }
}

// Restores the stored flags from the marks in memory, and does so before StartUpgradeTimer, which
// skips attributes without a running state.
void QuickPlayFreeEntry::Set_UpgradeKeys() {
  for (int i = 0; i < kAttributeCount; ++i) {
    if (!upgrades::TimerStarted(i)) continue;
    WriteInt(Secure(), upgrades::kUpgradePrefs[i], 1);
  }
  StartUpgradeTimer();
}

void QuickPlayFreeEntry::ReduceTime(int i) {
  int index = i - 1;
  if (index < 0 || index >= kAttributeCount || !upgrades::IsRunning(index)) return;
  // Takes off 360 s without a lower limit. With 300 s left the end falls 60 s into the past, and
  // the next tick completes the upgrade.
  upgradeUB[index] = upgradeUB[index].PlusSeconds(-360);
  WriteTimestamp(upgrades::kUBPrefs[index], upgradeUB[index]);
}

void QuickPlayFreeEntry::FinishTime(int i) {
  int index = i - 1;
  if (index < 0 || index >= kAttributeCount || !upgrades::IsRunning(index)) return;
  // Nothing is completed here; the next TickUpgrades finds no time left and runs the ordinary
  // ending.
  upgradeUB[index] = Now();
  WriteTimestamp(upgrades::kUBPrefs[index], upgradeUB[index]);
  if (powerUps_) powerUps_->ClearRunningMark(i);
}

void QuickPlayFreeEntry::StartSpinTimer() {
  if (!active()) return;
  // Without the flag no wait is running, so the spin can be offered right away.
  if (!Secure().HasKey("freeSpinTimer")) {
    showSpinPopup = true;
    return;
  }
  showSpinPopup = false;
  if (!HasTimestamp("ubFreeSpin")) {
    freeSpinUB = Now().PlusSeconds(SetSpinTime);
    WriteTimestamp("ubFreeSpin", freeSpinUB);
  } else {
    freeSpinUB = ReadTimestamp("ubFreeSpin", Now());
  }
}

void QuickPlayFreeEntry::SetDailyRewardsTimer() {
  StartClockService();
  dailyRewardUB = Now().PlusSeconds(SetOneDaySessionTime);
  WriteTimestamp("DailyRewards", dailyRewardUB);
  // Marks the reward as taken until TickMainMenu finds that the end has passed.
  if (daily_) daily_->claimed = true;
}

void QuickPlayFreeEntry::SetSevenDayTimer() {
  StartClockService();
  sevendayRewardsUB = Now().PlusSeconds(SetOneDaySessionTime);
  WriteTimestamp("SevenDayRewards", sevendayRewardsUB);
  if (sevenDays_) sevenDays_->claimed = true;
}

void QuickPlayFreeEntry::StartFreeEntry(int seconds) {
  WriteInt(Secure(), "freeEntry", 1);
  freeEntryUB = Now().PlusSeconds(seconds);
  WriteTimestamp("ubFreeEntry", freeEntryUB);
  // Re-arms the one-time ending in TickMainMenu, which would otherwise skip the end of this new
  // entry if an earlier one had already ended.
  calledOnceA = false;
}

void QuickPlayFreeEntry::StartDayRewards() {
  if (!active()) return;
  // The seven-day rewards come first: while any of their days remain, this branch returns on every
  // path and the daily reward is not considered.
  if (sevenDays_ && sevenDays_->GetRemaingingDays() >= 1) {
    if (!loggedIn) return;
    if (sevenDays_->remainingDays == 7) {
      sevenDays_->showMe = true;
      sevenDays_->ShowMe();
      return;
    }
    sevendayRewardsUB = ReadTimestamp("SevenDayRewards", Now());
    // No stored end means that no wait has begun, so one starts now. Without this test the
    // fallback of the present time would decide the case instead.
    if (firstTime) {
      firstTime = false;
      SetSevenDayTimer();
    } else if (sevendayRewardsUB < Now()) {
      sevenDays_->showMe = true;
      sevenDays_->claimed = false;
    } else {
      StartClockService();
      sevenDays_->claimed = true;
    }
    return;
  }
  if (!daily_) return;
  dailyRewardUB = ReadTimestamp("DailyRewards", Now());
  if (firstTime) {
    firstTime = false;
    // As with the seven-day rewards, a missing end starts a wait rather than showing the reward.
    SetDailyRewardsTimer();
  } else if (dailyRewardUB >= Now()) {
    StartClockService();
    daily_->claimed = true;
  } else {
    daily_->showMe = true;
    daily_->claimed = false;
    daily_->ShowMe();
  }
}

// --- The tick ------------------------------------------------------------------------

void QuickPlayFreeEntry::Tick() {
  if (!active()) return;
  // Offers and day rewards advance only in the main menu, while upgrades and the free spin also
  // run down during a match.
  if (services_.InMainMenu()) TickMainMenu();
  TickUpgrades();
  TickFreeSpin();
}

void QuickPlayFreeEntry::TickMainMenu() {
  DateValue now = Now();
  if (Secure().HasKey("freeEntry")) {
    double remaining = freeEntryUB.SecondsSince(now);
    if (remaining <= 0) {
      // Limits the ending to one pass until a running entry, or a new one, re-arms it.
      if (!calledOnceA) {
        calledOnceA = true;
        Secure().DeleteKey("freeEntry");
        CONTROLLER::IsQuickPlayFree = false;
        if (badges_.FreeEntry) badges_.FreeEntry(false, "");
        Secure().DeleteKey("ubFreeEntry");
        _sessionVal.clear();
      }
    } else {
      calledOnceA = false;
      CONTROLLER::IsQuickPlayFree = true;
      // Fractions of a second are dropped: 125.7 s left shows as "00:02:05".
      long long whole = static_cast<long long>(remaining);
      if (badges_.FreeEntry)
        badges_.FreeEntry(true, "00:" + TwoDigits(whole / 60 % 60) + ":" + TwoDigits(whole % 60));
    }
  }
  // Written as "not later than now", so an end exactly equal to the present already counts as
  // reached.
  if (daily_ && daily_->claimed && !(dailyRewardUB > now)) {
    daily_->showMe = true;
    daily_->claimed = false;
    _sessionVal.clear();
  }
  double doubleLeft = doubleRewardsUB.SecondsSince(now);
  if (!Secure().HasKey("doubleRewards") || doubleLeft <= 0) {
    // Tested before the key and the static flag are cleared below, since afterwards nothing would
    // show that an offer had just ended. With no offer running, this branch repeats on each tick
    // and leaves the session value alone.
    if (Secure().HasKey("doubleRewards") || CONTROLLER::QPDoubleRewards) _sessionVal.clear();
    Secure().DeleteKey("doubleRewards");
    CONTROLLER::QPDoubleRewards = false;
    if (badges_.DoubleRewards) badges_.DoubleRewards(false, "", "");
    Secure().DeleteKey("ubDoubleRewards");
  } else {
    CONTROLLER::QPDoubleRewards = true;
    long long whole = static_cast<long long>(doubleLeft);
    // The minutes are not wrapped into hours, so 4000 s shows as "66:" and "40".
    if (badges_.DoubleRewards)
      badges_.DoubleRewards(true, TwoDigits(whole / 60) + ":", TwoDigits(whole % 60));
  }
  // Needs a signed-in player and remaining days, in addition to the claimed mark and a passed end.
  if (sevenDays_ && loggedIn && sevenDays_->remainingDays > 0 && sevenDays_->claimed &&
      !(sevendayRewardsUB > now)) {
    sevenDays_->showMe = true;
    sevenDays_->claimed = false;
    _sessionVal.clear();
  }
}

void QuickPlayFreeEntry::TickUpgrades() {
  for (int index = 0; index < kAttributeCount; ++index) {
    if (!upgrades::IsRunning(index)) continue;
    int i = index + 1;
    double remaining = upgradeUB[index].SecondsSince(Now());
    // Held at 0 once the end has passed, so readers never get a negative time.
    upgradeRemaining[index] = remaining > 0 ? remaining : 0;
    if (remaining > 0) {
      // Re-armed while time remains, so that the next ending is handled once.
      upgradeCalledOnce[index] = false;
      if (powerUps_) powerUps_->TimerStarted(i, remaining);
      // Marks the end time in memory as live; saving, resuming and Set_UpgradeKeys rely on this
      // mark.
      upgrades::TimerStarted(index) = true;
    } else if (!upgradeCalledOnce[index]) {
      // TimerEnded calls CompleteUpgrade itself, so exactly one of the two paths adds the points.
      if (powerUps_) powerUps_->TimerEnded(i);
      else PowerUps::CompleteUpgrade(index, services_.server);
      // Without this the next upgrade of the attribute could pick up the old end.
      Secure().DeleteKey(upgrades::kUBPrefs[index]);
      upgradeCalledOnce[index] = true;
      _sessionVal.clear();
    }
  }
}

void QuickPlayFreeEntry::TickFreeSpin() {
  if (!Secure().HasKey("freeSpinTimer")) return;
  if (freeSpinUB.SecondsSince(Now()) <= 0) {
    if (spinCalledOnce) return;
    spinCalledOnce = true;
    // Both keys go before the badge callback runs, so it already sees the wait as over.
    Secure().DeleteKey("ubFreeSpin");
    Secure().DeleteKey("freeSpinTimer");
    if (services_.InMainMenu() && badges_.RefreshSpins) badges_.RefreshSpins();
    showSpinPopup = true;
    _sessionVal.clear();
  } else {
    spinCalledOnce = false;
  }
}

// --- Pause, resume, quit ---------------------------------------------------------------

void QuickPlayFreeEntry::WriteAll(bool withDayRewards) {
  StopClockService();
  if (CONTROLLER::IsQuickPlayFree) WriteTimestamp("ubFreeEntry", freeEntryUB);
  // Both conditions are needed: the mark shows that the end in memory has been in use, and the
  // running state shows that the upgrade has not completed since. Writing without them could
  // replace a good stored end or bring back a finished one.
  for (int i = 0; i < kAttributeCount; ++i)
    if (upgrades::TimerStarted(i) && upgrades::IsRunning(i))
      WriteTimestamp(upgrades::kUBPrefs[i], upgradeUB[i]);
  // Only while double rewards run: a stale end must not outlive the offer.
  if (Secure().HasKey("doubleRewards")) WriteTimestamp("ubDoubleRewards", doubleRewardsUB);
  if (!withDayRewards) return;
  // The claimed mark means a wait is under way, so only then is there an end worth saving.
  if (sevenDays_ && sevenDays_->claimed) WriteTimestamp("SevenDayRewards", sevendayRewardsUB);
  if (daily_ && daily_->claimed) WriteTimestamp("DailyRewards", dailyRewardUB);
}

void QuickPlayFreeEntry::OnPause(bool pause) {
  if (!active()) return;
  if (pause) return WriteAll(false);
  // Resuming reads back what pausing wrote, under the same conditions. One value of now serves as
  // the fallback throughout, so a missing end reads as due at this moment.
  DateValue now = Now();
  if (CONTROLLER::IsQuickPlayFree) freeEntryUB = ReadTimestamp("ubFreeEntry", now);
  for (int i = 0; i < kAttributeCount; ++i)
    if (upgrades::TimerStarted(i) && upgrades::IsRunning(i))
      upgradeUB[i] = ReadTimestamp(upgrades::kUBPrefs[i], now);
  if (Secure().HasKey("doubleRewards")) doubleRewardsUB = ReadTimestamp("ubDoubleRewards", now);
}

void QuickPlayFreeEntry::OnQuit() {
  // Quitting saves the day-reward ends too, which pausing leaves out.
  if (active()) WriteAll(true);
}

}  // namespace crease
