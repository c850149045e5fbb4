/*
 * Offers the match lengths of the selected mode and prepares a new match from the chosen one.
 * ShowMe fills a panel built once in the constructor; a package button leads to SelectOvers, which
 * checks the tickets in mode 0, stores the length, discards the unfinished match and opens team
 * selection. PackagesOf and FirstOversIndex together tie a button to its overs index, and
 * CONTROLLER carries the mode, the page name and the result between screens.
 */
#include "game/menus/entry_fees_and_rewards.h"

#include "engine/log.h"
#include "game/modes/entry_fees.h"
#include "game/core/controller.h"
#include "game/menus/game_mode.h"
#include "game/menus/team_memory.h"
#include "game/menus/team_selection.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"
#include "game/persistence/saved_match.h"
#include "game/presentation/screen_kit.h"
#include "game/presentation/toss_rules.h"

namespace crease {

using C = CONTROLLER;

// The order matters: a length's position is added to FirstOversIndex to give the index that is
// stored and priced.
std::vector<int> EntryFeesAndRewards::PackagesOf(int mode) {
  switch (mode) {
    case 0: return {2, 5, 10};
    case 1:
    case 2: return {10, 20};
    case 3: return {20, 30, 50};
    default: return {};
  }
}

// The modes share one run of indexes: 0 to 5 stand for 2, 5, 10, 20, 30 and 50 overs. In mode 3
// the second button is 3 + 1 = 4, which is 30 overs.
int EntryFeesAndRewards::FirstOversIndex(int mode) {
  switch (mode) {
    case 1:
    case 2: return 2;
    case 3: return 3;
    default: return 0;
  }
}

EntryFeesAndRewards::EntryFeesAndRewards(MenuScene scene) : scene_(scene) {
  panel_ = &AddPanel(scene_.ui.root(), kPanel, {Anchor::Center, 0, 0, 1100, 600});
  AddLabel(*panel_, "Title", {Anchor::Top, 0, 10, 600, 50});
  for (int i = 0; i < kMaxPackages; ++i) {
    // The offsets are -340, 0 and 340 for the first three packages, which puts the middle one at
    // the centre.
    Panel& package = AddPanel(*panel_, "Package" + std::to_string(i),
                              {Anchor::Center, (i - 1) * 340.0f, 0, 300, 360});
    AddLabel(package, "Overs", {Anchor::Top, 0, 20, 260, 50});
    AddLabel(package, "Fee", {Anchor::Center, 0, 0, 260, 40});
    AddButton(package, "Select", "PLAY", {Anchor::Bottom, 0, -20, 200, 60},
              [this, i] { SelectOvers(i); });
  }
  AddButton(*panel_, "Back", "BACK", {Anchor::BottomLeft, 20, -20, 180, 56}, [this] { Back(); });

  Panel& notice = AddPopup(*panel_, "Insufficient", {Anchor::Center, 0, 0, 600, 300});
  notice.Add<Label>("Heading").SetText("INSUFFICIENT TICKETS");
  notice.Add<Label>("Text").SetText("You need more Tickets!");
  AddButton(notice, "Close", "OK", {Anchor::Bottom, 0, -20, 200, 60},
            [this] { CloseInsufficient(); });
  notice.SetVisible(false);
  panel_->SetVisible(false);
}

// The buttons hold this object's address, so the panel must not outlive it.
EntryFeesAndRewards::~EntryFeesAndRewards() { scene_.ui.root().Remove(kPanel); }

void EntryFeesAndRewards::ShowMe(bool free) {
  const int mode = C::PlayModeSelected;
  freeMode = free;
  C::pageName = "matchLength";
  auto& title = panel_->Get<Label>("Title");
  if (mode == 0) title.SetText("QUICK PLAY");
  else if (mode == 3) title.SetText("WORLD CUP TOURNAMENT");
  else if (mode == 1) title.SetText("T20 WORLD CUP");
  else if (mode == 2) title.SetText("ZENITH TOURNAMENT");
  const std::vector<int> packages = PackagesOf(mode);
  for (int i = 0; i < kMaxPackages; ++i) {
    Panel& package = panel_->Get<Panel>("Package" + std::to_string(i));
    const bool offered = i < static_cast<int>(packages.size());
    package.SetVisible(offered);
    // Slots beyond the mode's list stay hidden; modes 1 and 2 fill only two.
    if (!offered) continue;
    package.Get<Label>("Overs").SetText(std::to_string(packages[i]) + " OVERS");
    auto fee = FeeFor(mode, FirstOversIndex(mode) + i);
    package.Get<Label>("Fee").SetText(freeMode ? "FREE" : fee ? TicketsText(*fee) : "");
  }
  panel_->Get("Insufficient").SetVisible(false);
  panel_->SetVisible(true);
}

void EntryFeesAndRewards::HideMe() { panel_->SetVisible(false); }

void EntryFeesAndRewards::SelectOvers(int index) {
  const int mode = C::PlayModeSelected;
  // A mode without packages has an empty list, so every index is refused there.
  if (index < 0 || index >= static_cast<int>(PackagesOf(mode).size())) {
    engine::log::Warn("match length " + std::to_string(index) + " is not offered in mode " +
                      std::to_string(mode));
    return;
  }
  const int oversIndex = FirstOversIndex(mode) + index;
  // Only mode 0 compares the fee with the tickets here, and a free entry skips the test. A missing
  // fee counts as 0.
  if (mode == 0 && !freeMode) {
    const int fee = FeeFor(0, oversIndex).value_or(0);
    if (C::tickets < fee) {
      // Remembered so that CloseInsufficient can restore the page. The return below comes before
      // anything is stored, so the unfinished match survives a refused choice.
      C::tempPageName = C::pageName;
      C::pageName = "insuffPopup";
      panel_->Get("Insufficient").SetVisible(true);
      return;
    }
  }
  if (auto key = TossOversKey(mode, C::tournamentType)) SetSecureInt(*key, oversIndex);
  C::oversSelectedIndex = oversIndex;
  // A new length means a new match: the mode's paid start and any unfinished match go.
  if (auto paid = PaidKey(mode)) SetSecureInt(*paid, 0);
  AutoSave::DeleteFile();
  C::GameStartsFromSave = false;
  C::isFreeHitBall = false;

  SavePlayerPrefs::SaveUserCoins();
  // Free entry lasts for one choice; ShowMe sets it again the next time.
  freeMode = false;
  if (auto* teams = scene_.ui.FindScreen<TeamSelectionTWO>()) teams->showMe();
  HideMe();
}

void EntryFeesAndRewards::CloseInsufficient() {
  panel_->Get("Insufficient").SetVisible(false);
  C::pageName = C::tempPageName;
}

void EntryFeesAndRewards::Back() {
  HideMe();
  // Leaving without a choice ends the free entry too.
  freeMode = false;
  C::pageName = "landingPage";
  if (auto* menu = scene_.ui.FindScreen<GameModeTWO>()) menu->Show();
}

}  // namespace crease
