// What the online client does when the server fails it: down, slow past the 20-second guard,
// answers cut short, not JSON, under the wrong member, with a wrong integrity code. The local
// state stays as it was, the player sees the popup, nothing crashes.
#include <gtest/gtest.h>

#include "game/online/online_rig.h"
#include "game/online/points_code.h"
#include "game/persistence/save_player_prefs.h"
#include "support/scripted_http_server.h"

namespace onlinetest {
namespace {

using C = crease::CONTROLLER;
using testsupport::ScriptedHttpServer;
using testsupport::ScriptedReply;

// A known guest's registration: status 2 with 500 coins (and nothing that starts a sync).
const char* kKnownGuest =
    R"({"GuestUID":{"status":"2","userid":"41","Wnum":"2970","six":"0","SCount":"1","DayBonus":"6",)"
    R"("TotalTickets":"8","TotalCoins":"500","TotalXP":"900","ArcadeXp":"40"}})";

// Builds a sync answer that passes the integrity check: the totals are encoded with key 5 and the
// key travels beside each. Tickets, XP and arcade XP repeat the registration's 8, 900 and 40, so a
// test sees the answer taking effect in the coins.
std::string GoodSync(int coins) {
  auto c = [](int v) { return crease::EncryptPointsSystem(v, 5); };
  return R"({"SyncPoints":{"status":"1","etickets":")" + c(8) + R"(","eticketskey":"5","ecoins":")" + c(coins) +
         R"(","ecoinskey":"5","exp":")" + c(900) + R"(","expkey":"5","earcadexp":")" + c(40) +
         R"(","earcadexpkey":"5","scount":"1","esix":")" + c(3) + R"(","ksix":"5"}})";
}

// Serves the registration; "SyncPoints" gets `sync`.
ScriptedHttpServer::Script With(ScriptedReply sync) {
  // The reply is captured by value because the server calls this script after With has returned.
  // Requests are told apart by the action in the form body.
  return [sync](const std::string&, const std::string& body) {
    if (body.find("action=GuestUID") != std::string::npos) return ScriptedReply{200, kKnownGuest};
    if (body.find("action=SyncPoints") != std::string::npos) return sync;
    return ScriptedReply{200, "{}"};
  };
}

struct Local {
  int coins, earned, tickets, xp;
  bool operator==(const Local&) const = default;
};
Local Stored(const Device& d) {
  return {static_cast<int>(d.secure.GetInt("userCoins", -1)), static_cast<int>(d.secure.GetInt("userEarnedCoins", -1)),
          static_cast<int>(d.secure.GetInt("userTickets", -1)), static_cast<int>(d.secure.GetInt("userXP", -1))};
}

