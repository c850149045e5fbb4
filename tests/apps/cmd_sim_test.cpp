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
  // Each innings lists its deliveries in order, and they add up to its figures.
  size_t deliveries = 0;
  for (const auto& inn : doc["innings"]) {
    int runs = 0, legal = 0, wickets = 0, lastOver = 0;
    for (const auto& d : inn["deliveries"]) {
      for (const char* key : {"over", "ball", "bowler", "batsman", "runs", "wides", "noballs", "byes", "legbyes",
                              "boundary", "wicket"})
        EXPECT_TRUE(d.contains(key)) << key;
      runs += d["runs"].get<int>() + d["wides"].get<int>() + d["noballs"].get<int>() + d["byes"].get<int>() +
              d["legbyes"].get<int>();
      legal += d["wides"] == 0 && d["noballs"] == 0;
      EXPECT_GE(d["over"].get<int>(), lastOver);
      lastOver = d["over"];
      if (!d["wicket"].is_null()) {
        ++wickets;
        EXPECT_FALSE(d["playerOut"].get<std::string>().empty());
      }
      ++deliveries;
    }
    EXPECT_EQ(runs, inn["runs"].get<int>());
    EXPECT_EQ(legal, inn["balls"].get<int>());
    EXPECT_EQ(wickets, inn["wickets"].get<int>());
  }
  EXPECT_EQ(deliveries, doc["balls"].get<size_t>());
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

// Every ball of a short match is a stop point across the process boundary: a chain of
// processes, each resuming the saved match, playing one ball and stopping, plays the match the
// uninterrupted process plays, ball by ball, and finishes it.
TEST(CmdSim, EveryBallOfAShortMatchCanBeTheStopPointOfAProcess) {
  TempDir whole, parts;
  const std::vector<std::string> match = {"sim", "--overs", "2", "--bat-first", "opp", "--seed", "3",
                                          "--json", "--hash", "--commentary"};
  auto run = [&](const std::string& dir, std::vector<std::string> more) {
    std::vector<std::string> a = {"--data-dir", dir};
    a.insert(a.end(), match.begin(), match.end());
    a.insert(a.end(), more.begin(), more.end());
    auto r = RunCrease(a);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return r.exit_code == 0 ? Json(r) : nlohmann::json();
  };
  const auto full = run(whole.path(), {});
  ASSERT_TRUE(full.value("finished", false));
  const size_t balls = full["hashes"].size();
  ASSERT_GT(balls, 12u);
  auto hop = run(parts.path(), {"--stop-after-balls", "1"});
  for (size_t played = 0;; ++played) {
    SCOPED_TRACE("stopped after ball " + std::to_string(played));
    ASSERT_EQ(hop["hashes"].size(), 1u);
    ASSERT_LT(played, balls);
    ASSERT_EQ(hop["hashes"][0], full["hashes"][played]) << hop["commentary"][0] << " / " << full["commentary"][played];
    if (hop["finished"].get<bool>()) {
      EXPECT_EQ(played + 1, balls);
      break;
    }
    hop = run(parts.path(), {"--resume", "--stop-after-balls", "1"});
  }
  EXPECT_EQ(hop["innings"], full["innings"]);
  EXPECT_EQ(hop["result"], full["result"]);
  EXPECT_EQ(RunCrease({"--data-dir", parts.path(), "sim", "--resume"}).exit_code, 1);  // deleted at the end
}

