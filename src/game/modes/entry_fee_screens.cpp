/*
 * Offers the match lengths of a mode with their ticket fees, states the fee before a match, and
 * takes payment for a replay. PlayModeSelected decides what the screens show, and lengths travel
 * as an index into the overs list rather than as a number of overs. EntryFeesAndRewards stores
 * that index and hands over to team selection without charging anything. EntryFeeConfirmation
 * later reads it back from CONTROLLER to word the fee, and leaves the next step to onAccept.
 */
#include "game/modes/entry_fee_screens.h"

#include <vector>

#include "game/core/controller.h"
#include "game/modes/entry_fees.h"
#include "game/modes/mode_popup.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {

using namespace engine::ui;

std::string ModeTitle(int mode) {
  static const char* titles[] = {"QUICK PLAY", "T20 WORLD CUP", "ZENITH TOURNAMENT",
                                 "ODI WORLD CUP", "SUPER OVER", "SUPER CHASE"};
  return mode >= 0 && mode < 6 ? titles[mode] : "";
}

namespace {
// The overs index of the first package of a mode (the packages follow in order).
int FirstOversIndex(int mode) {
  switch (mode) {
    case 0: return 0;  // 2, 5, 10
    case 3: return 3;  // 20, 30, 50
    default: return 2;  // 10, 20
  }
}
// Must agree with FirstOversIndex so that the start plus the position stays inside kOvers: mode 3
// starts at 3 and its third package reaches index 5, the last.
int PackageCount(int mode) { return mode == 0 || mode == 3 ? 3 : 2; }
const int kOvers[] = {2, 5, 10, 20, 30, 50};
}  // namespace

EntryFeesAndRewards::EntryFeesAndRewards(UiRoot& ui, ModeContext& context)
    : ui_(ui), context_(context), panel_(ui.Add<Panel>("EntryFeesAndRewards")) {
  panel_.SetVisible(false);
  panel_.Add<Label>("Title");
  // Three buttons cover the largest offer; ShowMe hides those a mode doesn't use.
  for (int i = 0; i < 3; ++i) {
    Button& b = panel_.Add<Button>("Package" + std::to_string(i));
    b.Add<Label>("Fee");
    b.SetHandler([this, i] { SelectOvers(i); });
  }
  Button& back = panel_.Add<Button>("Back");
  back.SetText("BACK");
  back.SetHandler([this] { Back(); });
}

void EntryFeesAndRewards::ShowMe() {
  const int mode = CONTROLLER::PlayModeSelected;
  // Mode 3 has a heading of its own here, different from the one ModeTitle gives.
  std::string title = mode == 0 ? "QUICK PLAY" : mode == 3 ? "WORLD CUP TOURNAMENT" : ModeTitle(mode);
  panel_.Get<Label>("Title").SetText(title);
  for (int i = 0; i < 3; ++i) {
    Button& b = panel_.Get<Button>("Package" + std::to_string(i));
    const bool offered = i < PackageCount(mode);
    b.SetVisible(offered);
    if (!offered) continue;
    const int oversIndex = FirstOversIndex(mode) + i;
    // A length without a known fee is shown as "0 TICKETS".
    const int fee = FeeFor(mode, oversIndex).value_or(0);
    b.SetText(std::to_string(kOvers[oversIndex]) + " OVERS");
    b.Get<Label>("Fee").SetText(std::to_string(fee) + (fee == 1 ? " TICKET" : " TICKETS"));
  }
  panel_.SetVisible(true);
}

void EntryFeesAndRewards::HideMe() { panel_.SetVisible(false); }

