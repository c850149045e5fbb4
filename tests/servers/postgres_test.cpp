// The game server on a real PostgreSQL (Debian's, in a throwaway cluster the project's script
// starts): several server processes on one database, many clients syncing the same accounts
// through all of them at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "servers/server_client.h"
#include "support/process.h"

namespace servertest {
namespace {

using testsupport::GameServer;
using testsupport::TempDir;

const std::string kScript = std::string(CREASE_TEST_SOURCE_DIR) + "/../scripts/postgres.sh";

// The cluster for one test, stopped and removed at the end.
class Postgres {
 public:
  // Exit code 3 leaves both strings empty, so Available() answers false and the destructor has no
  // cluster to stop. Other non-zero codes throw with the script's error text, so a broken
  // installation fails the test instead of skipping it.
  Postgres() {
    auto r = testsupport::RunProcess(kScript, {"start"});
    if (r.exit_code == 3) return;  // not installed
    if (r.exit_code != 0) throw std::runtime_error("postgres.sh start failed: " + r.err);
    std::string line = r.out.substr(0, r.out.find('\n'));
    dir_ = line.substr(0, line.find(' '));
    url_ = line.substr(line.find(' ') + 1);
  }
  ~Postgres() {
    if (!dir_.empty()) testsupport::RunProcess(kScript, {"stop", dir_});
  }
  bool Available() const { return !url_.empty(); }
  const std::string& Url() const { return url_; }

