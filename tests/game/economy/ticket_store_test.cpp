// The ticket store: packs bought for coins through the save operations, refused without the
// coins or a connection, and a confirmation that finds the coins gone.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/store/memory_store.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/ui_root.h"
#include "game/core/controller.h"
#include "game/economy/ticket_store.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace {

using crease::CONTROLLER;
using crease::SavePlayerPrefs;

// Sets up one store screen with a given balance. The lambdas capture this, so the object has to
// stay where it was built.
struct StoreScene {
  explicit StoreScene(int coins, int tickets, const char* scene = "MainMenu") {
    CONTROLLER::ResetToDefaults();
    crease::ProgressStores::Install(&secure, &plain);
    crease::LoadPlayerPrefs::LoadProgress();
    // The arguments are the change in balance, the coins spent and the coins earned. The starting
    // balance is booked as earned, which is why earnedTickets is later expected to include the
    // first 3 tickets.
    SavePlayerPrefs::SaveUserCoins(coins, 0, coins);
    SavePlayerPrefs::SaveUserTickets(tickets, 0, tickets);
    services.scene = scene;
    services.internet = [this] { return online; };
    services.server.SyncPoints = [this] { ++syncs; };
    // Created only after scene, connection and sync callback are filled in.
    store = std::make_unique<crease::Store>(ui, services);
    store->ShowMe();
  }
  ~StoreScene() {
    // The screen goes first, while the progress stores are still installed. The two memory stores
    // are members and are destroyed after this body.
    store.reset();
    crease::ProgressStores::Install(nullptr, nullptr);
    CONTROLLER::ResetToDefaults();
  }
  // Gives -1 for a missing key, so that it cannot pass for a stored balance of 0.
  int Stored(const std::string& key) { return crease::ReadInt(secure, key, -1); }

  engine::MemoryStore secure, plain;
  engine::ManualWallClock clock{1893456000000};
  engine::Random random{1};
  // Members are initialised in the order of declaration, so clock and random have to stay above
  // the services that are built from them.
  crease::EconomyServices services{clock, random, nullptr, nullptr, {}, "MainMenu", {}};
  engine::ui::UiRoot ui;
  std::unique_ptr<crease::Store> store;
  bool online = true;
  int syncs = 0;
};

