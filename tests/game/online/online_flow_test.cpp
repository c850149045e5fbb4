// The game's online account end to end: the client of the game against a real crease-server
// on loopback, through registration, sync, sign-in, the weekly boards, upgrades, achievements
// and sign-out.
#include <gtest/gtest.h>

#include <set>

#include "game/online/online_rig.h"
#include "game/persistence/save_player_prefs.h"
#include "servers/server_client.h"
#include "support/process.h"

namespace onlinetest {
namespace {

using crease::CONTROLLER;
using C = crease::CONTROLLER;
using testsupport::GameServer;
using testsupport::TempDir;

// Gives each test a fresh server directory, a server on it and an empty device. The members are
// built in this order because the server needs the directory and the URL needs the server; they
// are destroyed in reverse, so the server is gone before its directory. A test plays several
// starts of the game by making rigs one after another on the same device.
class OnlineFlow : public ::testing::Test {
 protected:
  TempDir dir;
  GameServer server{dir.path(), {"--rate", "0"}};
  std::string url = server.Url();
  Device device;

  servertest::Account GuestOf(const Device& d) {
    return {static_cast<int>(d.plain.GetInt("userStatus", 0) ? crease::Google_SignIn::guestUserID : 0),
            d.secure.GetString("guestToken", ""), d.plain.GetString("deviceID", "")};
  }
};

TEST_F(OnlineFlow, ANewGuestIsRegisteredAndKeepsItsToken) {
  OnlineRig rig(device, url);
  rig.Start();
  EXPECT_TRUE(rig.server->guestUser);
  EXPECT_GT(crease::Google_SignIn::guestUserID, 0);
  EXPECT_EQ(C::GetUserStatus, 1);
  EXPECT_TRUE(rig.Popped(crease::popups::kNewUser));
  EXPECT_EQ(rig.registered, std::vector<bool>{true});
  EXPECT_EQ(device.plain.GetInt("userStatus", 0), 1);
  // 0 marks the first guest start as over; the default -1 keeps a missing key from passing.
  EXPECT_EQ(device.plain.GetInt("prefFirstTimeGuestUser", -1), 0);
  EXPECT_GT(device.plain.GetInt(crease::kWeekNumberPref, 0), 2000);
  EXPECT_EQ(device.secure.GetString("guestToken", "").size(), 64u);
  EXPECT_EQ(device.secure.GetInt("freeSpinTimer", 0), 1);
}

TEST_F(OnlineFlow, AKnownGuestTakesTheServersTotalsWhateverItHadLocally) {
  int uid = 0;
  {
    // The first rig must be gone before the next is built: both work on the same static game
    // state, and a rig's destructor uninstalls the stores.
    OnlineRig first(device, url);
    first.Start();
    // Saved now, as the next rig's constructor sets the id back to -1.
    uid = crease::Google_SignIn::guestUserID;
  }
  servertest::Account guest{uid, device.secure.GetString("guestToken", ""), device.plain.GetString("deviceID", "")};
  servertest::Tallies t;
  // Posted straight to the server, so the device knows nothing of these totals.
  t.earnedCoins = 500, t.earnedTickets = 9, t.earnedXp = 1200, t.spins = 2;
  ASSERT_EQ(servertest::Post(url, servertest::SyncForm(guest, t))["status"], "1");
  device.secure.SetInt("userCoins", 77);

  OnlineRig again(device, url);
  again.Start();
  EXPECT_EQ(C::GetUserStatus, 2);
  EXPECT_EQ(crease::Google_SignIn::guestUserID, uid);
  // The stale local 77 is replaced, not added to: 500, not 577.
  EXPECT_EQ(C::Coins, 500);
  EXPECT_EQ(device.secure.GetInt("userCoins", -1), 500);
  EXPECT_EQ(device.secure.GetInt("userTickets", -1), 9);
  EXPECT_EQ(device.secure.GetInt("userXP", -1), 1200);
  EXPECT_EQ(device.secure.GetInt("userSpins", -1), 2);
  EXPECT_FALSE(again.Popped(crease::popups::kNewUser));
}

TEST_F(OnlineFlow, APointsSyncSetsTheTotalsAndResetsTheTallies) {
  { OnlineRig first(device, url); first.Start(); }
  OnlineRig rig(device, url);
  rig.Start();  // a known guest now (status 2)
  ASSERT_EQ(C::GetUserStatus, 2);
  crease::SavePlayerPrefs::SaveUserCoins(120, 0, 120);
  // Earning and spending go to separate tallies, 120 and 20, from which the server works out 100.
  crease::SavePlayerPrefs::SaveUserCoins(-20, 20, 0);
  crease::SavePlayerPrefs::SaveUserTickets(4, 0, 4);
  crease::SavePlayerPrefs::SaveUserXPs(300, 300);
  rig.server->SyncPoints();
  rig.Pump();
  EXPECT_EQ(crease::Server_Connection::Google_Sync_status, "1");
  EXPECT_EQ(C::Coins, 100);
  EXPECT_EQ(C::tickets, 4);
  EXPECT_EQ(C::XPs, 300);
  for (const char* key : {"userEarnedCoins", "userSpendCoins", "userEarnedTickets", "userSpendTickets", "userEarnedXP"})
    EXPECT_EQ(device.secure.GetInt(key, -1), 0) << key;
  // The in-memory tallies must fall with the stored ones, or the next sync would report the same
  // points again.
  EXPECT_EQ(C::earnedCoins + C::spendCoins + C::earnedXPs, 0);
  // With nothing left to send, the decision sends nothing.
  int before = server.Log().size();
  rig.server->SyncPoints();
  rig.Pump();
  EXPECT_EQ(rig.server->Pending(), 0);
  // An unchanged server log shows that no request went out, not merely that none is left pending.
  EXPECT_EQ(static_cast<int>(server.Log().size()), before);
}

TEST_F(OnlineFlow, SignInSyncsTheGuestFirstAndTheAccountStartsFromTheGuestsTotals) {
  { OnlineRig first(device, url); first.Start(); }
  OnlineRig rig(device, url);
  rig.Start();
  // Still unsent when sign-in begins: if the account were created before the guest's sync, it
  // would start at 0 instead of 300.
  crease::SavePlayerPrefs::SaveUserCoins(300, 0, 300);
  rig.platform.SetAccount({"Meera_7", "Meera_7", ""});
  rig.account->GoogleSignIn();
  rig.Pump();
  EXPECT_FALSE(rig.server->guestUser);
  EXPECT_GT(C::userID, 0);
  EXPECT_NE(C::userID, crease::Google_SignIn::guestUserID);
  EXPECT_EQ(C::username, "Meera_7");
  EXPECT_EQ(rig.button, "Meera_7");
  EXPECT_EQ(device.plain.GetInt("prefGoogleAuthenticated", 0), 1);
  EXPECT_EQ(device.plain.GetString("prefGoogleUserID", ""), "Meera_7");
  EXPECT_EQ(device.secure.GetString("accountToken:Meera_7", "").size(), 64u);
  // The guest's 300 reached the guest account, and the new account began with them.
  EXPECT_EQ(C::Coins, 300);
  EXPECT_EQ(device.secure.GetInt("userEarnedCoins", -1), 0);
  auto again = servertest::Post(url, {{"action", "GetUID"}, {"guid", "Meera_7"}, {"deviceid", "x"}, {"username", "Meera_7"},
                                      {"guest_id", "-1"}, {"token", device.secure.GetString("accountToken:Meera_7", "")}});
  // Asking the server directly with the stored token shows that the account exists there, status
  // 2, with the 300.
  EXPECT_EQ(again["status"], "2");
  EXPECT_EQ(again["TotalCoins"], "300");
  // Without the token, the name is not this device's to sign in with.
  auto stranger = servertest::Post(url, {{"action", "GetUID"}, {"guid", "Meera_7"}, {"deviceid", "x"}, {"username", "M"}, {"guest_id", "-1"}});
  EXPECT_EQ(stranger["status"], "0");
}

TEST_F(OnlineFlow, ANewWeekResetsTheWeeklyXp) {
  { OnlineRig first(device, url); first.Start(); }
  int week = static_cast<int>(device.plain.GetInt(crease::kWeekNumberPref, 0));
  device.secure.SetInt("weeklyXP", 640);
  device.secure.SetInt("weeklyArcadeXP", 45);
  // A separate directory gives this server its own data, and the offset puts it one week ahead.
  GameServer next_week(dir.path() + "/later", {"--rate", "0", "--week-offset", "1"});
  // The same device on a server a week on: its stored week is the old one.
  OnlineRig rig(device, next_week.Url());
  rig.Start();
  // Start registers with the new server and may store its week; the old week is put back so the
  // sync below sees a change from week to week + 1.
  device.plain.SetInt(crease::kWeekNumberPref, week);
  rig.server->Get_User_Leaderboard_Sync();
  rig.Pump();
  EXPECT_EQ(C::weekly_Xps, 0);
  EXPECT_EQ(device.secure.GetInt("weeklyXP", -1), 0);
  EXPECT_EQ(device.secure.GetInt("weeklyArcadeXP", -1), 0);
  EXPECT_EQ(device.plain.GetInt(crease::kWeekNumberPref, 0), week + 1);
}

TEST_F(OnlineFlow, BothLeaderboardsShowTheirRowsAndTheDashRowsHaveNoRank) {
  OnlineRig rig(device, url);
  rig.Start();
  // Written to the store after the rig loaded its progress, so the sync has to read them from
  // there.
  device.secure.SetInt("weeklyXP", 410);
  device.secure.SetInt("weeklyArcadeXP", 25);
  // Pumped to the end before the boards are fetched, so that the player's row exists by then.
  rig.server->Get_User_Leaderboard_Sync();
  rig.Pump();
  std::optional<crease::LeaderboardAnswer> xp, arcade;
  // The callbacks write to locals by reference, so they must run in the Pump below, before the
  // test returns.
  rig.server->Get_User_Leaderboard([&](const crease::LeaderboardAnswer& a) { xp = a; });
  rig.server->Get_User_ArcadeLeaderboard([&](const crease::LeaderboardAnswer& a) { arcade = a; });
  rig.Pump();
  ASSERT_TRUE(xp && arcade);
  std::string me = "Guest " + std::to_string(crease::Google_SignIn::guestUserID);
  EXPECT_EQ(xp->myRank, "1");
  EXPECT_EQ(xp->myName, me);
  EXPECT_EQ(xp->myXp, "410");
  // With one player the board is still ten rows long; the other nine are fillers with - for XP and
  // no rank.
  ASSERT_EQ(xp->rows.size(), 10u);
  EXPECT_EQ(crease::LeaderboardRank(*xp, 0), "1");
  EXPECT_EQ(xp->rows[1].xp, "-");
  EXPECT_EQ(crease::LeaderboardRank(*xp, 1), "");
  EXPECT_EQ(arcade->rows[0].xp, "25");
  EXPECT_EQ(crease::LeaderboardRank(*arcade, 9), "");
}

TEST_F(OnlineFlow, TheUpgradeTextIsRestored) {
  OnlineRig rig(device, url);
  rig.Start();
  std::string uid = std::to_string(crease::Google_SignIn::guestUserID);
  // Three groups split by *, each holding index, grade, sub-grade and a timer flag. 1|10|1300|0 is
  // power at grade 10, sub-grade 1300, with no upgrade running; 2|6|300|0 is control at grade 6;
  // 3|0|0|0 is agility at grade 0.
  ASSERT_EQ(servertest::Post(url, {{"action", "UpgradeStore"}, {"uid", uid}, {"token", device.secure.GetString("guestToken", "")},
                                   {"upgradedata", "1|10|1300|0*2|6|300|0*3|0|0|0"}})["status"], "1");
  rig.server->Get_StoreUpgrades();
  rig.Pump();
  EXPECT_EQ(C::powerGrade, 10);
  EXPECT_EQ(C::controlGrade, 6);
  EXPECT_EQ(C::agilityGrade, 0);
  EXPECT_FALSE(C::powerUpgradeTimerStarted || C::controlUpgradeTimerStarted || C::agilityUpgradeTimerStarted);
  EXPECT_EQ(device.secure.GetInt("powerGrade", -1), 10);
  EXPECT_EQ(device.secure.GetInt("controlGrade", -1), 6);
  EXPECT_EQ(C::totalPowerSubGrade, 1300);
  EXPECT_EQ(rig.server->updateUpgrades, "1|10|1300|0*2|6|300|0*3|0|0|0");
  // And the game's own text goes up as the server keeps it.
  rig.server->Set_StoreUpgrades();
  rig.Pump();
  auto stored = servertest::Post(url, {{"action", "GetStore"}, {"uid", uid}, {"token", device.secure.GetString("guestToken", "")}});
  EXPECT_EQ(stored["upgradedata"], "1|10|1300|0*2|6|300|0*3|0|0|0");
}

TEST_F(OnlineFlow, AchievementsAndKitsMergeWithTheServersRecords) {
  OnlineRig rig(device, url);
  rig.Start();
  std::string uid = std::to_string(crease::Google_SignIn::guestUserID);
  std::string token = device.secure.GetString("guestToken", "");
  // Makes a record text of n parts joined by |: the given ones first, then rest repeated.
  // entries({"12", "12"}, "0", 5) gives 12|12|0|0|0.
  auto entries = [](std::vector<std::string> first, const std::string& rest, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "|" : "") + (i < static_cast<int>(first.size()) ? first[i] : rest);
    return out;
  };
  // The server has 2-10-5 for the first two feats and 12 for the first two kits.
  ASSERT_EQ(servertest::Post(url, {{"action", "UpdateAchievements"}, {"uid", uid}, {"token", token},
                                   {"AchDetails", entries({"2-10-5", "2-10-5"}, "1-0-0", 15)},
                                   {"KitDetails", entries({"12", "12"}, "0", 5)}})["status"], "1");
  // Waiting here: 3 more counts of the first, a level up to 4 of the second; 3 more of the
  // first kit, a claim that left the second at 7.
  device.secure.SetString("toUpdateAchDetails", entries({"0-3-0", "1-4-0"}, "0-0-0", 15));
  device.secure.SetString("toUpdateKitDetails", entries({"3-0", "7-1"}, "0-0", 5));
  crease::AchievementsSyncronizer sync(device.secure);
  sync.RetriveAchievements(*rig.server, crease::Google_SignIn::guestUserID);
  rig.Pump();
  // A waiting 0-3-0 keeps the level and adds its count, 2-10-5 to 2-13-5. A waiting 1-4-0 raises
  // the level by 1 and restarts the count at 4, with the last number back at 0: 3-4-0.
  std::string ach = entries({"2-13-5", "3-4-0"}, "1-0-0", 15);
  // A waiting 3-0 adds to the kit, 12 + 3 = 15; the 1 in 7-1 marks a claim, so 7 replaces the 12.
  std::string kit = entries({"15", "7"}, "0", 5);
  EXPECT_TRUE(sync.isRetrived);
  EXPECT_EQ(device.secure.GetString("achDetails", ""), ach);
  EXPECT_EQ(device.secure.GetString("kitDetails", ""), kit);
  // Emptied once merged, otherwise the next merge would add the same counts a second time.
  EXPECT_EQ(device.secure.GetString("toUpdateAchDetails", ""), entries({}, "0-0-0", 15));
  auto server_side = servertest::Post(url, {{"action", "GetAchievements"}, {"uid", uid}, {"token", token}});
  // The merged text is also sent back, so server and device end up equal.
  EXPECT_EQ(server_side["AchDetails"], ach);
  EXPECT_EQ(server_side["KitDetails"], kit);
}

TEST_F(OnlineFlow, SignOutKeepsExactlyTheListedKeysAndBecomesAGuestAgain) {
  OnlineRig rig(device, url);
  rig.Start();
  rig.platform.SetAccount({"Dev_Out", "Dev_Out", ""});
  rig.account->GoogleSignIn();
  rig.Pump();
  ASSERT_GT(C::userID, 0);
  auto& s = device.secure;
  // Each key the sign-out must keep gets a recognisable value; the coins, match, grade and league
  // set further down are there to be wiped.
  s.SetInt("freeSpinTimer", 1);
  s.SetString("ubFreeSpin", "638000000000000000");
  s.SetString("doubleRewards", "1");
  s.SetString("ubDoubleRewards", "638000000000001111");
  s.SetInt("XPMilestoneIndex", 3);
  device.plain.SetInt("GDPRClicked", 1);
  crease::SavePlayerPrefs::SaveUserCoins(250, 0, 250);
  s.SetString("Exhibition", "<saved match>");
  s.SetInt("powerGrade", 4);
  device.plain.SetString("ZenithPAK", "league");
  // Read before signing out, since a guest registration follows the sign-out and writes this id.
  int guest = crease::Google_SignIn::guestUserID;

  rig.account->GoogleSignOut();
  rig.Pump();
  // Kept:
  EXPECT_EQ(s.GetInt("freeSpinTimer", 0), 1);
  EXPECT_EQ(s.GetString("ubFreeSpin", ""), "638000000000000000");
  EXPECT_EQ(s.GetString("doubleRewards", ""), "1");
  EXPECT_EQ(s.GetString("ubDoubleRewards", ""), "638000000000001111");
  EXPECT_EQ(s.GetInt("XPMilestoneIndex", 0), 3);
  EXPECT_EQ(device.plain.GetInt("GDPRClicked", 0), 1);
  // Set by the sign-out:
  EXPECT_EQ(device.plain.GetInt("InstallationPopup", 0), 1);
  EXPECT_EQ(device.plain.GetInt("prefGoogleAuthenticated", -1), 0);
  EXPECT_EQ(device.plain.GetInt("firstTimeSignIn", 0), 1);
  EXPECT_EQ(s.GetInt("newUser", 0), 1);
  EXPECT_EQ(rig.button, "SIGN IN");
  EXPECT_EQ(C::username, "");
  // Gone: the saved match, the league, the account's name; balances back at 0.
  EXPECT_FALSE(s.HasKey("Exhibition"));
  EXPECT_FALSE(device.plain.HasKey("ZenithPAK"));
  EXPECT_FALSE(device.plain.HasKey("prefGoogleUserID"));
  EXPECT_FALSE(device.plain.HasKey("prefGoogleName"));
  // Every plain key there now is one the sign-out sets, keeps, or the guest registration
  // that follows writes; the device's id stays its own.
  auto keys = device.plain.Keys();
  std::set<std::string> plain_keys(keys.begin(), keys.end());
  std::set<std::string> allowed_plain = {"GDPRClicked", "InstallationPopup", "prefGoogleAuthenticated", "firstTimeSignIn",
                                         "deviceID", "userStatus", "prefFirstTimeGuestUser", crease::kWeekNumberPref};
  // Equality, not inclusion: a key left over from the account fails the test, and so does one
  // missing.
  EXPECT_EQ(plain_keys, allowed_plain);
  // Back to the same guest account, with the guest's totals.
  EXPECT_TRUE(rig.server->guestUser);
  EXPECT_EQ(crease::Google_SignIn::guestUserID, guest);
  // Status 2, not 1: the server recognised the guest instead of making a new one.
  EXPECT_EQ(C::GetUserStatus, 2);
}

}  // namespace
}  // namespace onlinetest
