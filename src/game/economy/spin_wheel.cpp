/*
 * Runs the prize wheel from click to reward, and the daily claim that leads to it. A click fixes
 * the prize and the target angle at once; the turn only delays the result, which then takes off
 * the spin, grants the prize and opens the result panel. From there the player returns to the
 * wheel or, without spins, leaves it. CONTROLLER::FreeSpin decides whether a turn may start, while
 * the label shows the stored count. The turning flag keeps a second turn or the Back handler from
 * cutting in.
 */
#include "game/economy/spin_wheel.h"

#include "engine/ui/builders.h"
#include "game/core/controller.h"
#include "game/economy/quick_play_free_entry.h"
#include "game/economy/upgrade_state.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {

using namespace engine::ui;
using C = CONTROLLER;

namespace {
// Read from the store on each call, with 0 when the key is missing.
std::string StoredSpins() {
  return std::to_string(ReadInt(ProgressStores::Secure(), "userSpins", 0));
}
}  // namespace

// Members are initialized in declaration order, so panel_ has to stay declared before result_,
// which is added under it.
SpinWheel::SpinWheel(UiRoot& ui, EconomyServices& services, QuickPlayFreeEntry& timers,
                     SpinWheel_Probability& prizes, engine::Scheduler* scheduler)
    : ui_(ui),
      services_(services),
      timers_(timers),
      prizes_(prizes),
      scheduler_(scheduler),
      panel_(ui.Add<Panel>("SpinWheel")),
      result_(panel_.Add<Panel>("Result")),
      popup_(ui.root(), "SpinWheelPopup") {
  panel_.SetVisible(false);
  result_.SetVisible(false);
  result_.Add<Label>("TopText");
  result_.Add<Label>("SpinWheelSubPanelText");
  result_.Add<Image>("Reward");
  result_.Add<Button>("SpinAgain").SetHandler([this] { SpinAgain(); });
  panel_.Add<Image>("Wheel");
  panel_.Add<Label>("RemainingSpins");
  AddButton(panel_, "Spin", "SPIN", {}, [this] { SpinAgainButtonClicked(); });
  panel_.Add<Button>("Video").SetHandler([this] { WatchVideoForSpin(); });
  panel_.Add<Button>("Back").SetHandler([this] { BackButtonClicked(); });
}

SpinWheel::~SpinWheel() {
  // The turn's callbacks capture this, so pending ones must be cancelled before the object goes
  // away.
  if (scheduler_) scheduler_->CancelOwner(engine::OwnerKey(this));
}

void SpinWheel::ShowMe() {
  if (RefreshMenu) RefreshMenu();
  C::pageName = "spinWheel";
  // Exactly one of the two buttons shows: Spin with at least one spin, Video without.
  panel_.Get<Button>("Spin").SetVisible(C::FreeSpin >= 1);
  panel_.Get<Button>("Video").SetVisible(C::FreeSpin < 1);
  panel_.Get<Label>("RemainingSpins").SetText(StoredSpins());
  panel_.SetVisible(true);
}

void SpinWheel::BackButtonClicked() {
  if (turning_) return;
  panel_.SetVisible(false);
  C::pageName = "landingPage";
}

void SpinWheel::WatchVideoForSpin() {
  if (!services_.ads || !services_.ads->IsReady(engine::AdFormat::Rewarded, "FreeSpin")) {
    popup_.Show("INSUFFICIENT SPINS", "No video available at this time");
    return;
  }
  services_.ads->Show(engine::AdFormat::Rewarded, "FreeSpin",
                      [this](const engine::AdOutcome& outcome) {
                        // A video that ends without a reward changes nothing, and an open popup
                        // stays.
                        if (!outcome.Rewarded()) return;
                        popup_.Hide();
                        SavePlayerPrefs::SaveSpins(1);
                        services_.server.Sync();
                        ShowMe();
                        // Has to follow ShowMe, which sets pageName to "spinWheel". An unset
                        // StoreOpen counts as a closed store.
                        C::pageName = StoreOpen && StoreOpen() ? "store" : "landingPage";
                      });
}

void SpinWheel::SpinAgainButtonClicked() {
  if (turning_) return;
  // The draw runs before the spin check, but itemNumber takes its result only once the turn goes
  // ahead.
  prizes_.RetriveItemValue(services_.random);
  if (C::FreeSpin < 1) {
    C::pageName = "nospin";
    popup_.Show("INSUFFICIENT SPINS", "Watch a video to get a FREE SPIN.", "OK",
                [this] { WatchVideoForSpin(); });
    return;
  }
  turning_ = true;
  // Stays off until DisplaySubPanelText turns it on again, so every path from here must end there.
  C::AndroidBackButtonEnable = false;
  randomTime = 3;
  itemNumber = SpinWheel_Probability::prizeItemNumber;
  startAngle_ = wheelAngle;
  // The target is an absolute angle: three full turns plus 30 degrees per prize number. Prize 4
  // gives 120 + 1080 = 1200.
  targetAngle_ = anglePerItem * static_cast<float>(itemNumber) + 360.0f * randomTime;
  curve_ = curves[services_.random.Range(0, static_cast<int>(curves.size()))];
  panel_.Get<Button>("Back").SetVisible(false);
  panel_.Get<Button>("Spin").SetInteractable(false);
  // Does both steps of the scheduled path at once and in the same order.
  if (!scheduler_) {
    wheelAngle = AngleAt(kTurnSeconds);
    return DisplaySubPanelText();
  }
  // wheelAngle keeps its old value until the turn ends; AngleAt gives the angles in between. The
  // result follows 0.2 s later, 4.7 s after the click.
  scheduler_->AfterReal(kTurnSeconds, [this] { wheelAngle = AngleAt(kTurnSeconds); },
                        engine::OwnerKey(this));
  scheduler_->AfterReal(kTurnSeconds + kResultDelay, [this] { DisplaySubPanelText(); },
                        engine::OwnerKey(this));
}