TEST(OnlineFaults, UnusableSyncAnswersChangeNothingAndSayWhy) {
  std::string good = GoodSync(750);
  std::string wrong_code = good;
  // Only the key changes, from 5 to 6, so it no longer fits the coins encoded with 5. The 15 is
  // the length of the replaced text, quotes included.
  wrong_code.replace(wrong_code.find("\"ecoinskey\":\"5\""), 15, "\"ecoinskey\":\"6\"");
  struct Case {
    const char* what;
    ScriptedReply reply;
    // The state must survive in every case, but the popup differs: a 500 status and an empty body
    // are expected to show none.
    bool popup;
  } cases[] = {
      {"cut short", {200, good, 0, true}, true},
      {"not JSON", {200, "<html>502 Bad Gateway</html>", 0, false}, true},
      {"the wrong member", {200, R"({"GuestUID":{"status":"1"}})", 0, false}, true},
      {"a wrong integrity code", {200, wrong_code, 0, false}, true},
      {"a total missing", {200, R"({"SyncPoints":{"status":"1","ecoins":"KQ","ecoinskey":"5"}})", 0, false}, true},
      {"a number as an object", {200, R"({"SyncPoints":{"status":{"x":1}}})", 0, false}, true},
      {"a server error", {500, R"({"SyncPoints":{"status":"0","error":"the server could not store this"}})", 0, false}, false},
      {"nothing at all", {200, "", 0, false}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedHttpServer server(With(c.reply));
    Device device;
    OnlineRig rig(device, server.Url());
    rig.Start();
    ASSERT_EQ(C::Coins, 500);
    crease::SavePlayerPrefs::SaveUserCoins(120, 0, 120);
    // Taken after earning 120, so the comparison also shows that the unsent tally is kept for a
    // later sync.
    Local before = Stored(device);
    // Drops popups raised during start-up, which would otherwise count for the sync.
    rig.popups.clear();
    rig.server->SyncPoints();
    rig.Pump();
    EXPECT_EQ(Stored(device), before);
    EXPECT_EQ(C::Coins, 620);
    EXPECT_EQ(C::earnedCoins, 120);
    EXPECT_EQ(rig.Popped(crease::popups::kServerError), c.popup);
    // The rig starts this status at "1", so a failure has to overwrite it.
    EXPECT_NE(crease::Server_Connection::Google_Sync_status, "1");
  }
  // The same exchange with a sound answer does take.
  ScriptedHttpServer server(With({200, good}));
  Device device;
  OnlineRig rig(device, server.Url());
  rig.Start();
  crease::SavePlayerPrefs::SaveUserCoins(120, 0, 120);
  rig.server->SyncPoints();
  rig.Pump();
  // The server's total replaces the local 620 instead of being added to it, and the earned tally
  // goes to 0 as it is now counted there.
  EXPECT_EQ(C::Coins, 750);
  EXPECT_EQ(device.secure.GetInt("userEarnedCoins", -1), 0);
}

TEST(OnlineFaults, AServerThatIsDownIsAnOfflineStart) {
  Device device;
  OnlineRig rig(device, "http://127.0.0.1:9");  // nothing listens on the discard port here
  device.secure.SetInt("userCoins", 42);
  rig.Start();
  EXPECT_FALSE(rig.server->guestUser);
  // The hook still fires, once and with false, so a scene waiting for registration can go on.
  EXPECT_EQ(rig.registered, std::vector<bool>{false});
  EXPECT_EQ(device.secure.GetInt("userCoins", -1), 42);
  rig.account->GoogleSignIn();
  rig.Pump();
  EXPECT_TRUE(rig.Popped(crease::popups::kNoInternet));
  // Without a connection the attempt ends at the popup, before the sign-in platform is asked.
  EXPECT_EQ(rig.platform.Attempts(), 0);
}

TEST(OnlineFaults, AnAnswerLaterThanTheGuardIsDropped) {
  // The answer takes 800 ms: longer than the 200 ms pumped before the guard is tripped, shorter
  // than the 1500 ms pumped after it.
  ScriptedHttpServer server(With({200, GoodSync(999), 800, false}));
  Device device;
  OnlineRig rig(device, server.Url());
  rig.Start();
  crease::SavePlayerPrefs::SaveUserCoins(10, 0, 10);
  rig.server->SyncPoints();
  // The request is out; 20 seconds pass on the wall clock without an answer.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < until) rig.queue.Pump();
  // The guard runs on the manual clock, so 20 seconds pass in one step; Update is what notices it.
  rig.clock.Advance(20'001);
  rig.server->Update();
  EXPECT_TRUE(rig.Popped(crease::popups::kServerError));
  ASSERT_FALSE(rig.loading.empty());
  EXPECT_FALSE(rig.loading.back());
  // Pending already drops to 0 without waiting for the HTTP answer.
  EXPECT_EQ(rig.server->Pending(), 0);
  // The answer comes after all, and is not applied.
  until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < until || rig.http->InFlight() > 0) {
    rig.queue.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // 500 from the registration plus the 10 earned; had the late answer been applied it would be
  // 999.
  EXPECT_EQ(C::Coins, 510);
  EXPECT_EQ(device.secure.GetInt("userEarnedCoins", -1), 10);
}

TEST(OnlineFaults, AnswerParsersTakeOnlyWholeAnswers) {
  EXPECT_FALSE(crease::ParseRegistration(R"({"GuestUID":{"status":"2","userid":"x"}})", "GuestUID"));
  EXPECT_FALSE(crease::ParseRegistration(R"({"GuestUID":{"status":"1","userid":"99999999999","Wnum":"1","six":"0","SCount":"0","DayBonus":"7","TotalTickets":"0","TotalCoins":"0","TotalXP":"0","ArcadeXp":"0"}})", "GuestUID"));
  auto numbers = crease::ParseRegistration(R"({"GetUID":{"status":2,"userid":7,"Wnum":1,"six":0,"SCount":0,"DayBonus":7,"TotalTickets":1,"TotalCoins":2,"TotalXP":3,"ArcadeXp":4}})", "GetUID");
  ASSERT_TRUE(numbers);  // numbers may come as numbers too
  EXPECT_EQ(numbers->TotalCoins, 2);
  // A refusal, status 0, parses without any totals, so callers must look at status before using
  // them.
  EXPECT_EQ(crease::ParseRegistration(R"({"GetUID":{"status":"0","error":"x"}})", "GetUID")->status, 0);
  EXPECT_FALSE(crease::ParseWSync(R"({"WSync":{"status":"1"}})"));
  EXPECT_FALSE(crease::ParseLeaderboard(R"({"LeaderBoardXP":{"status":"1","XP":{"MyDetails":{},"Leaderboard":[]}}})", false));
  EXPECT_FALSE(crease::ParseLeaderboard(R"({"LeaderBoardXP":{"status":"1","XP":{"MyDetails":{"rank":"1","uname":"a","xp":"1"},"Leaderboard":[7]}}})", false));
  // Here status 0 makes the whole answer unusable, though the upgrade text itself is well formed.
  EXPECT_FALSE(crease::ParseUpgradeData(R"({"GetStore":{"status":"0","upgradedata":"1|1|1|1*2|0|0|0*3|0|0|0"}})"));
}

}  // namespace
}  // namespace onlinetest
