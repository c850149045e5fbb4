/*
 * Pays out the menu's free offers: a daily amount, a series of seven rising claims, and coins or
 * tickets for watched videos. In the first two, the plain button and the rewarded video both end
 * in one claim method, which reads a doubling flag, saves the coins and hides the panel. The day
 * of the series is worked out from "remainingDays" in the secure store. Waiting times belong to
 * QuickPlayFreeEntry: a claim sets its timer there, and the last claim of the series starts the
 * daily rewards instead.
 */
#include "game/economy/day_rewards.h"

#include "engine/ui/builders.h"
#include "game/core/controller.h"
#include "game/economy/quick_play_free_entry.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {

using namespace engine::ui;
using C = CONTROLLER;

// --- Daily reward -----------------------------------------------------------------------

DailyRewards::DailyRewards(UiRoot& ui, EconomyServices& services, QuickPlayFreeEntry& timers)
    : services_(services), timers_(timers), panel_(ui.Add<Panel>("DailyRewards")) {
  panel_.SetVisible(false);
  panel_.Add<Label>("Amount").SetText(std::to_string(claimAmount) + " COINS");
  AddButton(panel_, "Claim", "CLAIM", {}, [this] { ClaimDailyReward(); });
  Button& twice = panel_.Add<Button>("Double");
  twice.SetHandler([this] { DoubleRewardSelected(); });
}

// Clears the flags of the previous offer; with claimed still set, ClaimDailyReward would return at
// once. The current page name is kept so that the claim can put it back.
void DailyRewards::ShowMe() {
  panel_.Get<Button>("Double").SetVisible(true);
  savedPage_ = C::pageName;
  C::pageName = "daily";
  showMe = false;
  claimed = false;
  doubleBonus = false;
  panel_.SetVisible(true);
}

void DailyRewards::ClaimDailyReward() {
  if (claimed) return;  // one claim per offer, even from a late video
  claimed = true;
  // 250 coins, or 500 when DoubleDailyBonus set the flag before calling here.
  int amount = doubleBonus ? 2 * claimAmount : claimAmount;
  SavePlayerPrefs::SaveUserCoins(amount, 0, amount);
  if (services_.Online()) services_.server.Sync();
  SetTimer();
  C::pageName = savedPage_;
  panel_.SetVisible(false);
}

// Also closes the offer, so after a direct call a claim pays nothing until ShowMe runs again.
void DailyRewards::SetTimer() {
  timers_.SetDailyRewardsTimer();
  claimed = true;
}

void DailyRewards::DoubleRewardSelected() {
  if (!services_.ads || !services_.ads->IsReady(engine::AdFormat::Rewarded, "DoubleDailyBonus"))
    return;
  // The callback holds a bare this, so the screen has to outlive the video. An outcome without a
  // reward changes nothing, which leaves the plain claim open.
  services_.ads->Show(engine::AdFormat::Rewarded, "DoubleDailyBonus",
                      [this](const engine::AdOutcome& outcome) {
                        if (outcome.Rewarded()) DoubleDailyBonus();
                      });
}

void DailyRewards::DoubleDailyBonus() {
  doubleBonus = true;
  ClaimDailyReward();
}

// --- Seven-day series -------------------------------------------------------------------

SevenDaysRewards::SevenDaysRewards(UiRoot& ui, EconomyServices& services,
                                   QuickPlayFreeEntry& timers)
    : services_(services), timers_(timers), panel_(ui.Add<Panel>("SevenDaysRewards")) {
  // Keys run from "day0" to "day6": day0 gives 500, day2 gives 1500, day6 gives 3500.
  for (int d = 0; d < 7; ++d) SevenDayRewardCoin["day" + std::to_string(d)] = 500 * (d + 1);
  panel_.SetVisible(false);
  for (int d = 0; d < 7; ++d) panel_.Add<Panel>("Day" + std::to_string(d)).Add<Label>("Text");
  AddButton(panel_, "Claim", "CLAIM", {}, [this] { Claim7DayReward(); });
  panel_.Add<Button>("Double").SetHandler([this] { RVSelected(); });
}

// Refreshes the member from the store, or seeds the store from the member when no value exists. A
// value given to SetRemainingDays therefore counts here only while nothing is stored.
int SevenDaysRewards::GetRemaingingDays() {
  auto stored = ReadInt(ProgressStores::Secure(), "remainingDays");
  if (!stored) WriteInt(ProgressStores::Secure(), "remainingDays", remainingDays);
  else remainingDays = *stored;
  return remainingDays;
}

// Does not seed the store, so an absent value reads as 0 and the series counts as unavailable
// until a number has been written.
bool SevenDaysRewards::IsAvailable() const {
  return ReadInt(ProgressStores::Secure(), "remainingDays").value_or(0) > 0;
}