float SpinWheel::AngleAt(double t) const {
  float progress = engine::ApplyEase(curve_, static_cast<float>(t / kTurnSeconds));
  // At the end of the turn progress is 1 and the start angle drops out: a target of 1200 leaves
  // 360 - 1200 = -840, the same position as 240 degrees. t is not clamped here, so pass 0 to
  // kTurnSeconds.
  return 360.0f - (startAngle_ + (targetAngle_ - startAngle_) * progress);
}

// Sets the winning texts first; a maxed upgrade and the empty prize then overwrite them.
void SpinWheel::ApplyPrize(int prize) {
  Label& top = result_.Get<Label>("TopText");
  Label& text = result_.Get<Label>("SpinWheelSubPanelText");
  Button& again = result_.Get<Button>("SpinAgain");
  top.SetText("YOU HAVE WON");
  again.SetText("CLAIM NOW");
  auto coins = [&](int low, int high) {
    int amount = services_.random.RangeInclusive(low, high);
    SavePlayerPrefs::SaveUserCoins(amount, 0, amount);
    text.SetText(std::to_string(amount) + " Coins");
  };
  auto tickets = [&](int low, int high) {
    int amount = services_.random.RangeInclusive(low, high);
    SavePlayerPrefs::SaveUserTickets(amount, 0, amount);
    text.SetText(std::to_string(amount) + " Tickets");
  };
  auto upgrade = [&](int attribute, const std::string& name) {
    // The grant reports false when the attribute is at its maximum, and then the server is not
    // told. The 10 in the text is written here, not taken from the grant, so keep the two in step.
    if (upgrades::GrantEarnedPoints(attribute)) {
      text.SetText("+" + std::to_string(10) + " " + name + " sub-grades!");
      services_.server.Upgrades();
    } else {
      top.SetText("Oops!!! you have already reached Max upgrade");
      text.SetText("");
      again.SetText("OK");
    }
  };
  // Twelve numbers at 30 degrees each fill the circle. They also name the reward pictures, so
  // renumbering a case means changing the wheel art, the pictures and the prize table together.
  switch (prize) {
    case 0: coins(300, 600); break;
    case 1: upgrade(2, "agility"); break;
    case 2: tickets(3, 5); break;
    case 3: coins(500, 1000); break;
    case 4: upgrade(1, "control"); break;
    case 5:
      SavePlayerPrefs::SaveSpins(1);
      services_.server.Sync();
      text.SetText("+ 1 Free Spin");
      break;
    case 6:
      WriteInt(ProgressStores::Secure(), "doubleRewards", 1);
      timers_.CustomStart();  // a period already running keeps its end
      text.SetText("    2X Rewards in Quick Play");
      break;
    case 7: tickets(12, 20); break;
    case 8: coins(1000, 3000); break;
    case 10: tickets(6, 10); break;
    case 11: upgrade(0, "power"); break;
    default:  // 9: nothing
      top.SetText("Better Luck Next Time");
      text.SetText("");
      again.SetText("OK");
      break;
  }
}

void SpinWheel::DisplaySubPanelText() {
  // The spin is paid here, not at the click, so a turn cancelled by the destructor costs nothing
  // and grants nothing. The label is read after ApplyPrize because prize 5 saves a spin of its
  // own.
  SavePlayerPrefs::SaveSpins(-1);
  services_.server.Sync();
  ApplyPrize(itemNumber);
  panel_.Get<Label>("RemainingSpins").SetText(StoredSpins());
  result_.Get<Image>("Reward").SetPicture("prize" + std::to_string(itemNumber));
  index = itemNumber;
  result_.SetVisible(true);
  C::AndroidBackButtonEnable = true;
  C::pageName = "spinAgain";
  turning_ = false;
  panel_.Get<Button>("Spin").SetInteractable(true);
}

// Closes the result and starts no turn itself. Back was hidden at the click and returns here.
void SpinWheel::SpinAgain() {
  result_.SetVisible(false);
  panel_.Get<Button>("Back").SetVisible(true);
  if (C::FreeSpin >= 1) {
    C::pageName = "spinWheel";
    panel_.Get<Button>("Spin").SetVisible(true);
    panel_.Get<Button>("Video").SetVisible(false);
  } else {
    C::pageName = "landingPage";
    panel_.SetVisible(false);
  }
}

DailySpin::DailySpin(UiRoot& ui, EconomyServices& services, QuickPlayFreeEntry& timers,
                     SpinWheel& wheel)
    : services_(services), timers_(timers), wheel_(wheel), panel_(ui.Add<Panel>("DailySpin")) {
  panel_.SetVisible(false);
  AddButton(panel_, "Claim", "CLAIM", {}, [this] { ClaimFreeSpin(); });
}

void DailySpin::ShowMe() {
  // The timer service decides whether the offer is due; otherwise the call does nothing.
  if (!timers_.showSpinPopup) return;
  C::pageName = "dailySpin";
  panel_.SetVisible(true);
}

void DailySpin::ClaimFreeSpin() {
  WriteInt(ProgressStores::Secure(), "freeSpinTimer", 1);
  SavePlayerPrefs::SaveSpins(1);
  services_.server.Sync();
  timers_.StartSpinTimer();
  panel_.SetVisible(false);
  // Comes last, since the wheel picks its buttons and label from the spin count at that moment.
  wheel_.ShowMe();
}

}  // namespace crease
