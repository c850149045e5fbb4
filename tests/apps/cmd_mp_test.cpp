// `crease mp` end to end: two headless game processes race in one room of the real server.
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <sstream>

#include "support/multiplayer_server.h"
#include "support/process.h"

namespace {

using testsupport::RunCrease;
using testsupport::TempDir;

struct Printout {
  std::string room;
  std::vector<std::string> balls;  // "z speed" of each ball (the line depends on the striker's hand)
  std::vector<bool> wides;
  std::vector<std::string> table;
  std::string you;
};

Printout Parse(const std::string& out) {
  Printout r;
  std::istringstream in(out);
  std::string line;
  bool table = false;
  while (std::getline(in, line)) {
    if (line.rfind("room ", 0) == 0) r.room = line;
    if (line.rfind("ball ", 0) == 0) {
      std::istringstream b(line);
      std::string word, x, z, speed;
      b >> word >> word >> word >> x >> z >> word >> speed;
      r.balls.push_back(z + " " + speed);
      r.wides.push_back(line.find(" wide") != std::string::npos);
    }
    if (line.rfind("you: ", 0) == 0) {
      r.you = line;
      table = false;
    }
    if (table) r.table.push_back(line);
    if (line == "final table") table = true;
  }
  return r;
}

testsupport::ProcessResult Play(const testsupport::MultiplayerServer& server, const TempDir& dir, int id,
                                const std::string& name, int seed) {
  return RunCrease({"--data-dir", dir.path(), "mp", "quick", "--overs", "2", "--bot", "--server", server.Url(),
                    "--id", std::to_string(id), "--name", name, "--seed", std::to_string(seed), "--deliveries",
                    "--tickets", "3", "--timeout", "120"});
}

TEST(CmdMp, TwoHeadlessPlayersBatTheSameBallsAndGetTheSameTable) {
  testsupport::MultiplayerServer server;
  TempDir a_dir, b_dir;
  auto a = std::async(std::launch::async, [&] { return Play(server, a_dir, 71, "Asha", 3); });
  auto b = std::async(std::launch::async, [&] { return Play(server, b_dir, 72, "Ben", 4); });
  const auto ra = a.get(), rb = b.get();
  ASSERT_EQ(ra.exit_code, 0) << ra.out << ra.err << server.Log();
  ASSERT_EQ(rb.exit_code, 0) << rb.out << rb.err << server.Log();
  const Printout pa = Parse(ra.out), pb = Parse(rb.out);
  EXPECT_FALSE(pa.room.empty());
  EXPECT_EQ(pa.room, pb.room);
  // Ball by ball the same length and speed; a wide is bowled again, so the lists may differ
  // in length, and are compared up to the first wide of either.
  ASSERT_GE(pa.balls.size(), 12u);
  ASSERT_GE(pb.balls.size(), 12u);
  size_t same = 0;
  for (size_t i = 0; i < std::min(pa.balls.size(), pb.balls.size()); ++i) {
    EXPECT_EQ(pa.balls[i], pb.balls[i]) << "ball " << i + 1;
    ++same;
    if (pa.wides[i] || pb.wides[i]) break;
  }
  EXPECT_GE(same, 1u);
  ASSERT_EQ(pa.table.size(), 2u) << ra.out;
  EXPECT_EQ(pa.table, pb.table);
  EXPECT_NE(pa.you, "");
  // The entry of one ticket was taken from the three given.
  EXPECT_NE(pa.you.find("balance 2 tickets"), std::string::npos) << pa.you;
  // One of them won 500 and the other 400, or both 500 on a tie.
  const bool tie = pa.you.find("1ST") != std::string::npos && pb.you.find("1ST") != std::string::npos;
  if (!tie) EXPECT_NE(pa.you.substr(0, 9), pb.you.substr(0, 9));
}

TEST(CmdMp, ARoomThatIsNotThereAndAServerThatIsNot) {
  testsupport::MultiplayerServer server;
  TempDir dir;
  auto poor = RunCrease({"--data-dir", dir.path(), "mp", "quick", "--server", server.Url(), "--timeout", "20"});
  EXPECT_EQ(poor.exit_code, 1);
  EXPECT_NE(poor.out.find("Insufficient tickets!"), std::string::npos) << poor.out << poor.err;
  auto r = RunCrease({"--data-dir", dir.path(), "mp", "join", "NOROOM", "--server", server.Url(), "--timeout", "20",
                      "--id", "73", "--name", "Cleo", "--tickets", "1"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("Room ID you're trying to join is either expired or does not exist"), std::string::npos)
      << r.out << r.err;
  const std::string url = server.Url();
  server.Kill();
  auto gone = RunCrease({"--data-dir", dir.path(), "mp", "quick", "--server", url, "--timeout", "20"});
  EXPECT_EQ(gone.exit_code, 1);
  EXPECT_NE(gone.out.find("Server error!"), std::string::npos) << gone.out << gone.err;
  auto usage = RunCrease({"--data-dir", dir.path(), "mp", "join"});
  EXPECT_EQ(usage.exit_code, 2);
  auto overs = RunCrease({"--data-dir", dir.path(), "mp", "quick", "--overs", "3"});
  EXPECT_EQ(overs.exit_code, 2);
}

}  // namespace