void SevenDaysRewards::ShowMe() {
  // With 5 days remaining, today is 2: Day0 and Day1 show as claimed, Day2 is highlighted with
  // 1500 coins and the later days stay plain. With 0 remaining, today is 7, so all seven show as
  // claimed and the button is disabled.
  int today = 7 - GetRemaingingDays();
  for (int d = 0; d < 7; ++d) {
    Panel& day = panel_.Get<Panel>("Day" + std::to_string(d));
    std::string coins = std::to_string(SevenDayRewardCoin["day" + std::to_string(d)]);
    Label& text = day.Get<Label>("Text");
    if (d < today) {
      text.SetText("<size=60>" + coins + "</size>\nCOINS\n<size=50>CLAIMED</size>");
      day.SetColour("grey");
    } else if (d == today) {
      text.SetText("<size=60>" + coins + "</size><size=40>\nCOINS\nREWARDED</size>");
      day.SetColour("highlight");
    } else {
      text.SetText("<size=40>" + coins + "</size>\n<size=25>COINS</size>");
      day.SetColour("");
    }
  }
  // Drops a doubling left by a video that ended after the claim, since DailyClaim sets the flag
  // before Claim7DayReward can turn it away.
  doubleRewards = false;
  panel_.Get<Button>("Claim").SetInteractable(today >= 0 && today < 7);
  panel_.SetVisible(true);
}

void SevenDaysRewards::Claim7DayReward() {
  int day = 7 - GetRemaingingDays();
  if (day < 0 || day > 6 || !panel_.visible()) return;  // nothing left, or already claimed
  C::pageName = "landingPage";
  int amount = SevenDayRewardCoin["day" + std::to_string(day)] * (doubleRewards ? 2 : 1);
  SavePlayerPrefs::SaveUserCoins(amount, 0, amount);
  // GetRemaingingDays has just loaded the member, so the step down starts from the stored count,
  // and server and store get the same new value.
  remainingDays -= 1;
  if (services_.server.SevenDayBonus) services_.server.SevenDayBonus(remainingDays);
  WriteInt(ProgressStores::Secure(), "remainingDays", remainingDays);
  showMe = false;
  if (remainingDays > 0) {
    timers_.SetSevenDayTimer();
  } else {
    claimed = false;
    // Set before StartDayRewards so that the call finds it set.
    timers_.firstTime = true;
    timers_.StartDayRewards();
  }
  if (services_.server.FullSync) services_.server.FullSync();
  doubleRewards = false;
  panel_.SetVisible(false);
}

void SevenDaysRewards::RVSelected() {
  if (!services_.ads || !services_.ads->IsReady(engine::AdFormat::Rewarded, "DailyClaim")) return;
  services_.ads->Show(engine::AdFormat::Rewarded, "DailyClaim",
                      [this](const engine::AdOutcome& outcome) {
                        if (outcome.Rewarded()) DailyClaim();
                      });
}

void SevenDaysRewards::DailyClaim() {
  doubleRewards = true;
  Claim7DayReward();
}

void SevenDaysRewards::DoubleMyRewards() {
  doubleRewards = true;
  Claim7DayReward();
}

// --- Free rewards -----------------------------------------------------------------------

FreeRewards::FreeRewards(UiRoot& ui, EconomyServices& services)
    : services_(services), panel_(ui.Add<Panel>("FreeRewards")), popup_(ui.root(), "FreeRewardsPopup") {
  panel_.Add<Button>("Coins").SetHandler([this] { ShowMe(1); });
  panel_.Add<Button>("Tickets").SetHandler([this] { ShowMe(3); });
}

// Only kinds 1 and 3 pay; any kind other than 1 asks for the tickets placement.
void FreeRewards::ShowMe(int kind) {
  const std::string placement = kind == 1 ? "FreeCoins" : "FreeTickets";
  if (!services_.ads || !services_.ads->IsReady(engine::AdFormat::Rewarded, placement)) {
    C::pageName = "noVid";
    popup_.Show("NO VIDEO", "No video available at this time");
    return;
  }
  services_.ads->Show(engine::AdFormat::Rewarded, placement,
                      [this, kind](const engine::AdOutcome& outcome) {
                        if (!outcome.Rewarded()) return;
                        if (kind == 1) {
                          SavePlayerPrefs::SaveUserCoins(50, 0, 50);
                          if (RefreshMenu) RefreshMenu();
                        } else if (kind == 3) {
                          SavePlayerPrefs::SaveUserTickets(2, 0, 2);
                          C::pageName = "FreeTickets";
                          popup_.Show("FREE TICKETS", "2 TICKETS ADDED!");
                        }
                      });
}

}  // namespace crease
