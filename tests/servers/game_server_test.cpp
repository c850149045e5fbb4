// The game server on loopback, spoken to as the game speaks to it: its actions, the account
// tokens, the limits on what a form may carry, and what it does with abuse.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "servers/server_client.h"
#include "support/process.h"

namespace servertest {
namespace {

using testsupport::GameServer;
using testsupport::HttpGet;
using testsupport::HttpPost;
using testsupport::TempDir;

// Each test gets its own directory and server, so no accounts carry over. The order of the members
// matters: the server needs the directory's path and the url needs the running server, and they
// are destroyed in the reverse order.
class GameServerTest : public ::testing::Test {
 protected:
  TempDir dir;
  GameServer server{dir.path(), {"--rate", "0"}};
  std::string url = server.Url();
};

TEST_F(GameServerTest, ANewGuestGetsAnAccountAndATokenAndOnlyTheTokenReachesItAgain) {
  Account guest = NewGuest(url, "device-a");
  ASSERT_GT(guest.uid, 0);
  ASSERT_EQ(guest.token.size(), 64u);
  // A known device with its token gets status 2 and its old user id. The token is not sent out a
  // second time.
  auto known = Post(url, {{"action", "GuestUID"}, {"deviceid", "device-a"}, {"token", guest.token}});
  EXPECT_EQ(known["status"], "2");
  EXPECT_EQ(known["userid"], std::to_string(guest.uid));
  EXPECT_FALSE(known.contains("token"));

  Account other = NewGuest(url, "device-b");
  // The device id alone is not enough, and neither is a valid token that belongs to another
  // account. Both answers must leave out the user id.
  for (const engine::FormFields& f :
       {engine::FormFields{{"action", "GuestUID"}, {"deviceid", "device-a"}},
        engine::FormFields{{"action", "GuestUID"}, {"deviceid", "device-a"}, {"token", other.token}}}) {
    auto m = Post(url, f);
    EXPECT_EQ(m["status"], "0");
    EXPECT_FALSE(m.contains("userid"));
  }
}

TEST_F(GameServerTest, PointsSyncAddsTheTalliesAndAnswersCodedTotals) {
  Account g = NewGuest(url, "dev-sync");
  Tallies t;
  t.earnedCoins = 700, t.spentCoins = 200, t.earnedXp = 450, t.earnedArcade = 30;
  t.earnedTickets = 5, t.spentTickets = 2, t.spins = 3, t.p = 2, t.six = 12;
  auto m = Post(url, SyncForm(g, t));
  ASSERT_EQ(m["status"], "1") << m.dump();
  // The balance is earned less spent: 700 - 200 = 500 coins, and below 5 - 2 = 3 tickets. Each
  // total comes as a code with its key in a second field, and Decoded turns the pair back into the
  // number.
  EXPECT_EQ(Decoded(m, "ecoins", "ecoinskey"), 500);
  EXPECT_EQ(Decoded(m, "etickets", "eticketskey"), 3);
  EXPECT_EQ(Decoded(m, "exp", "expkey"), 450);
  EXPECT_EQ(Decoded(m, "earcadexp", "earcadexpkey"), 30);
  EXPECT_EQ(Decoded(m, "esix", "ksix"), 12);
  EXPECT_EQ(m["scount"], "3");
  // Spending more than the balance leaves 0, never less.
  Tallies spend;
  // 900 against a balance of 500 would give -400; the sync is taken and the balance stops at 0.
  spend.spentCoins = 900;
  m = Post(url, SyncForm(g, spend));
  EXPECT_EQ(Decoded(m, "ecoins", "ecoinskey"), 0);
  // Read back by a separate request, to show that the 0 was stored and not just put in the reply.
  EXPECT_EQ(Totals(url, g)["TotalCoins"], "0");
}

// Gives the victim coins and an upgrade first, so there is something to change or to read. Each
// forged request then names the victim's uid with a token that is not the victim's.
TEST_F(GameServerTest, AnotherAccountsUidWithAWrongOrMissingTokenChangesNothing) {
  Account victim = NewGuest(url, "victim");
  Account thief = NewGuest(url, "thief");
  Tallies t;
  t.earnedCoins = 100;
  Post(url, SyncForm(victim, t));
  Post(url, {{"action", "UpgradeStore"}, {"uid", std::to_string(victim.uid)}, {"token", victim.token},
             {"upgradedata", "1|3|160|1*2|0|0|0*3|6|300|0"}});
  auto before = Totals(url, victim);

  std::string uid = std::to_string(victim.uid);
  // Four kinds of wrong token: valid for another account, empty, of the right length but wrong,
  // and SQL text.
  for (std::string token : {thief.token, std::string(), std::string(64, 'a'), std::string("' OR '1'='1")}) {
    Account forged{victim.uid, token, "thief"};
    Tallies big;
    big.earnedCoins = 999;
    // Writing and reading actions are both tried. A refused read must also leak nothing, which the
    // two contains checks below look for.
    std::vector<engine::FormFields> forms = {
        SyncForm(forged, big),
        {{"action", "WSync"}, {"uid", uid}, {"token", token}, {"wnum", "1"}, {"xp", "5"}, {"exp", crease::EncryptPointsSystem(5, 1)}, {"kxp", "1"}, {"axp", "0"}, {"eaxp", crease::EncryptPointsSystem(0, 1)}, {"kaxp", "1"}},
        {{"action", "UpgradeStore"}, {"uid", uid}, {"token", token}, {"upgradedata", "1|10|1300|0*2|10|1300|0*3|10|1300|0"}},
        {{"action", "GetStore"}, {"uid", uid}, {"token", token}},
        {{"action", "GetAchievements"}, {"uid", uid}, {"token", token}},
        {{"action", "UpdateAchievements"}, {"uid", uid}, {"token", token},
         {"AchDetails", "9-9-9|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0"},
         {"KitDetails", "49|49|49|49|49"}},
        {{"action", "SDBU"}, {"uid", uid}, {"token", token}, {"bonus", "0"}},
        {{"action", "LeaderBoardXP"}, {"uid", uid}, {"token", token}},
    };
    for (const auto& f : forms) {
      auto m = Post(url, f);
      // value() gives an empty string when the status is absent, so a reply without one fails the
      // check instead of throwing.
      EXPECT_EQ(m.value("status", ""), "0") << f.front().second << " with token '" << token << "': " << m.dump();
      EXPECT_FALSE(m.contains("upgradedata"));
      EXPECT_FALSE(m.contains("AchDetails"));
    }
  }
  // Compares the whole reply, so a change to any total in it shows, not just one to the coins.
  EXPECT_EQ(Totals(url, victim), before);
  auto store = Post(url, {{"action", "GetStore"}, {"uid", uid}, {"token", victim.token}});
  EXPECT_EQ(store["upgradedata"], "1|3|160|1*2|0|0|0*3|6|300|0");
  auto ach = Post(url, {{"action", "GetAchievements"}, {"uid", uid}, {"token", victim.token}});
  EXPECT_EQ(ach["status"], "2");  // still nothing stored
}

TEST_F(GameServerTest, TalliesNoSyncCouldCarryAndCodesThatDoNotMatchAreRefused) {
  Account g = NewGuest(url, "limits");
  // Builds a sync of zero tallies and replaces one field, so a refusal can be put down to that
  // field alone. A name that is not in the form changes nothing.
  auto set = [&](const std::string& name, const std::string& value) {
    engine::FormFields f = SyncForm(g, Tallies{});
    for (auto& [n, v] : f)
      if (n == name) v = value;
    return f;
  };
  std::vector<engine::FormFields> cases = {
      set("EarnedCoins", "2000000"),                 // more than a sync could carry
      set("EarnedTickets", "10001"),
      set("p_grade", "11"),                          // grades are 0 to 10
      set("SpendCoin", "-5"),                        // tallies are never negative
      set("EarnedXP", "12abc"),
      set("EncryptedEC", crease::EncryptPointsSystem(1, 3)),  // the code of another number
      set("EncryptedKeyEC", "4"),                    // the wrong key for the code
      set("EncryptedKeyEC", "0"),
      set("ksix", ""),
  };
  {
    engine::FormFields missing = SyncForm(g, Tallies{});
    missing.pop_back();  // without "ksix"
    cases.push_back(missing);
  }
  for (const auto& f : cases) EXPECT_EQ(Post(url, f).value("status", ""), "0");
  // No refused form may be applied in part: the coins are still 0 after all of them.
  EXPECT_EQ(Totals(url, g)["TotalCoins"], "0");
  Tallies ok;
  ok.earnedCoins = 1'000'000;  // the most one sync may carry
  EXPECT_EQ(Post(url, SyncForm(g, ok))["status"], "1");
}

TEST_F(GameServerTest, SqlMetacharactersAreOnlyEverText) {
  Account g = NewGuest(url, "sql-guest");
  // The quote and bracket would close a value in a statement built by joining text, and the dashes
  // would comment out the rest. The final double quote also has to survive the JSON reply.
  std::string evil = "Bo'); DROP TABLE accounts;--\"";
  // A platform name holding SQL is just a name: stored, shown back as it was.
  auto reg = Post(url, {{"action", "GetUID"}, {"guid", "gp-evil"}, {"type", "gp"}, {"deviceid", "sql-guest"},
                        {"bv", "5"}, {"platform", "android"}, {"username", evil}, {"guest_id", "-1"}});
  ASSERT_EQ(reg["status"], "1") << reg.dump();
  Account named{std::stoi(reg["userid"].get<std::string>()), reg["token"], "sql-guest"};
  // Without some XP this week the account would not be on the board, and the name could not be
  // read back from it.
  Post(url, {{"action", "WSync"}, {"uid", std::to_string(named.uid)}, {"token", named.token}, {"wnum", reg["Wnum"]},
             {"xp", "40"}, {"exp", crease::EncryptPointsSystem(40, 2)}, {"kxp", "2"},
             {"axp", "0"}, {"eaxp", crease::EncryptPointsSystem(0, 2)}, {"kaxp", "2"}});
  auto board = Post(url, {{"action", "LeaderBoardXP"}, {"uid", std::to_string(named.uid)}, {"token", named.token}});
  EXPECT_EQ(board["XP"]["Leaderboard"][0]["uname"], evil);
  // In every field of a sync, the same text is refused and changes nothing.
  for (size_t i = 1; i < SyncForm(g, Tallies{}).size(); ++i) {
    // Built anew each time, so only one field holds the bad text. The form's first field is left
    // as it is.
    engine::FormFields f = SyncForm(g, Tallies{});
    f[i].second = "1' OR '1'='1";
    EXPECT_EQ(Post(url, f).value("status", ""), "0") << f[i].first;
  }
  // Ids are held to stricter rules than the display name: SQL text in either of them is refused,
  // while in the username above it was accepted.
  for (const char* field : {"deviceid", "guid"}) {
    engine::FormFields f = {{"action", "GetUID"}, {"guid", "x"}, {"deviceid", "y"}, {"username", "n"}, {"guest_id", "-1"}};
    for (auto& [n, v] : f)
      if (n == field) v = "x'; DELETE FROM accounts; --";
    EXPECT_EQ(Post(url, f).value("status", ""), "0") << field;
  }
  EXPECT_EQ(Totals(url, g)["status"], "2");  // every table still there
}

TEST_F(GameServerTest, OneMegabyteFieldsAreRefusedAndTheServerGoesOnServing) {
  Account g = NewGuest(url, "big");
  // 1 << 20 is 1,048,576 characters, before the rest of the form is added.
  std::string mb(1 << 20, 'x');
  auto r = HttpPost(url + "/api", "action=GuestUID&deviceid=" + mb);
  // The server may answer 413, or the exchange may fail because it stops reading before the whole
  // body is sent. Either counts as a refusal.
  EXPECT_TRUE(r.status == 413 || !r.ok) << r.status;
  // A body inside the limit whose field is over its own limit.
  r = HttpPost(url + "/api", "action=GuestUID&deviceid=" + std::string(2000, 'x'));
  EXPECT_EQ(r.status, 400);
  r = HttpPost(url + "/api", "action=UpgradeStore&uid=" + std::to_string(g.uid) + "&token=" + g.token +
                                 "&upgradedata=" + std::string(900, '1'));
  // Here the refusal is the action's own status 0 inside a reply, unlike the HTTP 400 for the long
  // device id.
  EXPECT_EQ(Member(r, "UpgradeStore").value("status", ""), "0");
  EXPECT_EQ(Totals(url, g)["status"], "2");
}

// Eight threads send 25 syncs each to one account. If the server read a total, added to it and
// wrote it back without guarding against the others, some additions would be lost.
TEST_F(GameServerTest, ConcurrentSyncsOfOneAccountAllCount) {
  Account g = NewGuest(url, "busy");
  std::atomic<int> accepted{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 25; ++i) {
        Tallies one;
        one.earnedCoins = 3, one.earnedXp = 2;
        if (Post(url, SyncForm(g, one)).value("status", "") == "1") accepted++;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(accepted, 200);
  auto totals = Totals(url, g);
  // 200 syncs of 3 coins make 600, and of 2 XP make 400. A lower figure with all 200 accepted
  // would mean lost updates.
  EXPECT_EQ(totals["TotalCoins"], "600");
  EXPECT_EQ(totals["TotalXP"], "400");
}

TEST_F(GameServerTest, UpgradesAndAchievementRecordsAreKeptAsSent) {
  Account g = NewGuest(url, "records");
  std::string uid = std::to_string(g.uid);
  auto fresh = Post(url, {{"action", "GetStore"}, {"uid", uid}, {"token", g.token}});
  // An account that never stored upgrades still gets a full record: three groups parted by "*",
  // each starting with its own number and otherwise zero.
  EXPECT_EQ(fresh["upgradedata"], "1|0|0|0*2|0|0|0*3|0|0|0");
  EXPECT_EQ(Post(url, {{"action", "UpgradeStore"}, {"uid", uid}, {"token", g.token}, {"upgradedata", "1|10|1300|0*2|6|300|0*3|0|0|0"}})["status"], "1");
  // In turn: the third group is absent, a second field of 11 where 10 is accepted, groups out of
  // order, and a last field of 2.
  for (const char* bad : {"1|10|1300|0*2|6|300|0", "1|11|1300|0*2|6|300|0*3|0|0|0", "2|1|1|0*1|1|1|0*3|0|0|0", "1|1|1|2*2|0|0|0*3|0|0|0"})
    EXPECT_EQ(Post(url, {{"action", "UpgradeStore"}, {"uid", uid}, {"token", g.token}, {"upgradedata", bad}})["status"], "0") << bad;
  // The four bad records must not have replaced the good one.
  EXPECT_EQ(Post(url, {{"action", "GetStore"}, {"uid", uid}, {"token", g.token}})["upgradedata"], "1|10|1300|0*2|6|300|0*3|0|0|0");

  auto none = Post(url, {{"action", "GetAchievements"}, {"uid", uid}, {"token", g.token}});
  // Status 2 means nothing is stored yet, though the reply still has a usable all-zero kit record.
  // Once a record is stored the status is 1.
  EXPECT_EQ(none["status"], "2");
  EXPECT_EQ(none["KitDetails"], "0|0|0|0|0");
  std::string ach = "2-10-5|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0|1-0-0";
  EXPECT_EQ(Post(url, {{"action", "UpdateAchievements"}, {"uid", uid}, {"token", g.token}, {"AchDetails", ach}, {"KitDetails", "12|0|0|0|3"}})["status"], "1");
  // The kit part is valid here, but a single achievement group is too few, so the whole update is
  // refused and the earlier record stays.
  EXPECT_EQ(Post(url, {{"action", "UpdateAchievements"}, {"uid", uid}, {"token", g.token}, {"AchDetails", "1-0-0"}, {"KitDetails", "12|0|0|0|3"}})["status"], "0");
  auto stored = Post(url, {{"action", "GetAchievements"}, {"uid", uid}, {"token", g.token}});
  EXPECT_EQ(stored["status"], "1");
  EXPECT_EQ(stored["AchDetails"], ach);
  EXPECT_EQ(stored["KitDetails"], "12|0|0|0|3");

  EXPECT_EQ(Post(url, {{"action", "SDBU"}, {"uid", uid}, {"token", g.token}, {"bonus", "4"}})["status"], "1");
  // A refused bonus leaves the last good one in place: DayBonus is still 4 below.
  EXPECT_EQ(Post(url, {{"action", "SDBU"}, {"uid", uid}, {"token", g.token}, {"bonus", "8"}})["status"], "0");
  EXPECT_EQ(Totals(url, g)["DayBonus"], "4");
}

TEST_F(GameServerTest, FilesChecksAndWrongRequests) {
  auto check = HttpGet(url + "/generate_204");
  EXPECT_EQ(check.status, 204);
  EXPECT_EQ(check.body, "");
  auto settings = nlohmann::json::parse(HttpGet(url + "/settings.json").body);
  EXPECT_EQ(settings["Buildno"], "5");
  auto prizes = nlohmann::json::parse(HttpGet(url + "/Prize_Json.json").body);
  EXPECT_EQ(prizes["data"].size(), 14u);
  // Each kind of wrong request has its own answer: 404 for an unknown path, 405 for a GET where a
  // POST is wanted, and 400 for an unknown action, no action, or a percent sign not followed by
  // hex digits.
  EXPECT_EQ(HttpGet(url + "/nothing").status, 404);
  EXPECT_EQ(HttpGet(url + "/api").status, 405);
  EXPECT_EQ(HttpPost(url + "/api", "action=DropEverything").status, 400);
  EXPECT_EQ(HttpPost(url + "/api", "deviceid=x").status, 400);
  EXPECT_EQ(HttpPost(url + "/api", "action=GuestUID&deviceid=%zz").status, 400);
  auto push = Post(url, {{"action", "PushNotificationRegister"}, {"deviceid", "d1"}, {"buildnum", "5"},
                         {"deviceregistrationid", "reg-123"}, {"platform", "Android"}});
  EXPECT_EQ(push["status"], "1");
}

// Starts its own server instead of using the fixture, because the limit has to be on.
TEST(GameServerLimits, AFloodFromOneDeviceIsCutOffWhileOthersAreServed) {
  TempDir dir;
  GameServer server(dir.path(), {"--rate", "20", "--burst", "40", "--threads", "2"});
  std::string url = server.Url();
  Account flooder = NewGuest(url, "flooder");
  Account other = NewGuest(url, "patient");
  std::atomic<int> refused{0}, served{0};
  std::atomic<bool> done{false};
  std::vector<std::thread> flood;
  for (int t = 0; t < 4; ++t)
    flood.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        // Anything other than 429 counts as served, so the two counters must add up to 4 x 500 =
        // 2000 requests.
        auto r = HttpPost(url + "/api", engine::EncodeForm(SyncForm(flooder, Tallies{1})));
        (r.status == 429 ? refused : served)++;
      }
    });
  // Meanwhile another device is answered as usual.
  int others_ok = 0;
  for (int i = 0; i < 10; ++i) {
    Tallies t;
    t.earnedCoins = 1;
    if (Post(url, SyncForm(other, t)).value("status", "") == "1") others_ok++;
  }
  // The threads use locals by reference and are still counting, so they are joined before the
  // counters are checked.
  for (auto& t : flood) t.join();
  EXPECT_EQ(others_ok, 10);
  EXPECT_EQ(refused + served, 2000);
  // More than 1800 of 2000 refused leaves fewer than 200 let through.
  EXPECT_GT(refused, 1800);
  // Only the requests let through were written: one coin spent each, from a balance of 0.
  auto totals = Totals(url, other);
  // This is the patient device's balance: ten syncs of one coin each, none lost to the flood.
  EXPECT_EQ(totals["TotalCoins"], "10");
}

}  // namespace
}  // namespace servertest