 private:
  std::string dir_, url_;
};

TEST(PostgresServers, TwoServersAndFiftyClientsLoseAndDoubleNothing) {
  Postgres pg;
  if (!pg.Available()) GTEST_SKIP() << "Debian's postgresql is not installed";
  // Separate data folders and one database, so totals that agree across the servers must come from
  // PostgreSQL. The declaration order matters too: the servers are destroyed first, then their
  // folders, and the cluster last.
  TempDir a_dir, b_dir;
  GameServer a(a_dir.path(), {"--db", pg.Url(), "--rate", "0", "--threads", "4"});
  GameServer b(b_dir.path(), {"--db", pg.Url(), "--rate", "0", "--threads", "4"});
  EXPECT_EQ(a.Log().find(pg.Url()), std::string::npos) << "the password reached the log";
  const std::vector<std::string> urls = {a.Url(), b.Url()};

  constexpr int kAccounts = 5, kClients = 50, kSyncs = 8;
  std::vector<Account> accounts;
  // Accounts 0, 2 and 4 register through the first server, 1 and 3 through the second, yet the
  // clients later use them through both.
  for (int i = 0; i < kAccounts; ++i) accounts.push_back(NewGuest(urls[i % 2], "pg-device-" + std::to_string(i)));
  // NewGuest gives uid 0 when the answer has no userid, so this stops the test before the threads
  // start.
  for (const auto& acc : accounts) ASSERT_GT(acc.uid, 0);

  std::vector<int> coins_sent(kAccounts, 0), xp_sent(kAccounts, 0);
  // Each client thread writes just its own row, so the tallies need no lock; they are summed after
  // the join.
  std::vector<std::vector<int>> coins_by_client(kClients, std::vector<int>(kAccounts, 0));
  std::atomic<int> refused{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      for (int s = 0; s < kSyncs; ++s) {
        // Each sync moves to the next account and the other server: client 3 at s = 4 has 7, so
        // account 2 on server b. After five syncs a client is back at the same account, but
        // through the other server.
        int who = (c + s) % kAccounts;
        Tallies t;
        t.earnedCoins = c + 1;
        t.earnedXp = 3;
        auto m = Post(urls[(c + s) % 2], SyncForm(accounts[who], t));
        // Coins count as sent once the server acknowledges them. A failed exchange gives an empty
        // object, hence an empty status, and lands in refused.
        if (m.value("status", "") == "1") coins_by_client[c][who] += c + 1;
        else refused++;
      }
    });
  for (auto& t : clients) t.join();
  EXPECT_EQ(refused, 0);
  for (int c = 0; c < kClients; ++c)
    for (int who = 0; who < kAccounts; ++who) coins_sent[who] += coins_by_client[c][who];
  int total = 0;
  for (int who = 0; who < kAccounts; ++who) {
    // Read back through both servers: the same totals, the sum of what was sent.
    for (const auto& url : urls) {
      auto totals = Totals(url, accounts[who]);
      EXPECT_EQ(totals["TotalCoins"], std::to_string(coins_sent[who])) << "account " << who;
      // For each s the 50 clients hit every account 10 times, so 8 rounds give 80 syncs of 3 XP:
      // 240. The division is right as long as kClients is a multiple of kAccounts.
      EXPECT_EQ(totals["TotalXP"], std::to_string(3 * kClients * kSyncs / kAccounts)) << "account " << who;
    }
    total += coins_sent[who];
  }
  // Clients send 1 to 50 coins, which sum to 1275, eight times over: 10200. This figure does not
  // depend on the acknowledgements counted above.
  EXPECT_EQ(total, kSyncs * kClients * (kClients + 1) / 2);
}

TEST(PostgresServers, RegistrationBoardsAndRecordsWorkTheSameAsOnSqlite) {
  Postgres pg;
  if (!pg.Available()) GTEST_SKIP() << "Debian's postgresql is not installed";
  TempDir dir;
  GameServer server(dir.path(), {"--db", pg.Url(), "--rate", "0"});
  std::string url = server.Url();
  Account g = NewGuest(url, "pg-guest");
  Tallies t;
  t.earnedCoins = 250;
  ASSERT_EQ(Post(url, SyncForm(g, t))["status"], "1");
  // A platform account seeded from the guest that proves its token.
  auto reg = Post(url, {{"action", "GetUID"}, {"guid", "pg-player"}, {"type", "gp"}, {"deviceid", "pg-guest"},
                        {"username", "Ishaan"}, {"guest_id", std::to_string(g.uid)}, {"guest_token", g.token}});
  ASSERT_EQ(reg["status"], "1") << reg.dump();
  EXPECT_EQ(reg["TotalCoins"], "250");
  Account p{std::stoi(reg["userid"].get<std::string>()), reg["token"], "pg-guest"};
  engine::FormFields w = {{"action", "WSync"}, {"uid", std::to_string(p.uid)}, {"token", p.token}, {"wnum", reg["Wnum"]}};
  Coded(w, "xp", "exp", "kxp", 77);
  Coded(w, "axp", "eaxp", "kaxp", 5);
  // A weekly sync is expected to answer "2", unlike the "1" of the other actions here.
  EXPECT_EQ(Post(url, w)["status"], "2");
  auto board = Post(url, {{"action", "LeaderBoardXP"}, {"uid", std::to_string(p.uid)}, {"token", p.token}});
  EXPECT_EQ(board["XP"]["Leaderboard"][0]["uname"], "Ishaan");
  EXPECT_EQ(board["XP"]["MyDetails"]["rank"], "1");
  EXPECT_EQ(Post(url, {{"action", "UpgradeStore"}, {"uid", std::to_string(p.uid)}, {"token", p.token},
                       {"upgradedata", "1|10|1300|0*2|6|300|0*3|0|0|0"}})["status"], "1");
  EXPECT_EQ(Post(url, {{"action", "GetStore"}, {"uid", std::to_string(p.uid)}, {"token", p.token}})["upgradedata"],
            "1|10|1300|0*2|6|300|0*3|0|0|0");
  // The player's uid with the guest's token must be refused: a token is good for its own account
  // alone.
  EXPECT_EQ(Post(url, {{"action", "GetStore"}, {"uid", std::to_string(p.uid)}, {"token", g.token}})["status"], "0");
  // A restarted server finds the schema in place.
  server.Stop();
  // Same folder and database, but a newly chosen port, so the URL has to be taken from the new
  // object.
  GameServer again(dir.path(), {"--db", pg.Url(), "--rate", "0"});
  // The guest still has its 250 coins after the platform account was seeded from them.
  EXPECT_EQ(Totals(again.Url(), g)["TotalCoins"], "250");
}

}  // namespace
}  // namespace servertest