// A long match stopped late (its clock far on) resumes in a new process at the hard points:
// the last over end, the innings break, and the first ball after which a free hit is owed.
TEST(CmdSim, ALongMatchResumesExactlyFromItsLateStopPoints) {
  TempDir whole;
  const std::vector<std::string> match = {"sim", "--overs", "20", "--bat-first", "opp", "--seed", "5", "--json"};
  auto with = [&](const std::string& dir, std::vector<std::string> more) {
    std::vector<std::string> a = {"--data-dir", dir};
    a.insert(a.end(), match.begin(), match.end());
    a.insert(a.end(), more.begin(), more.end());
    return RunCrease(a);
  };
  const auto fullRun = with(whole.path(), {"--hash", "--commentary"});
  ASSERT_EQ(fullRun.exit_code, 0) << fullRun.err;
  const auto full = Json(fullRun);
  const auto& lines = full["commentary"];
  const size_t balls = lines.size();
  auto starts = [&](size_t i, const char* text) { return lines[i].get<std::string>().rfind(text, 0) == 0; };
  auto has = [&](size_t i, const char* text) { return lines[i].get<std::string>().find(text) != std::string::npos; };
  size_t lastOverEnd = 0, inningsBreak = 0, freeHitOwed = 0;
  for (size_t i = 0; i + 1 < balls; ++i) {
    const std::string over = lines[i].get<std::string>().substr(0, lines[i].get<std::string>().find(' '));
    if (over.size() > 2 && over.substr(over.size() - 2) == ".6" && !has(i, "wide") && !has(i, "no-ball"))
      lastOverEnd = i + 1;
    if (!inningsBreak && starts(i + 1, "0.1 ") && !starts(i, "0.")) inningsBreak = i + 1;
    if (!freeHitOwed && has(i, "no-ball")) freeHitOwed = i + 1;
  }
  ASSERT_GT(lastOverEnd, inningsBreak);
  ASSERT_GT(inningsBreak, 0u);
  ASSERT_GT(freeHitOwed, 0u);
  for (size_t stop : {lastOverEnd, inningsBreak, freeHitOwed}) {
    SCOPED_TRACE("stop after " + std::to_string(stop));
    TempDir parts;
    ASSERT_EQ(with(parts.path(), {"--stop-after-balls", std::to_string(stop)}).exit_code, 0);
    const auto restRun = with(parts.path(), {"--hash", "--commentary", "--resume"});
    ASSERT_EQ(restRun.exit_code, 0) << restRun.err;
    const auto rest = Json(restRun);
    ASSERT_EQ(rest["hashes"].size(), balls - stop);
    for (size_t i = 0; i < rest["hashes"].size(); ++i)
      ASSERT_EQ(rest["hashes"][i], full["hashes"][stop + i]) << rest["commentary"][i] << " / " << lines[stop + i];
    EXPECT_EQ(rest["innings"], full["innings"]);
    EXPECT_TRUE(rest["finished"].get<bool>());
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

// `crease stats` plays each match on its own, so the figures do not depend on the number of
// worker processes; bad options are usage errors.
TEST(CmdStats, TheFiguresDoNotDependOnTheNumberOfWorkers) {
  TempDir dir;
  const std::vector<std::string> base = {"--data-dir", dir.path(), "stats", "--matches", "4", "--overs", "5", "--json"};
  auto with = [&](const char* jobs) {
    std::vector<std::string> a = base;
    a.insert(a.end(), {"--jobs", jobs});
    return RunCrease(a);
  };
  const auto one = with("1"), three = with("3");
  ASSERT_EQ(one.exit_code, 0) << one.err;
  ASSERT_EQ(three.exit_code, 0) << three.err;
  const auto a = Json(one), b = Json(three);
  EXPECT_EQ(a["matches"], 4);
  EXPECT_EQ(b["workers"], 3);
  EXPECT_EQ(a["game"], b["game"]);
  EXPECT_GT(a["game"]["1st-innings runs, mean"].get<double>(), 0);
  EXPECT_EQ(RunCrease({"--data-dir", dir.path(), "stats", "--matches", "0"}).exit_code, 2);
  EXPECT_EQ(RunCrease({"--data-dir", dir.path(), "stats", "--my-team", "Atlantis"}).exit_code, 2);
  EXPECT_NE(RunCrease({"--data-dir", dir.path(), "stats", "--matches", "1", "--compare", dir.path()}).exit_code, 0);
}

}  // namespace