TEST(TicketStore, PacksAreBoughtWithEnoughCoinsAndRefusedWithTooFew) {
  struct Case { int coins, pack; bool bought; int price, tickets; };
  // The rows sit on the edges of the prices: exactly 250 coins buy pack 0 and leave nothing, while
  // 249 are refused.
  const Case cases[] = {
      {250, 0, true, 250, 10},     {249, 0, false, 250, 10},   {1200, 1, true, 1200, 75},
      {4500, 2, true, 4500, 270},  {4499, 2, false, 4500, 270}, {12500, 3, true, 12500, 1000},
      {20000, 3, true, 12500, 1000}, {12499, 3, false, 12500, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins, pack " + std::to_string(c.pack));
    StoreScene s(c.coins, 3);
    std::string pack = "Store/Pack" + std::to_string(c.pack);
    EXPECT_EQ(s.ui.Get<engine::ui::Label>(pack + "/Price").text(), std::to_string(c.price));
    ASSERT_TRUE(s.ui.Click(pack + "/Buy"));
    // Too few coins are noticed at the Buy button already, so no confirmation opens, nothing is
    // stored and no sync is sent.
    if (!c.bought) {
      EXPECT_FALSE(s.store->confirmationShown());
      EXPECT_TRUE(s.store->popup().shown());
      EXPECT_EQ(s.store->popup().title(), "INSUFFICIENT COINS");
      EXPECT_EQ(s.store->popup().text(), "You need more Coins!");
      EXPECT_EQ(CONTROLLER::pageName, "insuffPopup");
      EXPECT_EQ(s.Stored("userCoins"), c.coins);
      EXPECT_EQ(s.Stored("userTickets"), 3);
      EXPECT_EQ(s.syncs, 0);
      continue;
    }
    EXPECT_EQ(CONTROLLER::pageName, "confirmPurchasePopup3");
    ASSERT_TRUE(s.ui.Click("StoreConfirm/Yes"));
    EXPECT_EQ(CONTROLLER::Coins, c.coins - c.price);
    EXPECT_EQ(CONTROLLER::tickets, 3 + c.tickets);
    EXPECT_EQ(s.Stored("userCoins"), c.coins - c.price);
    EXPECT_EQ(s.Stored("userTickets"), 3 + c.tickets);
    EXPECT_EQ(CONTROLLER::spendCoins, c.price);
    EXPECT_EQ(CONTROLLER::earnedTickets, 3 + c.tickets);
    EXPECT_EQ(s.store->toast(), std::to_string(c.tickets) + " TICKETS ADDED!");
    EXPECT_EQ(s.ui.Get<engine::ui::Label>("Store/Coins").text(), std::to_string(c.coins - c.price));
    EXPECT_EQ(s.ui.Get<engine::ui::Label>("Store/Tickets").text(), std::to_string(3 + c.tickets));
    EXPECT_EQ(s.syncs, 1);
    // The confirmation is gone: a second yes cannot buy again.
    EXPECT_FALSE(s.ui.Click("StoreConfirm/Yes"));
    // Calls the purchase directly, past the hidden button. With no confirmation open it must not
    // add tickets, not even when 20000 coins leave 7500 after the purchase.
    s.store->BuyTicketsThruCoins();
    EXPECT_EQ(CONTROLLER::tickets, 3 + c.tickets);
  }
}

TEST(TicketStore, NothingIsChargedWithoutAConnectionOrWhenTheCoinsWentMeanwhile) {
  {
    StoreScene s(5000, 0);
    // The 5000 coins would cover the 4500 of pack 2, so the missing connection is the only reason
    // for the refusal.
    s.online = false;
    ASSERT_TRUE(s.ui.Click("Store/Pack2/Buy"));
    EXPECT_EQ(s.store->popup().title(), "NO INTERNET");
    EXPECT_EQ(s.store->popup().text(), "Please check your internet connection");
    EXPECT_EQ(CONTROLLER::Coins, 5000);
  }
  {
    StoreScene s(5000, 0, "Ground");
    ASSERT_TRUE(s.ui.Click("Store/Pack2/Buy"));
    SavePlayerPrefs::SaveUserCoins(-1000, 1000, 0);  // spent elsewhere while the question was up
    // The question was opened with 5000 coins, but only 4000 are left now. The price is compared
    // again on yes, so the purchase is refused and the 4000 stay untouched.
    ASSERT_TRUE(s.ui.Click("StoreConfirm/Yes"));
    EXPECT_EQ(s.store->popup().title(), "INSUFFICIENT COINS");
    // The page name depends on the scene: "Ground" is appended here, while the main menu uses
    // plain "insuffPopup".
    EXPECT_EQ(CONTROLLER::pageName, "insuffPopupGround");
    EXPECT_EQ(CONTROLLER::Coins, 4000);
    EXPECT_EQ(CONTROLLER::tickets, 0);
    EXPECT_EQ(s.store->toast(), "");
  }
  {
    StoreScene s(5000, 0);
    ASSERT_TRUE(s.ui.Click("Store/Pack1/Buy"));
    ASSERT_TRUE(s.ui.Click("StoreConfirm/No"));
    EXPECT_FALSE(s.store->confirmationShown());
    EXPECT_EQ(CONTROLLER::Coins, 5000);
    EXPECT_EQ(CONTROLLER::tickets, 0);
    // The packs are numbered 0 to 3, so an index on either side of that range must not open a
    // confirmation.
    s.store->OpenConfirmationPopupTicket(4);
    s.store->OpenConfirmationPopupTicket(-1);
    EXPECT_FALSE(s.store->confirmationShown());
  }
}

}  // namespace
