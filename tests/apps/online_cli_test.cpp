// `crease online` end to end: the real executable against a real crease-server on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/game_server.h"
#include "support/process.h"

namespace {

using testsupport::GameServer;
using testsupport::RunCrease;
using testsupport::TempDir;

// Takes one data folder and one server through an account's life: guest, sync, sign in, sign out.
// Each step runs as a new process, so what a later step prints has to come from the data folder or
// the server. The steps build on one another and can't be reordered: the 300 coins set offline are
// the 300 that sync and sign-in print.
TEST(OnlineCli, RegistersSyncsSignsInShowsTheBoardAndSignsOut) {
  TempDir server_dir, data;
  GameServer server(server_dir.path(), {"--rate", "0"});
  // The server and data folder go behind the caller's arguments, so {"status"} runs as online
  // status --server URL --data-dir DIR.
  auto online = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "online");
    for (const std::string& extra : std::vector<std::string>{"--server", server.Url(), "--data-dir", data.path()})
      args.push_back(extra);
    return RunCrease(args);
  };
  auto status = online({"status"});
  ASSERT_EQ(status.exit_code, 0) << status.out << status.err;
  EXPECT_NE(status.out.find("popup: NewUser"), std::string::npos);
  EXPECT_NE(status.out.find("account: guest "), std::string::npos);

  // Coins earned offline reach the server at the next start, and the tallies return to 0.
  ASSERT_EQ(RunCrease({"profile", "set", "userEarnedCoins", "300", "--type", "int", "--data-dir", data.path()}).exit_code, 0);
  ASSERT_EQ(RunCrease({"profile", "set", "userEarnedXP", "150", "--type", "int", "--data-dir", data.path()}).exit_code, 0);
  auto sync = online({"sync"});
  ASSERT_EQ(sync.exit_code, 0) << sync.out << sync.err;
  EXPECT_NE(sync.out.find("server status: 2"), std::string::npos);
  EXPECT_NE(sync.out.find("coins: 300\n"), std::string::npos) << sync.out;
  // Checked together with the total above: the 300 moved into the balance and out of the earned
  // tally, rather than standing in both.
  EXPECT_NE(sync.out.find("unsynced: earned coins 0, spent coins 0"), std::string::npos);

  auto signin = online({"signin", "Kavya_R"});
  ASSERT_EQ(signin.exit_code, 0) << signin.out << signin.err;
  EXPECT_NE(signin.out.find("account: Kavya_R (user "), std::string::npos) << signin.out;
  EXPECT_NE(signin.out.find("coins: 300\n"), std::string::npos);

  // No sign-in is given here, so the name can only appear if the account outlived the process that
  // signed in.
  auto again = online({"status"});
  EXPECT_NE(again.out.find("account: Kavya_R"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("server status: 2"), std::string::npos);

  auto board = online({"leaderboard"});
  ASSERT_EQ(board.exit_code, 0) << board.out;
  EXPECT_NE(board.out.find("XP leaderboard, week "), std::string::npos);
  EXPECT_NE(board.out.find("-  -  -"), std::string::npos);
  auto arcade = online({"leaderboard", "--arcade"});
  EXPECT_NE(arcade.out.find("arcade XP leaderboard"), std::string::npos);

  auto out = online({"signout"});
  ASSERT_EQ(out.exit_code, 0) << out.out << out.err;
  EXPECT_NE(out.out.find("account: guest "), std::string::npos) << out.out;
  // Signing out leaves a guest account, which can't be signed out in turn: that is a failure (1),
  // not a bad command line (2).
  EXPECT_EQ(online({"signout"}).exit_code, 1);  // not signed in any more
}

TEST(OnlineCli, BadCommandLinesAreRefused) {
  TempDir data;
  // The first row spells out its type because a braced list gives the loop nothing to deduce from;
  // without it the loop would not compile.
  for (std::vector<std::string> args : {std::vector<std::string>{"online"},
                                        {"online", "dance"},
                                        {"online", "signin"},
                                        {"online", "signin", "two words"},
                                        {"online", "signin", std::string(40, 'a')},
                                        {"online", "status", "--arcade"},
                                        {"online", "status", "extra"}}) {
    // Appended before args[1] is read for the failure message: the row holding just "online" has
    // no second element until then.
    args.push_back("--data-dir");
    args.push_back(data.path());
    EXPECT_EQ(RunCrease(args).exit_code, 2) << args[1];
  }
}

TEST(OnlineCli, AServerThatIsDownLeavesTheLocalStateAlone) {
  TempDir data;
  ASSERT_EQ(RunCrease({"profile", "set", "userCoins", "64", "--type", "int", "--data-dir", data.path()}).exit_code, 0);
  // The test counts on nothing listening on loopback port 9, so the connection fails. Status still
  // exits 0 and prints the 64 coins from the local store.
  auto r = RunCrease({"online", "status", "--server", "http://127.0.0.1:9", "--data-dir", data.path()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("account: none (offline)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("coins: 64\n"), std::string::npos);
  // Sign-in can't be done locally, so the same outage ends it with exit code 1 and a popup.
  auto signin = RunCrease({"online", "signin", "Noor", "--server", "http://127.0.0.1:9", "--data-dir", data.path()});
  EXPECT_EQ(signin.exit_code, 1);
  EXPECT_NE(signin.out.find("popup: NoInternet"), std::string::npos);
}

TEST(OnlineCli, WithoutAServerItStartsALocalOneForTheDataFolder) {
  // A server already on the default port could answer the command in place of a newly started one,
  // and the checks on the data folder below would then mean nothing.
  if (testsupport::HttpGet("http://127.0.0.1:8470/generate_204").ok)
    GTEST_SKIP() << "a game server already answers on the default port";
  TempDir data;
  auto r = RunCrease({"online", "status", "--data-dir", data.path()});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("account: guest "), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(data.path() + "/server/crease-server.sqlite"));
  // Stopped with the command: nothing answers on the port it used.
  std::ifstream port_file(data.path() + "/server/port");
  // Stays 0 if the port file is absent or holds no number, so the assertion below stops the test
  // before a meaningless address is probed.
  int port = 0;
  port_file >> port;
  ASSERT_GT(port, 0);
  EXPECT_FALSE(testsupport::HttpGet("http://127.0.0.1:" + std::to_string(port) + "/generate_204").ok);
}

}  // namespace
