// `crease sim` end to end: the document, bad options, and a match stopped after a ball and
// resumed in a new process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/process.h"

namespace {

using testsupport::RunCrease;
using testsupport::TempDir;

nlohmann::json Json(const testsupport::ProcessResult& r) { return nlohmann::json::parse(r.out); }

TEST(CmdSim, PrintsTheScoreDocumentWithTheTimes) {
  TempDir dir;
  auto r = RunCrease({"--data-dir", dir.path(), "sim", "--overs", "2", "--json", "--hash", "--commentary"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto doc = Json(r);
  EXPECT_EQ(doc["innings"].size(), 2u);
  EXPECT_TRUE(doc["finished"].get<bool>());
  EXPECT_GT(doc["gameSeconds"].get<double>(), doc["wallSeconds"].get<double>());
  EXPECT_EQ(doc["hashes"].size(), doc["commentary"].size());
  EXPECT_FALSE(doc["result"].get<std::string>().empty());
  EXPECT_EQ(r.err, "");  // no progress line when stdout is not a terminal
}

TEST(CmdSim, BadOptionsAreUsageErrors) {
  TempDir dir;
  for (std::vector<std::string> bad : {std::vector<std::string>{"--mode", "7"}, {"--overs", "7"},
                                       {"--my-team", "Nowhere"}, {"--my-team", "India", "--opp-team", "India"},
                                       {"--bat-first", "later"}, {"--difficulty", "insane"}}) {
    std::vector<std::string> args = {"--data-dir", dir.path(), "sim"};
    args.insert(args.end(), bad.begin(), bad.end());
    auto r = RunCrease(args);
    EXPECT_EQ(r.exit_code, 2) << bad[0] << " " << bad[1] << ": " << r.err;
  }
  auto r = RunCrease({"--data-dir", dir.path(), "sim", "--resume"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("no saved match"), std::string::npos) << r.err;
}

// Stopped after any of these balls, a new process takes the match up at the same score, cards
// and over (a resume that stops at once prints the cards the stopped run printed), then plays
// it to its end and deletes the saved match.
TEST(CmdSim, AStoppedMatchResumesInANewProcessAndFinishes) {
  for (int stop : {1, 6, 7, 20, 33}) {
    SCOPED_TRACE("stop after " + std::to_string(stop));
    TempDir dir;
    const std::vector<std::string> base = {"--data-dir", dir.path(), "sim", "--seed", "4", "--json", "--hash"};
    auto with = [&](std::vector<std::string> more) {
      std::vector<std::string> a = base;
      a.insert(a.end(), more.begin(), more.end());
      return RunCrease(a);
    };
    auto first = with({"--stop-after-balls", std::to_string(stop)});
    ASSERT_EQ(first.exit_code, 0) << first.err;
    auto stopped = Json(first);
    ASSERT_FALSE(stopped["finished"].get<bool>());
    ASSERT_EQ(stopped["balls"].get<int>(), stop);

    auto again = with({"--resume", "--stop-after-balls", "0"});
    ASSERT_EQ(again.exit_code, 0) << again.err;
    auto same = Json(again);
    EXPECT_EQ(same["innings"], stopped["innings"]);

    auto rest = with({"--resume"});
    ASSERT_EQ(rest.exit_code, 0) << rest.err;
    auto done = Json(rest);
    EXPECT_TRUE(done["finished"].get<bool>());
    ASSERT_FALSE(done["hashes"].empty());
    EXPECT_EQ(done["hashes"][0]["ball"].get<int>(), stop + 1);
    EXPECT_EQ(done["innings"][0]["team"], stopped["innings"][0]["team"]);
    EXPECT_GE(done["innings"][0]["balls"].get<int>(), stopped["innings"][0]["balls"].get<int>());
    auto after = with({"--resume"});
    EXPECT_EQ(after.exit_code, 1);  // the saved match was deleted at the end
  }
}

// A match stopped and resumed finishes exactly as the uninterrupted one, ball by ball, in
// the innings the player bats and in the one he bowls.
TEST(CmdSim, AResumedMatchFinishesExactlyAsTheUninterruptedOne) {
  for (int stop : {1, 6, 20, 33, 40, 45}) {
    SCOPED_TRACE("stop after " + std::to_string(stop));
    TempDir whole, parts;
    auto full = Json(RunCrease({"--data-dir", whole.path(), "sim", "--seed", "4", "--json", "--hash"}));
    RunCrease({"--data-dir", parts.path(), "sim", "--seed", "4", "--json", "--stop-after-balls", std::to_string(stop)});
    auto rest = Json(RunCrease({"--data-dir", parts.path(), "sim", "--seed", "4", "--json", "--hash", "--resume"}));
    ASSERT_GT(full["hashes"].size(), static_cast<size_t>(stop));
    for (size_t i = 0; i < rest["hashes"].size(); ++i) EXPECT_EQ(rest["hashes"][i], full["hashes"][stop + i]);
    EXPECT_EQ(rest["innings"], full["innings"]);
  }
}

}  // namespace

namespace {

// `crease nets --field`: the replays shown, skipped at once or cut short, every ball's report
// is the same, and `crease sim` with replays on finishes the same match.
TEST(CmdReplays, NetsAndSimReportAlikeWithReplaysOnAndOff) {
  TempDir dir;
  auto nets = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"--data-dir", dir.path(), "nets", "--field", "--balls", "200",
                                     "--batsman", "bot", "--seed", "8", "--json"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = RunCrease(args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Json(r);
  };
  const auto off = nets({"--replays", "off"}), on = nets({"--replays", "on"}),
             cut = nets({"--replays", "on", "--skip-replays", "3"});
  EXPECT_EQ(off["totals"]["replays"], 0);
  EXPECT_GT(on["totals"]["replays"].get<int>(), 0);
  EXPECT_EQ(on["totals"]["replayDivergences"], 0);
  for (const auto* doc : {&on, &cut}) {
    ASSERT_EQ((*doc)["balls"].size(), off["balls"].size());
    EXPECT_EQ((*doc)["totals"]["reports"], 200);
    for (size_t i = 0; i < off["balls"].size(); ++i) {
      EXPECT_EQ((*doc)["balls"][i]["end"], off["balls"][i]["end"]) << i;
      EXPECT_EQ((*doc)["balls"][i]["report"], off["balls"][i]["report"]) << i;
    }
  }
  auto sim = [&](const char* replays) {
    auto r = RunCrease({"--data-dir", dir.path(), "sim", "--seed", "6", "--replays", replays, "--json", "--hash",
                        "--commentary"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Json(r);
  };
  const auto simOff = sim("off"), simOn = sim("on");
  EXPECT_GT(simOn["replays"].get<int>(), 0);
  EXPECT_EQ(simOn["replayDivergences"], 0);
  EXPECT_EQ(simOn["hashes"], simOff["hashes"]);
  EXPECT_EQ(simOn["commentary"], simOff["commentary"]);
  EXPECT_EQ(simOn["result"], simOff["result"]);
}

}  // namespace
