/*
 * Draws the three attribute rows and turns button presses into timed upgrades. A press goes
 * through the checks in StartTimer, is charged, and leaves a running flag in the secure store; the
 * timer service then calls back into TimerStarted while time remains and TimerEnded when it is
 * over. Finishing early or watching a video only moves the end time, so the points are still added
 * through that same ending. Balance, XP and the current page live in the static members of
 * CONTROLLER. Public methods count attributes from 1, while rows and the upgrade state count from
 * 0.
 */
#include "game/economy/power_ups.h"

#include <algorithm>
#include <string>

#include "engine/ui/builders.h"
#include "game/core/controller.h"
#include "game/economy/quick_play_free_entry.h"
#include "game/economy/stored_time.h"
#include "game/economy/upgrade_rules.h"
#include "game/economy/upgrade_state.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {

using namespace engine::ui;
using C = CONTROLLER;

namespace {
// The price depends on the grade alone, so two attributes at the same grade cost the same.
int Price(int index) {
  return PaymentDetails::StoreUpgradeAmount()[std::to_string(upgrades::Grade(index))];
}
// std::stoi throws when the text has no leading number or one too large for an int; both read as
// 0.
int NumberIn(const Label& label) {
  try {
    return std::stoi(label.text());
  } catch (...) {
    return 0;
  }
}
}  // namespace

PowerUps::PowerUps(UiRoot& ui, EconomyServices& services, QuickPlayFreeEntry& timers)
    : ui_(ui),
      services_(services),
      timers_(timers),
      panel_(ui.Add<Panel>("PowerUps")),
      xp_(panel_.Add<Label>("XP")),
      coins_(panel_.Add<Label>("Coins")),
      popup_(ui.root(), "PowerUpsPopup") {
  panel_.SetVisible(false);
  panel_.Add<Button>("Back").SetHandler([this] { Close(); });
  for (int index = 0; index < kAttributeCount; ++index) {
    // The handlers run long after the loop has ended, so they capture this 1-based copy by value.
    // They also capture the screen itself, which must therefore outlive its buttons.
    int i = index + 1;
    Row& row = rows_[index];
    row.panel = &AddPanel(panel_, upgrades::kNames[index],
                          {Anchor::Left, 40.0f + 400.0f * index, 0, 380, 500});
    row.grade = &row.panel->Add<Label>("Grade");
    row.progress = &row.panel->Add<Label>("Progress");
    row.fill = &row.panel->Add<Image>("Fill");
    row.price = &row.panel->Add<Label>("Price");
    row.upgrade = &AddButton(*row.panel, "Upgrade", "UPGRADE", {}, [this, i] { StartTimer(i); });
    row.maxBadge = &row.panel->Add<Image>("MaxBadge");
    row.maxBadge->SetVisible(false);
    row.running = &row.panel->Add<Panel>("Running");
    row.running->SetVisible(false);
    row.timer = &row.running->Add<Label>("Timer");
    row.runningFill = &row.running->Add<Image>("Fill");
    row.finishCoins = &row.running->Add<Label>("FinishCoins");
    row.finishNow =
        &AddButton(*row.running, "FinishNow", "FINISH NOW", {}, [this, i] { FinishTime(i); });
    row.video = &row.running->Add<Button>("Video");
    row.video->SetHandler([this, i] { RewardedVideo_Upgrade(i); });
  }
  ValidatePowerUps();
}

void PowerUps::ShowMe() {
  for (Row& row : rows_) row.fill->SetFill(0);
  // Taken from the stored state, so an upgrade begun earlier shows its running panel at once
  // instead of on the next tick.
  for (int index = 0; index < kAttributeCount; ++index)
    rows_[index].running->SetVisible(upgrades::IsRunning(index));
  ResetDetails();
  panel_.SetVisible(true);
  C::pageName = "upgrades";
  // Drawing comes before the maximum check, because the check overwrites the progress text and
  // fill that DrawAttribute sets for a maxed row.
  ValidatePowerUps();
  CheckForMaxUpgrade();
  LoadPlayerPrefs::GetPowerUpDetails();
}

