// The economy's server calls reach the real server through the process's connection, and do
// nothing without one.
#include <gtest/gtest.h>

#include "game/online/online_economy.h"
#include "game/online/online_rig.h"
#include "game/persistence/save_player_prefs.h"
#include "servers/server_client.h"
#include "support/process.h"

namespace onlinetest {
namespace {

using C = crease::CONTROLLER;

TEST(OnlineEconomy, TheEconomysCallsChangeTheAccountOnTheServer) {
  testsupport::TempDir dir;
  testsupport::GameServer server(dir.path(), {"--rate", "0"});
  Device device;
  { OnlineRig first(device, server.Url()); first.Start(); }
  // A second start on the same device: the first registered the guest, so this one is answered as
  // known, status 2.
  OnlineRig rig(device, server.Url());
  rig.Start();
  ASSERT_EQ(C::GetUserStatus, 2);
  servertest::Account me{crease::Google_SignIn::guestUserID, device.secure.GetString("guestToken", ""),
                         device.plain.GetString("deviceID", "")};
  crease::EconomyServer economy = crease::OnlineEconomyServer();

  crease::SavePlayerPrefs::SaveUserCoins(1500, 0, 1500);  // a seven-day claim's coins
  economy.SevenDayBonus(5);
  economy.FullSync();
  C::powerGrade = 3, C::totalPowerSubGrade = 160, C::powerUpgradeTimerStarted = true;
  economy.Upgrades();
  rig.Pump();
  auto totals = servertest::Totals(server.Url(), me);
  EXPECT_EQ(totals["DayBonus"], "5");
  EXPECT_EQ(totals["TotalCoins"], "1500");
  auto store = servertest::Post(server.Url(), {{"action", "GetStore"}, {"uid", std::to_string(me.uid)}, {"token", me.token}});
  // Power's part reads 1|3|160|1: index, grade 3, sub-grade 160 and 1 for the running timer set
  // above.
  EXPECT_EQ(store["upgradedata"], "1|3|160|1*2|0|0|0*3|0|0|0");

  // The menu's sync on reaching it: nothing to send, nothing sent.
  crease::SyncPointsWithServer();
  // Checked before any pumping, so 0 means no request was even queued: the full sync has already
  // emptied the tallies.
  EXPECT_EQ(rig.server->Pending(), 0);
  crease::SavePlayerPrefs::SaveUserTickets(-2, 2, 0);
  economy.Sync();
  rig.Pump();
  // The two spent tickets wait in userSpendTickets until the server confirms them, then the tally
  // drops to 0.
  EXPECT_EQ(device.secure.GetInt("userSpendTickets", -1), 0);
}

TEST(OnlineEconomy, WithoutAConnectionTheTalliesWaitForOne) {
  // Rigs in earlier tests must have taken their connection down, as this static pointer outlives
  // any one test.
  ASSERT_EQ(crease::Server_Connection::instance, nullptr);
  engine::MemoryStore secure, plain;
  crease::CONTROLLER::ResetToDefaults();
  crease::ProgressStores::Install(&secure, &plain);
  crease::SavePlayerPrefs::SaveUserCoins(40, 0, 40);
  crease::EconomyServer economy = crease::OnlineEconomyServer();
  economy.Sync();
  economy.Upgrades();
  economy.SevenDayBonus(3);
  economy.FullSync();
  crease::SyncPointsWithServer();
  EXPECT_EQ(secure.GetInt("userEarnedCoins", -1), 40);
  EXPECT_EQ(C::earnedCoins, 40);
  // The stores are locals of this test; left installed, the static pointers would dangle once it
  // returns.
  crease::ProgressStores::Install(nullptr, nullptr);
}

}  // namespace
}  // namespace onlinetest