// The checks come before the writes, so a refused choice leaves the stored length and the screen
// as they were. The balance is only compared here, and just for quick play.
void EntryFeesAndRewards::SelectOvers(int index) {
  const int mode = CONTROLLER::PlayModeSelected;
  if (index < 0 || index >= PackageCount(mode)) return;
  const std::string key = OversKeyOf(mode, CONTROLLER::tournamentType);
  const int oversIndex = FirstOversIndex(mode) + index;
  if (mode == 0 && !freeMode) {
    const int fee = FeeFor(0, oversIndex).value_or(0);
    if (CONTROLLER::tickets < fee) {
      ShowInsufficientTickets(ui_);
      return;
    }
  }
  if (key.empty()) return;  // a league of no known edition has nowhere to keep the choice
  // Stores the overs index, not the button position: the second package of mode 3 is saved as 4,
  // meaning 30 overs.
  context_.secure.SetInt(key, oversIndex);
  // A new length choice starts a new entry: nothing is paid for it yet.
  static const char* paidKeys[] = {"QPPaid", "T20Paid", "ZenithPaid", "WCPaid"};
  // The guard matches the four keys, which are indexed by mode.
  if (mode >= 0 && mode <= 3) context_.secure.SetInt(paidKeys[mode], 0);
  CONTROLLER::oversSelectedIndex = oversIndex;
  SavePlayerPrefs::SaveUserCoins();
  // The free entry covers one choice; Back clears it too, so it can't carry over to a later visit.
  freeMode = false;
  HideMe();
  if (onTeamSelection) onTeamSelection();
}

void EntryFeesAndRewards::Back() {
  freeMode = false;
  HideMe();
  if (onBack) onBack();
}

EntryFeeConfirmation::EntryFeeConfirmation(UiRoot& ui, ModeContext& context)
    : ui_(ui), context_(context), panel_(ui.Add<Panel>("EntryFeeConfirmation")) {
  panel_.SetVisible(false);
  panel_.SetModal(true);
  panel_.Add<Label>("Heading");
  panel_.Add<Label>("SubHeading");
  panel_.Add<Label>("FeeLine");
  panel_.Add<Image>("Picture");
  Button& play = panel_.Add<Button>("Play");
  play.SetText("PLAY");
  play.SetHandler([this] {
    // Hiding first resets pageName to "squads", so a page name set by onAccept isn't overwritten.
    HideMe();
    if (onAccept) onAccept();
  });
  Button& close = panel_.Add<Button>("Close");
  close.SetText("CLOSE");
  close.SetHandler([this] { HideMe(); });
}

void EntryFeeConfirmation::ShowMe() {
  const int mode = CONTROLLER::PlayModeSelected;
  CONTROLLER::pageName = "EFPopup";
  panel_.Get<Image>("Picture").SetPicture("mode" + std::to_string(mode));
  // Both challenges cost a flat ticket and have no length to look up.
  if (mode == 4 || mode == 5) {
    panel_.Get<Label>("Heading").SetText(ModeTitle(mode) + " CHALLENGE");
    ticketAmount_ = "1";
  } else {
    const int index = CONTROLLER::oversSelectedIndex;
    // An index outside the overs list reads as 0 overs instead of reaching past its end.
    const int overs = index >= 0 && index < static_cast<int>(CONTROLLER::Overs.size())
                          ? CONTROLLER::Overs[index] : 0;
    panel_.Get<Label>("Heading").SetText(std::to_string(overs) + " OVERS MATCH");
    // GenerateAmount supplies the amount when FeeFor has none, but as an argument of value_or it
    // is evaluated in either case.
    ticketAmount_ = std::to_string(FeeFor(mode, index).value_or(GenerateAmount(context_)));
  }
  panel_.Get<Label>("SubHeading").SetText(ModeTitle(mode));
  panel_.Get<Label>("FeeLine").SetText("ENTRY FEES: " + ticketAmount_ +
                                       (ticketAmount_ == "1" ? " TICKET" : " TICKETS"));
  panel_.SetVisible(true);
}

void EntryFeeConfirmation::HideMe() {
  // Without this return, hiding a popup that isn't open would overwrite the page name of whatever
  // page is showing.
  if (!panel_.visible()) return;
  panel_.SetVisible(false);
  CONTROLLER::pageName = "squads";
}

}  // namespace crease

namespace crease {

bool ReplayMatch(UiRoot& ui, ModeContext& context) {
  if (PayQuickPlayReplay(context)) return true;
  // The popup is created on first need and found again on later calls.
  if (!ui.FindScreen<ModePopup>()) ui.AddScreen<ModePopup>(ui);
  ui.Screen<ModePopup>().ShowNotice("insuffPopupGround", "INSUFFICIENT TICKETS",
                                    "Insufficient tickets! You can buy tickets from the store");
  CONTROLLER::tempPageName = "screen2";
  return false;
}

}  // namespace crease