void PowerUps::Close() {
  panel_.SetVisible(false);
  C::pageName = "landingPage";
}

void PowerUps::InsufficientCoins() {
  C::pageName = services_.InMainMenu() ? "insuffPopup" : "insuffPopupGround";
  popup_.Show("INSUFFICIENT COINS", "You need more Coins!");
}

void PowerUps::StartTimer(int i) {
  int index = i - 1;
  if (!services_.Online()) {
    C::pageName = "noInternet";
    popup_.Show("NO INTERNET", "Please check your internet connection");
    return;
  }
  // Ignoring the press here keeps a second one from charging again for an upgrade already under
  // way.
  if (upgrades::IsRunning(index) || upgrades::Grade(index) >= kTopGrade) return;
  int price = ShownPrice(i);
  if (C::Coins < price) return InsufficientCoins();
  GradeProgress p = ProgressInGrade(upgrades::Total(index));
  int grade = upgrades::Grade(index);
  // XP matters only for the step that would fill the grade. With a band of 50 and a step of 10,
  // progress 40 is checked against the milestone, while progress 30 passes without it.
  if (p.band <= p.progress + kSubGradeStep && grade < kTopGrade &&
      C::XPs < kGradeXPMilestones[grade]) {
    C::pageName = "insuffXP";
    popup_.Show("INSUFFICIENT XP", "You need to have a minimum of " +
                                       std::to_string(kGradeXPMilestones[grade]) +
                                       " XP to upgrade to the next grade");
    return;
  }
  // The charge comes after every refusal above, so a rejected press costs nothing. It tests the
  // connection and the balance once more and reports false if either fails.
  if (!ReduceTokenAmount(i)) return InsufficientCoins();
  // An end time left from an earlier upgrade has to go first: StartUpgradeTimer reuses any stored
  // end it finds, and an old one would complete the new upgrade immediately.
  ProgressStores::Secure().DeleteKey(upgrades::kUBPrefs[index]);
  // Must be set before the timer service is called, since it skips attributes that are not
  // running.
  WriteInt(ProgressStores::Secure(), upgrades::kUpgradePrefs[index], 1);
  timers_.StartUpgradeTimer();
  runningMark_[index] = true;
  rows_[index].running->SetVisible(true);
  services_.server.Upgrades();
}

// Works the price out from the grade instead of reading the label, and changes nothing when it
// returns false.
bool PowerUps::ReduceTokenAmount(int i) {
  if (!services_.Online()) return false;
  int price = Price(i - 1);
  if (C::Coins < price) return false;
  SavePlayerPrefs::SaveUserCoins(-price, price, 0);
  ResetDetails();
  return true;
}

void PowerUps::FinishTime(int i) {
  // Charges the figure on the label, which TimerStarted rewrites on each tick, so the player pays
  // what was last shown.
  int price = ShownFinishCoins(i);
  if (price > C::Coins) return InsufficientCoins();
  SavePlayerPrefs::SaveUserCoins(-price, price, 0);
  // Only sets the end to the present; the points arrive when the next upgrade tick calls
  // TimerEnded.
  timers_.FinishTime(i);
  ResetDetails();
}

void PowerUps::ReduceTime(int i) { timers_.ReduceTime(i); }

void PowerUps::RewardedVideo_Upgrade(int i) {
  if (!services_.Online() || !services_.ads) return;
  std::string placement = "Upgrade" + std::to_string(i);
  if (!services_.ads->IsReady(engine::AdFormat::Rewarded, placement)) {
    popup_.Show("NO VIDEO", "No video available at this time");
    return;
  }
  // The outcome arrives later, so i is captured by value and the screen must still exist by then.
  // An outcome without a reward leaves the timer as it was.
  services_.ads->Show(engine::AdFormat::Rewarded, placement,
                      [this, i](const engine::AdOutcome& outcome) {
                        if (outcome.Rewarded()) ReduceTime(i);
                      });
}

