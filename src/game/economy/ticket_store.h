#pragma once
// Store: the ticket packs sold for coins. A pack is bought after a confirmation; the coins
// and tickets change only through the save operations, with their spent and earned tallies.
#include <string>

#include "engine/ui/ui_root.h"
#include "game/economy/economy_popup.h"
#include "game/economy/economy_services.h"

namespace crease {

class Store {
 public:
  // "Store" holds "Coins", "Tickets" and the rows "Pack0" … "Pack3" ("Tickets", "Price",
  // "Buy"); "StoreConfirm" ("Text", "Yes", "No") asks before a purchase; "StoreToast" says
  // what was added.
  Store(engine::ui::UiRoot& ui, EconomyServices& services);
  ~Store();

  void ShowMe();
  void Close();
  // The buy button of pack index 0–3.
  void OpenConfirmationPopupTicket(int index);
  // The confirmation's yes.
  void BuyTicketsThruCoins();
  void RefreshLabels();

  EconomyPopup& popup() { return popup_; }
  std::string toast() const;
  bool confirmationShown() const;

 private:
  void InsufficientCoins();
  void NoInternet();

  engine::ui::UiRoot& ui_;
  EconomyServices& services_;
  engine::ui::Panel& panel_;
  engine::ui::Panel& confirm_;
  engine::ui::Label& toast_;
  EconomyPopup popup_;
  int pendingIndex_ = -1;
};

}  // namespace crease
