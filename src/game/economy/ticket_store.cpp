/*
 * Sells fixed ticket packs for coins in two steps: a row's buy button checks the connection and
 * the balance and opens a confirmation, and its yes button repeats both checks before the exchange
 * is stored. pendingIndex_ carries the chosen pack from the first step to the second and is -1
 * while no purchase awaits an answer. C::pageName is set on each change of view, so it has to move
 * together with the panels and popups.
 */
#include "game/economy/ticket_store.h"

#include "engine/log.h"
#include "engine/ui/builders.h"
#include "game/core/controller.h"
#include "game/economy/upgrade_rules.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {

using namespace engine::ui;
using C = CONTROLLER;

namespace {
constexpr int kPacks = static_cast<int>(kTicketPackCoinsPrice.size());
}

Store::Store(UiRoot& ui, EconomyServices& services)
    : ui_(ui),
      services_(services),
      panel_(ui.Add<Panel>("Store")),
      confirm_(AddPopup(ui.root(), "StoreConfirm", {Anchor::Center, 0, 0, 560, 300})),
      toast_(ui.Add<Label>("StoreToast")),
      popup_(ui.root(), "StorePopup") {
  panel_.SetVisible(false);
  panel_.Add<Label>("Coins");
  panel_.Add<Label>("Tickets");
  panel_.Add<Button>("Back").SetHandler([this] { Close(); });
  for (int i = 0; i < kPacks; ++i) {
    // Rows start 300 apart and are 280 wide, which leaves a gap of 20: pack 2 begins at 40 + 600 =
    // 640.
    Panel& row = AddPanel(panel_, "Pack" + std::to_string(i),
                          {Anchor::Left, 40.0f + 300.0f * i, 0, 280, 360});
    row.Add<Label>("Tickets").SetText(std::to_string(kTicketPackTickets[i]) + " TICKETS");
    row.Add<Label>("Price").SetText(std::to_string(kTicketPackCoinsPrice[i]));
    // The index is captured by value, so each button keeps its own pack number after the loop has
    // ended.
    AddButton(row, "Buy", "BUY", {}, [this, i] { OpenConfirmationPopupTicket(i); });
  }
  confirm_.SetVisible(false);
  confirm_.Add<Label>("Text");
  AddButton(confirm_, "Yes", "YES", {Anchor::Bottom, -110, -20, 180, 56},
            [this] { BuyTicketsThruCoins(); });
  AddButton(confirm_, "No", "NO", {Anchor::Bottom, 110, -20, 180, 56}, [this] {
    confirm_.SetVisible(false);
    pendingIndex_ = -1;
    C::pageName = "store";
  });
  toast_.SetVisible(false);
}

Store::~Store() {
  ui_.root().Remove("StoreToast");
  ui_.root().Remove("StoreConfirm");
  ui_.root().Remove("Store");
}

void Store::ShowMe() {
  RefreshLabels();
  panel_.SetVisible(true);
  C::pageName = "store";
}

void Store::Close() {
  panel_.SetVisible(false);
  // The confirmation is not a child of the store panel, so it has to be hidden separately.
  confirm_.SetVisible(false);
  pendingIndex_ = -1;
  C::pageName = "landingPage";
}

void Store::RefreshLabels() {
  panel_.Get<Label>("Coins").SetText(std::to_string(C::Coins));
  panel_.Get<Label>("Tickets").SetText(std::to_string(C::tickets));
}

void Store::NoInternet() {
  C::pageName = "noInternet";
  popup_.Show("NO INTERNET", "Please check your internet connection");
}

void Store::InsufficientCoins() {
  C::pageName = services_.InMainMenu() ? "insuffPopup" : "insuffPopupGround";
  popup_.Show("INSUFFICIENT COINS", "You need more Coins!");
}

void Store::OpenConfirmationPopupTicket(int index) {
  if (index < 0 || index >= kPacks) {
    engine::log::Warn("no ticket pack " + std::to_string(index));
    return;
  }
  if (!services_.Online()) return NoInternet();
  // A balance equal to the price is enough: pack 1 opens with 1200 coins and is refused with 1199.
  if (kTicketPackCoinsPrice[index] > C::Coins) return InsufficientCoins();
  pendingIndex_ = index;
  C::pageName = "confirmPurchasePopup3";
  confirm_.Get<Label>("Text").SetText("Buy " + std::to_string(kTicketPackTickets[index]) + " tickets for " +
                                      std::to_string(kTicketPackCoinsPrice[index]) + " coins?");
  confirm_.SetVisible(true);
}

void Store::BuyTicketsThruCoins() {
  int index = pendingIndex_;
  // Clearing the choice before any check means that a refused purchase, or a second yes, finds no
  // pack to buy.
  pendingIndex_ = -1;
  confirm_.SetVisible(false);
  if (index < 0) return;
  int price = kTicketPackCoinsPrice[index];
  int tickets = kTicketPackTickets[index];
  // The balance may have changed since the confirmation opened; a balance held at 0 by the
  // save operation must never pay for a pack.
  if (!services_.Online()) return NoInternet();
  if (price > C::Coins) return InsufficientCoins();
  {
    // The coins paid and the tickets bought are stored together or not at all.
    engine::KeyValueStore::Transaction group(ProgressStores::Secure());
    // The arguments are the change, the amount spent and the amount earned. Pack 0 stores -250,
    // 250, 0 for coins and 10, 0, 10 for tickets.
    SavePlayerPrefs::SaveUserCoins(-price, price, 0);
    SavePlayerPrefs::SaveUserTickets(tickets, 0, tickets);
    group.Commit();
  }
  toast_.SetText(std::to_string(tickets) + " TICKETS ADDED!");
  toast_.SetVisible(true);
  services_.server.Sync();
  RefreshLabels();
  C::pageName = "store";
}

// Reads as empty while the label is hidden, whatever text it still holds.
std::string Store::toast() const { return toast_.visible() ? toast_.text() : ""; }

bool Store::confirmationShown() const { return confirm_.IsShown(); }

}  // namespace crease