void PowerUps::TimerStarted(int i, double remainingSeconds) {
  int index = i - 1;
  Row& row = rows_[index];
  row.running->SetVisible(true);
  int duration = PaymentDetails::StoreUpgradeTimer()[std::to_string(upgrades::Grade(index))];
  // The bar shows the elapsed share: with a duration of 600 s and 150 s left it is 1 - 0.25 =
  // 0.75.
  row.runningFill->SetFill(1.0f - static_cast<float>(remainingSeconds / duration));
  row.timer->SetText(FormatRemaining(remainingSeconds));
  runningMark_[index] = true;
  CheckForMaxUpgrade();
  ChangeFinishNowCoins(index, remainingSeconds);
}

void PowerUps::CompleteUpgrade(int index, const EconomyServer& server) {
  // Removing the running flag keeps later ticks from completing the same upgrade again. The server
  // is told last, when the new points and the cleared mark are in place.
  ProgressStores::Secure().DeleteKey(upgrades::kUpgradePrefs[index]);
  upgrades::BuySubGrade(index);
  upgrades::TimerStarted(index) = false;
  server.Upgrades();
}

void PowerUps::TimerEnded(int i) {
  int index = i - 1;
  runningMark_[index] = false;
  // The points are added before the row is drawn, so the grade, the price and the maximum check
  // below see the new total.
  CompleteUpgrade(index, services_.server);
  rows_[index].running->SetVisible(false);
  DrawAttribute(index);
  CheckForMaxUpgrade();
  ResetDetails();
}

void PowerUps::ChangeFinishNowCoins(int index, double remainingSeconds) {
  rows_[index].finishCoins->SetText(
      std::to_string(FinishNowCoins(remainingSeconds, upgrades::Grade(index))));
}

void PowerUps::CheckForMaxUpgrade() {
  for (int index = 0; index < kAttributeCount; ++index) {
    Row& row = rows_[index];
    bool top = upgrades::Grade(index) >= kTopGrade;
    row.maxBadge->SetVisible(top);
    // Hiding the button matches StartTimer, which refuses the top grade as well.
    row.upgrade->SetVisible(!top);
    if (!top) continue;
    row.progress->SetText("250/250");
    row.fill->SetFill(1);
    // A timer still running for a maxed attribute ends at once (and adds nothing).
    row.running->SetVisible(false);
    if (upgrades::IsRunning(index)) timers_.FinishTime(index + 1);
  }
}

void PowerUps::DrawAttribute(int index) {
  Row& row = rows_[index];
  int total = upgrades::Total(index);
  int grade = upgrades::Grade(index);
  GradeProgress p = ProgressInGrade(total);
  // A band of 0 would divide by zero, so it shows a full bar instead. Progress 20 in a band of 50
  // fills 0.4.
  row.fill->SetFill(p.band > 0 ? static_cast<float>(p.progress) / p.band : 1.0f);
  row.price->SetText(std::to_string(Price(index)));
  // Integer division rounds the lower grades down to whole tens, so progress 27 reads "20/50".
  if (grade <= 5 && total < 300)
    row.progress->SetText(std::to_string(p.progress / 10 * 10) + "/50");
  else
    row.progress->SetText(std::to_string(p.progress) + "/250");
  row.grade->SetText(std::to_string(grade) + "/10");
}

void PowerUps::ValidatePowerUps() {
  for (int index = 0; index < kAttributeCount; ++index) DrawAttribute(index);
}

void PowerUps::ResetDetails() {
  xp_.SetText(std::to_string(C::XPs));
  coins_.SetText(std::to_string(C::Coins));
}

// The argument must be 1 to 3, as it becomes a row index directly.
int PowerUps::ShownPrice(int i) const { return NumberIn(*rows_[i - 1].price); }
int PowerUps::ShownFinishCoins(int i) const { return NumberIn(*rows_[i - 1].finishCoins); }

}  // namespace crease
