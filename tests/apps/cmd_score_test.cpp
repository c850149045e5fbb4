// `crease score` end to end: stopping and resuming gives the uninterrupted result, a bad line
// stops the run and leaves the saved match as it was, and a process killed while saving never
// leaves a saved match that cannot be read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/store/preference_stores.h"
#include "game/core/controller.h"
#include "game/core/xml_reader.h"
#include "game/persistence/saved_match.h"
#include "support/process.h"

namespace {

using testsupport::RunCrease;
using testsupport::TempDir;

// A 5-over match: a no-ball (free hit) as ball 3, the first over ending at line 7, wickets.
std::string ReportFile(const std::string& dir, int lines, uint32_t seed = 5, bool wickets = true) {
  std::mt19937 rng(seed);
  std::string path = dir + "/reports.jsonl";
  std::ofstream out(path);
  const char* kinds[] = {
      R"({"runsScored":0})",
      R"({"runsScored":1})",
      R"({"runsScored":4,"isBoundary":true})",
      R"({"runsScored":2})",
      R"({"validBall":0,"canCountBall":0,"extraRun":1,"wide":true})",
      R"({"isWicket":1,"wicketType":1})",
      R"({"isWicket":1,"wicketType":3,"catcherID":4})",
      R"({"runsScored":6,"isBoundary":true})",
  };
  for (int i = 0; i < lines; ++i) {
    if (i == 2) out << R"({"validBall":0,"runsScored":1,"extraRun":1,"overstep":true})" << "\n";
    else out << kinds[rng() % (wickets ? 8 : 5)] << "\n";
  }
  return path;
}

std::string SavedEntry(const std::string& dir) {
  engine::PreferenceStores stores = engine::OpenPreferenceStores(dir);
  return stores.secure->GetString("Exhibition", "");
}

TEST(ScoreCommand, StopAndResumeGivesTheUninterruptedResult) {
  TempDir data;
  std::string file = ReportFile(data.path(), 200);
  // Cut the file where this match ends, so that every line is a ball of it.
  auto probe = RunCrease({"--data-dir", data.path() + "/probe", "score", file, "--overs", "5"});
  size_t at = probe.err.find("line ");
  ASSERT_NE(at, std::string::npos) << probe.err;
  int lastLine = std::stoi(probe.err.substr(at + 5)) - 1;
  {
    std::ifstream in(file);
    std::string text, line;
    for (int i = 0; i < lastLine && std::getline(in, line); ++i) text += line + "\n";
    std::ofstream(file) << text;
  }
  auto whole = RunCrease({"--data-dir", data.path() + "/whole", "score", file, "--overs", "5", "--json"});
  ASSERT_EQ(whole.exit_code, 0) << whole.err;
  ASSERT_NE(whole.out.find("won the match"), std::string::npos) << whole.out;
  // After the free hit's no-ball, at the end of the first over, mid-innings, and a range that
  // crosses the innings break of this file.
  for (int n : {3, 7, 16, 28, 29, 30, 31, 32, 33, 34, 35}) {
    SCOPED_TRACE("stop after " + std::to_string(n));
    std::string dir = data.path() + "/n" + std::to_string(n);
    auto first = RunCrease({"--data-dir", dir, "score", file, "--overs", "5", "--stop-after", std::to_string(n)});
    ASSERT_EQ(first.exit_code, 0) << first.err;
    auto rest = RunCrease({"--data-dir", dir, "score", file, "--resume", "--json"});
    ASSERT_EQ(rest.exit_code, 0) << rest.err;
    EXPECT_EQ(rest.out, whole.out);
  }
}

TEST(ScoreCommand, ABadLineStopsTheRunAndKeepsTheSavedMatch) {
  TempDir data;
  std::string good = R"({"runsScored":1})";
  struct Case {
    const char* line;
    const char* message;
  };
  for (Case c : {Case{"{runsScored:1", "not valid JSON"}, Case{R"({"runsScored":-1})", "runsScored is out of range"},
                 Case{R"({"wicketType":3,"isWicket":1,"batsmanOut":7})", "batsmanOut is not a batsman at the crease"},
                 Case{R"({"validBall":1,"wide":true})", "a legal ball cannot be a wide"},
                 Case{"{}", "an empty report"},
                 Case{R"({"runsScored":1,"runsScored":4})", "field runsScored is given twice"},
                 Case{R"({"runsScored":"4"})", "runsScored must be an integer"},
                 Case{R"({"runsScored":1,"isBoundary":2})", "isBoundary must be true or false"}}) {
    SCOPED_TRACE(c.line);
    std::string dir = data.path() + "/d" + std::to_string(std::hash<std::string>()(c.line));
    engine::paths::EnsureDir(dir);
    std::string file = dir + "/r.jsonl";
    {
      std::ofstream out(file);
      for (int i = 0; i < 4; ++i) out << good << "\n";
      out << c.line << "\n" << good << "\n";
    }
    auto before = RunCrease({"--data-dir", dir + "/a", "score", file, "--stop-after", "4"});
    ASSERT_EQ(before.exit_code, 0) << before.err;
    auto bad = RunCrease({"--data-dir", dir + "/b", "score", file});
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_NE(bad.err.find("line 5: "), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find(c.message), std::string::npos) << bad.err;
    EXPECT_EQ(SavedEntry(dir + "/b"), SavedEntry(dir + "/a"));
  }

  // Reports after the match has ended.
  std::string dir = data.path() + "/after";
  engine::paths::EnsureDir(dir);
  std::string file = ReportFile(dir, 400);
  auto run = RunCrease({"--data-dir", dir, "score", file, "--overs", "2"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("a report after the match has ended"), std::string::npos) << run.err;
}

// What is not a file of reports at all is refused before anything is touched: the saved match
// of an earlier run stays, and the error names the path or the line.
TEST(ScoreCommand, AFolderAMissingFileOrAnEndlessLineIsRefusedAndTouchesNothing) {
  TempDir data;
  const std::string file = ReportFile(data.path(), 30);
  auto first = RunCrease({"--data-dir", data.path() + "/d", "score", file, "--overs", "5", "--stop-after", "10"});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const std::string saved = SavedEntry(data.path() + "/d");
  ASSERT_FALSE(saved.empty());
  struct Case {
    std::vector<std::string> args;
    std::string input, message;
    bool touchesNothing;  // refused before the run starts; a bad line stops a started run
  };
  const std::string longLine = std::string(R"({"runsScored":1,"x":")") + std::string(5000, 'a') + "\"}\n";
  for (const Case& c : {Case{{data.path()}, "", "it is a folder", true},
                        Case{{data.path() + "/missing.jsonl"}, "", "cannot read " + data.path() + "/missing.jsonl", true},
                        Case{{"-"}, std::string(5000, '{'), "line 1: longer than 4096 bytes", false},
                        Case{{"-"}, std::string(R"({"runsScored":1})") + "\n" + longLine, "line 2: longer than 4096 bytes",
                             false}}) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = {"--data-dir", data.path() + "/d", "score"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = RunCrease(args, c.input);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    if (c.touchesNothing) EXPECT_EQ(SavedEntry(data.path() + "/d"), saved);
  }
}

TEST(ScoreCommand, AProcessKilledWhileSavingLeavesAReadableSavedMatch) {
  TempDir data;
  std::string file = ReportFile(data.path(), 1200, 9, false);
  std::mt19937 rng(3);
  int checked = 0;
  for (int attempt = 0; attempt < 12; ++attempt) {
    std::string dir = data.path() + "/k" + std::to_string(attempt);
    pid_t pid = fork();
    if (pid == 0) {
      execl(CREASE_BIN, CREASE_BIN, "--data-dir", dir.c_str(), "--quiet", "score", file.c_str(), "--overs", "50",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    usleep(20000 + rng() % 200000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string entry = SavedEntry(dir);
    if (entry.empty()) continue;  // killed before the first ball was saved
    crease::CONTROLLER::ResetToDefaults();
    engine::PreferenceStores stores = engine::OpenPreferenceStores(dir);
    engine::FolderResources resources(engine::paths::AssetsDir());
    crease::XMLReader reader(resources, *stores.secure);
    auto teams = resources.LoadText(crease::XMLReader::kWorldCupTeams);
    ASSERT_TRUE(teams && reader.ParseWorldCupTeams(*teams));
    crease::AutoSave::SetStore(stores.secure.get());
    EXPECT_TRUE(crease::AutoSave::ParseSavedMatch(entry)) << "attempt " << attempt;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// The printed cards: whole-number economies in full, "0" overs for a bowler who has not
// bowled, and the fall of wickets and the player of the match with the players' full names.
TEST(ScoreCommand, TheTextCardsShowEconomiesOversAndFullNames) {
  TempDir data;
  std::string file = data.path() + "/r.jsonl";
  {
    std::ofstream out(file);
    // A 2-over match: 16 off the first over and 27 off the second; the chase loses a wicket
    // on its first ball and scores nothing.
    for (const char* line : {R"({"runsScored":4,"isBoundary":true})", R"({"runsScored":4,"isBoundary":true})",
                             R"({"runsScored":4,"isBoundary":true})", R"({"runsScored":4,"isBoundary":true})",
                             R"({"runsScored":0})", R"({"runsScored":0})",
                             R"({"runsScored":6,"isBoundary":true})", R"({"runsScored":6,"isBoundary":true})",
                             R"({"runsScored":6,"isBoundary":true})", R"({"runsScored":6,"isBoundary":true})",
                             R"({"runsScored":1})", R"({"runsScored":2})", R"({"isWicket":1,"wicketType":1})"})
      out << line << "\n";
    for (int i = 0; i < 11; ++i) out << R"({"runsScored":0})" << "\n";
  }
  auto run = RunCrease({"--data-dir", data.path(), "score", file, "--overs", "2"});
  ASSERT_EQ(run.exit_code, 0) << run.err;

  // The squad names as the team data has them: the first two teams play.
  crease::CONTROLLER::ResetToDefaults();
  engine::PreferenceStores stores = engine::OpenPreferenceStores(data.path() + "/names");
  engine::FolderResources resources(engine::paths::AssetsDir());
  crease::XMLReader reader(resources, *stores.secure);
  auto teams = resources.LoadText(crease::XMLReader::kWorldCupTeams);
  ASSERT_TRUE(teams && reader.ParseWorldCupTeams(*teams));
  const crease::TeamInfo& my = crease::CONTROLLER::TeamList.at(0);
  const crease::TeamInfo& opp = crease::CONTROLLER::TeamList.at(1);
  const std::string opener = opp.PlayerList.at(0).PlayerName;
  const std::string best = my.PlayerList.at(1).PlayerName;  // 24 of the 43
  ASSERT_GT(opener.size(), 12u);
  ASSERT_GT(best.size(), 12u);

  EXPECT_NE(run.out.find("Fall of wickets: 1-0 (" + opener + ")\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Man of the Match: " + best + " (" + my.teamName + ")\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("You won the match by 43 runs\n"), std::string::npos) << run.out;

  // The bowling rows of the first innings: one over of 16, one of 27, the rest unused.
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> economies, unused;
  const std::regex row(R"(^.*(?:FAST|SPIN|MEDIUM)\s+(\S+)\s+\d+\s+(\d+)\s+\d+\s+(\S+)$)");
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    if (m[1] == "0") unused.push_back(m[3]);
    else if (m[1] == "1.0") economies.push_back(m[2].str() + "=" + m[3].str());
  }
  EXPECT_NE(std::find(economies.begin(), economies.end(), "16=16"), economies.end()) << run.out;
  EXPECT_NE(std::find(economies.begin(), economies.end(), "27=27"), economies.end()) << run.out;
  ASSERT_FALSE(unused.empty()) << run.out;
  for (const std::string& economy : unused) EXPECT_EQ(economy, "0.0");
  EXPECT_EQ(run.out.find("0.0   0"), std::string::npos) << "a bowler without a ball shows 0.0 overs";
}

}  // namespace
