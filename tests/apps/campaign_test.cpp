// `crease campaign` end to end: the real executable walks each mode through its screens on a
// fresh data folder, and a second run on the same folder continues where the first stopped.
// The tests of the modes' own flow (tables, ladders, return screens, fees) play the player's
// matches from seeded ball reports, so their cases do not hang on the ground's play; the
// tests of matches on the ground check what holds for any seed, and where they need a
// particular result they look for a seed that reaches it within a small range.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/store/preference_stores.h"
#include "support/process.h"

namespace {

using json = nlohmann::json;
using testsupport::RunCrease;
using testsupport::TempDir;

json Campaign(const TempDir& dir, std::vector<std::string> args, int expectedExit = 0) {
  std::vector<std::string> all = {"--data-dir", dir.path(), "--quiet", "campaign", "--json"};
  all.insert(all.end(), args.begin(), args.end());
  auto r = RunCrease(all);
  EXPECT_EQ(r.exit_code, expectedExit) << r.err;
  if (r.exit_code != 0) return json();
  return json::parse(r.out);
}

// The player's matches from seeded ball reports: the result follows the seed, not the ground.
const std::vector<std::string> kFromReports = {"--player-matches", "reports"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The first seed of first..last for which `reached` holds (each call plays that seed's run);
// none fails the test, naming the case and the range, and gives 0.
int FirstSeedReaching(int first, int last, const std::string& what, const std::function<bool(int seed)>& reached) {
  for (int seed = first; seed <= last; ++seed)
    if (reached(seed)) return seed;
  ADD_FAILURE() << "no seed from " << first << " to " << last << " leads to " << what;
  return 0;
}

// Legal balls of both sides in a match's score line ("India 50/1 (7.4) v Ireland 49/6 (10.0)").
int LegalBallsOf(const std::string& score) {
  static const std::regex overs(R"(\((\d+)\.(\d)\))");
  int balls = 0;
  for (std::sregex_iterator it(score.begin(), score.end(), overs), end; it != end; ++it)
    balls += 6 * std::stoi((*it)[1]) + std::stoi((*it)[2]);
  return balls;
}

// The result screen's headline is the one the totals give ("YOU WON", "YOU LOST" or "MATCH
// TIED", then the stage's lines); the player's team comes first in the score line.
void ExpectHeadlineOfTheScore(const std::string& score, const std::string& shown) {
  static const std::regex total(R"((\d+)/\d+ \()");
  std::vector<int> runs;
  for (std::sregex_iterator it(score.begin(), score.end(), total), end; it != end; ++it)
    runs.push_back(std::stoi((*it)[1]));
  ASSERT_EQ(runs.size(), 2u) << score;
  const std::string headline = runs[0] > runs[1] ? "YOU WON" : runs[0] < runs[1] ? "YOU LOST" : "MATCH TIED";
  EXPECT_TRUE(shown == headline || shown.rfind(headline + " - ", 0) == 0) << shown;
}

// A points table whose rows agree with themselves: wins and losses balance over the table,
// every row's points are its wins and ties at the rule's rates.
void ExpectConsistentTable(const json& table, int win, int tie) {
  int won = 0, lost = 0;
  for (const json& row : table) {
    EXPECT_EQ(row["won"].get<int>() + row["lost"].get<int>() + row["tied"].get<int>(), row["played"].get<int>()) << row;
    EXPECT_EQ(row["points"].get<int>(), win * row["won"].get<int>() + tie * row["tied"].get<int>()) << row;
    won += row["won"].get<int>();
    lost += row["lost"].get<int>();
  }
  EXPECT_EQ(won, lost);
}

struct TournamentCase {
  const char* mode;
  const char* overs;
  int win, tie;           // points rule of the table
  int groupMatches;       // the player's matches before the play-offs
  const char* stayScreen; // the return screen while the group stage goes on
  const char* seed = "3";
};

// A tournament from a fresh profile to its end: the player's team plays every group match,
// the table follows the results, and at the end the tournament's keys are gone.
json RunTournamentToItsEnd(const TournamentCase& c, const std::vector<std::string>& extra = {},
                           const char* tickets = "500") {
  TempDir dir;
  std::vector<std::string> args = {"--mode", c.mode, "--overs", c.overs, "--tickets", tickets, "--seed", c.seed};
  args.insert(args.end(), extra.begin(), extra.end());
  if (std::find(extra.begin(), extra.end(), "--autoplay") == extra.end()) args = Join(args, kFromReports);
  json out = Campaign(dir, args);
  if (!out.is_object()) {
    ADD_FAILURE() << "no document";
    return out;
  }
  EXPECT_EQ(out["end"], "the mode has ended");
  const json& matches = out["matches"];
  EXPECT_GE(static_cast<int>(matches.size()), c.groupMatches);
  EXPECT_LE(static_cast<int>(matches.size()), c.groupMatches + 3);
  if (static_cast<int>(matches.size()) < c.groupMatches) return out;
  for (const json& m : matches) ExpectHeadlineOfTheScore(m["score"], m["screens"][0]);
  for (int i = 0; i + 1 < c.groupMatches; ++i) {
    EXPECT_EQ(matches[i]["next_screen"], c.stayScreen) << i;
    if (!matches[i]["tournament"].contains("points_table")) {
      ADD_FAILURE() << "no points table after match " << i;
      return out;
    }
    ExpectConsistentTable(matches[i]["tournament"]["points_table"], c.win, c.tie);
  }
  // Past the group stage every match but the last went on in the play-offs.
  for (size_t i = c.groupMatches; i + 1 < matches.size(); ++i) {
    EXPECT_NE(matches[i]["next_screen"], "landingPage") << i;
    EXPECT_TRUE(matches[i]["tournament"].contains("ladder")) << i;
  }
  EXPECT_EQ(matches.back()["next_screen"], "landingPage");
  EXPECT_FALSE(out["tournament"].contains("points_table"));
  EXPECT_FALSE(out["tournament"].contains("ladder"));
  // Entering the mode again starts a new tournament, not the old one.
  json again = Campaign(dir, Join({"--mode", c.mode, "--overs", c.overs, "--matches", "1", "--seed", "4"}, kFromReports));
  EXPECT_EQ(again["matches"].size(), 1u);
  if (again["matches"].size() != 1u || c.groupMatches < 2) return out;
  auto playedIn = [](const json& table) {
    int played = 0;
    for (const json& row : table) played += row["played"].get<int>();
    return played;
  };
  EXPECT_LT(playedIn(again["matches"][0]["tournament"]["points_table"]),
            playedIn(matches[c.groupMatches - 2]["tournament"]["points_table"]));
  return out;
}

TEST(CampaignCommand, TournamentsRunFromAFreshProfileToTheirEnd) {
  const TournamentCase cases[] = {
      {"worldcup", "20", 4, 2, 7, "WCLeague"},
      {"league-india", "10", 4, 2, 9, "ZenithLeague", "4"},
      {"league-pak", "10", 2, 1, 8, "ZenithLeague"},
  };
  for (const TournamentCase& c : cases) {
    SCOPED_TRACE(c.mode);
    RunTournamentToItsEnd(c);
  }
}

// The World Cup with every innings of the player's matches handed to the simulated overs
// from the pause screen: the tournament runs to its end with tables that agree with the results.
TEST(CampaignCommand, AutoplayedWorldCupRunsToItsEnd) {
  // Each innings costs half the fee (25 of 50); the tournament's own fee is only a balance test.
  json out = RunTournamentToItsEnd({"worldcup", "20", 4, 2, 7, "WCLeague"}, {"--autoplay"}, "2000");
  ASSERT_TRUE(out.is_object());
  for (const json& m : out["matches"]) EXPECT_EQ(m["autoplayed_innings"], 2) << m["match"];
}

// The player's team finishes fourth and loses the league's eliminator: the ladder ends, and
// the return screen must take the player out of the mode rather than back to a play-off page
// that has nothing left to play.
TEST(CampaignCommand, LeagueEliminatorLossEndsTheMode) {
  json out;
  const int seed = FirstSeedReaching(12, 41, "a lost eliminator", [&out](int s) {
    TempDir dir;
    out = Campaign(dir, Join({"--mode", "league-india", "--overs", "10", "--tickets", "500", "--seed",
                              std::to_string(s)}, kFromReports));
    return out.is_object() && !out["matches"].empty() &&
           out["matches"].back()["screens"][0] ==
               "YOU LOST - THE ELIMINATOR - Tough luck! You are out of the tournament";
  });
  ASSERT_NE(seed, 0);
  EXPECT_EQ(out["end"], "the mode has ended");
  EXPECT_EQ(out["matches"].back()["next_screen"], "landingPage");
  EXPECT_FALSE(out["tournament"].contains("ladder"));
}

TEST(CampaignCommand, KnockoutEndsWithTheTournamentGone) {
  TempDir dir;
  json out = Campaign(dir, Join({"--mode", "knockout", "--overs", "10", "--tickets", "500", "--seed", "5"}, kFromReports));
  EXPECT_EQ(out["end"], "the mode has ended");
  const json& matches = out["matches"];
  ASSERT_GE(matches.size(), 1u);
  ASSERT_LE(matches.size(), 4u);  // the group knock-out, quarter, semi and final
  for (size_t i = 0; i + 1 < matches.size(); ++i) EXPECT_EQ(matches[i]["next_screen"], "fixtures") << i;
  EXPECT_EQ(matches.back()["next_screen"], "landingPage");
  EXPECT_FALSE(out["tournament"].contains("ladder"));
}

// A tied knockout match is shown as a tie, and the player's team goes on in the ladder on
// net run rate.
TEST(CampaignCommand, ATiedKnockoutMatchGoesOnInTheLadder) {
  json out;
  const int seed = FirstSeedReaching(21, 60, "a tied first knockout match", [&out](int s) {
    TempDir dir;
    out = Campaign(dir, Join({"--mode", "knockout", "--overs", "10", "--tickets", "500", "--seed", std::to_string(s)},
                             kFromReports));
    if (!out.is_object() || out["matches"].empty()) return false;
    const std::string score = out["matches"][0]["score"];
    static const std::regex total(R"((\d+)/\d+ \(.* (\d+)/\d+ \()");
    std::smatch m;
    return std::regex_search(score, m, total) && m[1] == m[2];
  });
  ASSERT_NE(seed, 0);
  const json& tied = out["matches"][0];
  ExpectHeadlineOfTheScore(tied["score"], tied["screens"][0]);
  EXPECT_EQ(tied["next_screen"], "fixtures");
  EXPECT_TRUE(tied["tournament"].contains("ladder"));
  EXPECT_GE(out["matches"].size(), 2u);
}

// Stopping after one match and running again continues the same World Cup.
TEST(CampaignCommand, ASecondRunContinuesWhereTheFirstStopped) {
  TempDir dir;
  json first = Campaign(dir, Join({"--mode", "worldcup", "--tickets", "500", "--matches", "1", "--seed", "8"}, kFromReports));
  ASSERT_EQ(first["matches"].size(), 1u);
  EXPECT_EQ(first["end"], "stopped after 1 match(es)");
  json second = Campaign(dir, Join({"--mode", "worldcup", "--matches", "1", "--seed", "8"}, kFromReports));
  ASSERT_EQ(second["matches"].size(), 1u);
  int playedBefore = 0, playedAfter = 0;
  for (const json& row : first["tournament"]["points_table"]) playedBefore += row["played"].get<int>();
  for (const json& row : second["tournament"]["points_table"]) playedAfter += row["played"].get<int>();
  EXPECT_GT(playedAfter, playedBefore);
  EXPECT_NE(first["matches"][0]["score"], second["matches"][0]["score"]);
  // The coins of both matches add up.
  EXPECT_GT(second["balances"]["coins"].get<int>(), first["balances"]["coins"].get<int>());
}

// A campaign cut into runs at any point (after some matches, or inside a match on the ground)
// plays exactly the campaign played straight through: every match, table and balance.
TEST(CampaignCommand, ACampaignCutIntoRunsEndsAsTheStraightOne) {
  auto history = [](const std::vector<json>& runs) {
    json matches = json::array();
    for (const json& run : runs)
      for (json m : run["matches"]) {
        for (const char* transient : {"match", "ground_balls", "resumed"}) m.erase(transient);
        matches.push_back(m);
      }
    return json{{"matches", matches}, {"balances", runs.back()["balances"]}, {"tournament", runs.back()["tournament"]}};
  };
  struct Case {
    std::vector<std::string> args, cut;
  } cases[] = {
      {Join({"--mode", "worldcup", "--tickets", "500", "--seed", "3"}, kFromReports), {"--matches", "2"}},
      {Join({"--mode", "knockout", "--overs", "10", "--tickets", "500", "--seed", "5"}, kFromReports), {"--matches", "1"}},
      {{"--mode", "worldcup", "--overs", "20", "--tickets", "500", "--seed", "1"}, {"--stop-after-balls", "300"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.cut[0]);
    TempDir straightDir, cutDir;
    const json straight = Campaign(straightDir, c.args);
    ASSERT_TRUE(straight.is_object());
    ASSERT_GE(straight["matches"].size(), 2u);
    std::vector<json> runs = {Campaign(cutDir, Join(c.args, c.cut))};
    // Later runs give no tickets: the first run's gift is part of the stored balance.
    std::vector<std::string> again;
    for (size_t i = 0; i < c.args.size(); ++i) {
      if (c.args[i] == "--tickets") ++i;
      else again.push_back(c.args[i]);
    }
    for (int guard = 0; guard < 12 && runs.back()["end"].get<std::string>().rfind("stopped", 0) == 0; ++guard)
      runs.push_back(Campaign(cutDir, Join(again, c.cut)));
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs.back()["end"], straight["end"]);
    EXPECT_EQ(history(runs), history({straight}));
  }
}

// The ladders move on and keep their progress from one run to the next.
TEST(CampaignCommand, BothLaddersAdvanceAndAreStored) {
  struct Case {
    const char* mode;
    const char* key;
  };
  for (const Case& c : {Case{"superover", "levels_completed"}, Case{"chase", "sub_level"}}) {
    SCOPED_TRACE(c.mode);
    // Whether a level is won is the ground's play: the first seed from 2 on whose eight levels
    // move the ladder on. Every run tried is checked in full.
    FirstSeedReaching(2, 9, std::string("a ") + c.mode + " level won in eight", [&c](int seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      TempDir dir;
      // The strongest bots: the tasks and targets are within their reach.
      json first = Campaign(dir, {"--mode", c.mode, "--tickets", "40", "--matches", "8", "--seed",
                                  std::to_string(seed), "--skill", "1"});
      EXPECT_EQ(first["matches"].size(), 8u);
      if (first["matches"].size() != 8u) return true;  // a broken run: no other seed is tried
      // Each level was played on the ground, and its score is the one it ended on.
      for (const json& m : first["matches"]) {
        EXPECT_GT(m["ground_balls"].get<int>(), 0) << m["match"];
        EXPECT_GT(LegalBallsOf(m["score"]), 0) << m["score"];
      }
      // Each level costs one ticket, and the ladder is stored as it stands.
      EXPECT_EQ(first["balances"]["tickets"], 32);
      json later = Campaign(dir, {"--mode", c.mode, "--matches", "0"});
      EXPECT_EQ(later["tournament"], first["tournament"]);
      const json& t = first["tournament"];
      const int progress = c.mode == std::string("chase") ? t["main_level"].get<int>() * 5 + t["sub_level"].get<int>()
                                                          : t[c.key].get<int>();
      return progress >= 1;
    });
  }
}

// A process killed after the challenge's ticket was taken but before the first saved ball
// gets the ticket back on the next start; a match that reached its first ball keeps it.
TEST(CampaignCommand, AKilledStartGetsItsEntryFeeBack) {
  TempDir dir;
  auto killed = RunCrease({"--data-dir", dir.path(), "--quiet", "campaign", "--mode", "superover", "--tickets", "3",
                           "--kill-at-first-ball"});
  EXPECT_EQ(killed.exit_code, 128 + 9) << killed.err;
  json after = Campaign(dir, {"--mode", "superover", "--matches", "0"});
  EXPECT_EQ(after["balances"]["tickets"], 3);
  json played = Campaign(dir, {"--mode", "superover", "--matches", "1"});
  EXPECT_EQ(played["balances"]["tickets"], 2);
  json restarted = Campaign(dir, {"--mode", "superover", "--matches", "0"});
  EXPECT_EQ(restarted["balances"]["tickets"], 2);
}

// The ticket balance after a run: in quick play, the tournaments, the league and the World Cup
// the fee is a balance the player must hold to start a match and is not taken; a quick match
// replayed from its earnings screen pays it each time. Too few tickets stop the run before
// the match (the length screen in quick play, the tournament page's play otherwise).
TEST(CampaignCommand, TicketBalanceFollowsTheEntryFees) {
  struct Case {
    const char* mode;
    const char* overs;
    int fee;      // the entry fee of the mode at that length
    int tickets;  // the balance the run starts with
    int wanted;   // --matches
    int played;   // matches the run gets to play
    int charged;  // matches whose fee is taken: the quick-play replays
  };
  const Case cases[] = {
      {"quick", "2", 1, 10, 3, 3, 2},
      {"quick", "5", 2, 4, 3, 3, 2},
      {"quick", "10", 5, 12, 4, 3, 2},   // the third replay finds 2 tickets: refused
      {"quick", "10", 5, 4, 2, 0, 0},    // the length screen refuses 10 overs
      {"knockout", "10", 50, 50, 2, 2, 0},
      {"knockout", "20", 100, 99, 2, 0, 0},
      {"league-india", "20", 50, 50, 2, 2, 0},
      {"league-pak", "10", 25, 25, 2, 2, 0},
      {"worldcup", "30", 75, 75, 2, 2, 0},
      {"worldcup", "50", 125, 124, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.overs + " overs, " + std::to_string(c.tickets) + " tickets");
    std::unique_ptr<TempDir> dir;
    json out;
    // A knockout lost in its first match ends the mode before a second match: the first seed
    // whose run is not cut short that way.
    const int seed = FirstSeedReaching(1, 12, "a run that is not knocked out early", [&](int s) {
      dir = std::make_unique<TempDir>();
      out = Campaign(*dir, Join({"--mode", c.mode, "--overs", c.overs, "--tickets", std::to_string(c.tickets),
                                 "--matches", std::to_string(c.wanted), "--seed", std::to_string(s)},
                                kFromReports));
      return !out.is_object() || out["end"] != "the mode has ended" ||
             static_cast<int>(out["matches"].size()) == c.wanted;
    });
    ASSERT_NE(seed, 0);
    ASSERT_TRUE(out.is_object());
    EXPECT_EQ(static_cast<int>(out["matches"].size()), c.played);
    EXPECT_EQ(out["balances"]["tickets"], c.tickets - c.charged * c.fee);
    if (c.played < c.wanted) {
      EXPECT_EQ(out["end"], "not enough tickets");
    }
    // Every paid match reached its saved balls, so no fee is left to give back.
    auto refund = RunCrease({"--data-dir", dir->path(), "profile", "get", "0Refund", "--store", "encrypted"});
    EXPECT_EQ(refund.exit_code, 1) << refund.out;
    json again = Campaign(*dir, {"--mode", c.mode, "--matches", "0"});
    EXPECT_EQ(again["balances"]["tickets"], c.tickets - c.charged * c.fee);
  }
}

TEST(CampaignCommand, BadOptionsAreRefused) {
  TempDir dir;
  for (std::vector<std::string> bad : {std::vector<std::string>{"--mode", "cup"}, {"--difficulty", "brutal"},
                                       {"--mode", "quick", "--overs", "20", "--tickets", "9"}, {"--skill", "1.5"},
                                       {"--stop-after-balls", "-1"}, {"--player-matches", "sky"},
                                       {"--player-matches", "reports", "--kill-after-balls", "5"}}) {
    std::vector<std::string> all = {"--data-dir", dir.path(), "--quiet", "campaign"};
    all.insert(all.end(), bad.begin(), bad.end());
    auto r = RunCrease(all);
    EXPECT_EQ(r.exit_code, 2) << bad[1] << r.out;
    EXPECT_FALSE(r.err.empty());
  }
}

// A data folder that cannot hold progress stops a campaign at once with the reason, before a
// match is played: never a match replayed for ever, never exit 0.
TEST(CampaignCommand, AFolderThatCannotSaveStopsTheRunWithItsReason) {
  TempDir dir;
  const std::string asFile = dir.path() + "/a-file";
  std::ofstream(asFile) << "x";
  // A folder another process has open: this test holds it.
  const std::string inUse = dir.path() + "/in-use";
  engine::PreferenceStores holder = engine::OpenPreferenceStores(inUse);
  ASSERT_TRUE(holder.CanSave()) << holder.problem;
  for (const std::string& mode : {"worldcup", "league-india", "superover", "chase"}) {
    for (const std::string& data : {asFile, inUse}) {
      SCOPED_TRACE(mode + " in " + data);
      auto r = RunCrease({"--data-dir", data, "--quiet", "campaign", "--mode", mode, "--tickets", "50", "--player-matches",
                          "reports"});
      EXPECT_EQ(r.exit_code, 1) << r.out;
      EXPECT_NE(r.err.find("progress cannot be saved in " + data), std::string::npos) << r.err;
      EXPECT_EQ(r.out.find("match 1"), std::string::npos) << r.out;
    }
  }
}

// --- The player's matches on the ground ---------------------------------------------------

// The number after `what` in an earnings line ("earnings: YOU WON, coins +152, XP +2028").
int Gained(const json& screens, const std::string& what) {
  for (const json& line : screens) {
    const std::string text = line.get<std::string>();
    if (text.rfind("earnings: ", 0) != 0) continue;
    const size_t at = text.find(what + " +");
    if (at == std::string::npos) break;
    return std::stoi(text.substr(at + what.size() + 2));
  }
  ADD_FAILURE() << "no " << what << " on the earnings screen: " << screens;
  return 0;
}

// Every match of a run was played ball by ball on the ground, shows its result and earnings,
// and the balances move by exactly what the earnings screen gave.
void ExpectPlayedOnTheGround(const json& matches, int overs, int coinsBefore, int xpBefore) {
  int coins = coinsBefore, xp = xpBefore;
  for (const json& m : matches) {
    SCOPED_TRACE(m["score"].get<std::string>());
    const int legal = LegalBallsOf(m["score"]);
    EXPECT_GT(legal, 0);
    EXPECT_LE(legal, 2 * 6 * overs);
    // Every legal ball, wide and no-ball was a report of the ground.
    EXPECT_GE(m["ground_balls"].get<int>(), legal);
    const json& screens = m["screens"];
    ASSERT_GE(screens.size(), 4u);
    ExpectHeadlineOfTheScore(m["score"], screens[0]);
    EXPECT_GT(screens[1].get<std::string>().size(), std::string("result: ").size()) << screens[1];
    coins += Gained(screens, "coins");
    xp += Gained(screens, "XP");
    EXPECT_EQ(m["balances"]["coins"], coins);
    EXPECT_EQ(m["balances"]["xp"], xp);
  }
}

struct GroundRunCase {
  const char* mode;
  int overs;
  int firstSeed;           // the seeds from here on are tried until one goes far enough
  size_t minMatches;       // the run takes the player's team at least this far
  size_t groupMatches;     // matches of the points table before the play-offs
  const char* stayScreen;  // the return screen while the group stage or the ladder goes on
};

// A whole run on the ground, whatever its results: every match played on the ground with its
// result, earnings and balances, the return screens and tables of the mode along the way.
void ExpectRunOnTheGround(const json& out, const GroundRunCase& c) {
  EXPECT_EQ(out["end"], "the mode has ended");
  const json& matches = out["matches"];
  ASSERT_FALSE(matches.empty());
  ExpectPlayedOnTheGround(matches, c.overs, 0, 0);
  for (const json& m : matches) EXPECT_FALSE(m["resumed"].get<bool>());
  EXPECT_EQ(matches.back()["next_screen"], "landingPage");
  for (size_t i = 0; i + 1 < matches.size(); ++i) {
    const json& t = matches[i]["tournament"];
    EXPECT_NE(matches[i]["next_screen"], "landingPage") << i;
    if (i + 1 < c.groupMatches) {
      EXPECT_EQ(matches[i]["next_screen"], c.stayScreen) << i;
      ExpectConsistentTable(t["points_table"], 4, 2);
    } else if (i >= c.groupMatches) {
      EXPECT_TRUE(t.contains("ladder")) << i;
    }
  }
  EXPECT_EQ(out["balances"], matches.back()["balances"]);
}

TEST(CampaignOnTheGround, QuickKnockoutAndWorldCupArePlayedOnTheGround) {
  const GroundRunCase cases[] = {
      {"quick", 2, 3, 1, 0, ""},
      {"knockout", 10, 1, 2, 0, "fixtures"},  // past its first match
      {"worldcup", 20, 2, 8, 7, "WCLeague"},  // past the group
  };
  for (const GroundRunCase& c : cases) {
    SCOPED_TRACE(c.mode);
    FirstSeedReaching(c.firstSeed, c.firstSeed + 5, std::to_string(c.minMatches) + " match(es)", [&c](int seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      TempDir dir;
      json out = Campaign(dir, {"--mode", c.mode, "--overs", std::to_string(c.overs), "--tickets", "500", "--seed",
                                std::to_string(seed), "--skill", "1"});
      if (!out.is_object()) return true;  // a broken run: no other seed is tried
      ExpectRunOnTheGround(out, c);
      return out["matches"].size() >= c.minMatches;
    });
  }
}

// A run stopped inside a match (at a ball limit, the match saved) or killed there: the next
// run resumes that match on the ground and finishes it. A stopped match finishes exactly as
// the uninterrupted run's, and so does the rest of the run.
TEST(CampaignOnTheGround, AMatchStoppedOrKilledMidwayIsResumedOnTheGround) {
  const std::vector<std::string> worldCup = {"--mode", "worldcup", "--overs", "20", "--seed", "5", "--skill", "1",
                                             "--matches", "2"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = worldCup;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  TempDir straightDir;
  json straight = Campaign(straightDir, with({"--tickets", "500"}));
  ASSERT_EQ(straight["matches"].size(), 2u);
  // The stop and the kill fall inside the first match, however long the ground makes it.
  const int firstMatchBalls = straight["matches"][0]["ground_balls"].get<int>();
  ASSERT_GE(firstMatchBalls, 3);
  const int stopAt = firstMatchBalls / 2, killAt = firstMatchBalls / 3;

  TempDir stoppedDir;
  json stopped = Campaign(stoppedDir, with({"--tickets", "500", "--stop-after-balls", std::to_string(stopAt)}));
  EXPECT_EQ(stopped["end"], "stopped after " + std::to_string(stopAt) + " ball(s); the match is saved");
  EXPECT_TRUE(stopped["matches"].empty());
  json continued = Campaign(stoppedDir, worldCup);
  ASSERT_EQ(continued["matches"].size(), 2u);
  EXPECT_TRUE(continued["matches"][0]["resumed"].get<bool>());
  EXPECT_FALSE(continued["matches"][1]["resumed"].get<bool>());
  EXPECT_EQ(continued["matches"][0]["ground_balls"].get<int>() + stopAt, firstMatchBalls);
  for (const char* key : {"score", "screens", "balances", "tournament", "next_screen"}) {
    EXPECT_EQ(continued["matches"][0][key], straight["matches"][0][key]) << key;
    EXPECT_EQ(continued["matches"][1][key], straight["matches"][1][key]) << key;
  }

  TempDir killedDir;
  std::vector<std::string> kill = {"--data-dir", killedDir.path(), "--quiet", "campaign"};
  for (const std::string& a : with({"--tickets", "500", "--kill-after-balls", std::to_string(killAt)})) kill.push_back(a);
  EXPECT_EQ(RunCrease(kill).exit_code, 128 + 9);
  json resumed = Campaign(killedDir, worldCup);
  ASSERT_EQ(resumed["matches"].size(), 2u);
  const json& first = resumed["matches"][0];
  EXPECT_TRUE(first["resumed"].get<bool>());
  EXPECT_GE(first["ground_balls"].get<int>() + killAt, LegalBallsOf(first["score"]));
  // The killed run saved every ball it played: the resumed match did not start again.
  EXPECT_LT(first["ground_balls"].get<int>(), firstMatchBalls);
  ExpectPlayedOnTheGround(json::array({resumed["matches"][1]}), 20, first["balances"]["coins"],
                          first["balances"]["xp"]);
  int playedInTable = 0;
  for (const json& row : resumed["matches"][1]["tournament"]["points_table"]) playedInTable += row["played"].get<int>();
  EXPECT_GT(playedInTable, 0);
}

// The printout after each match: the same seed prints the same campaign, another seed another.
// A knockout printed past its first match shows the ladder between two matches.
TEST(CampaignOnTheGround, TheSameSeedPrintsTheSameCampaign) {
  auto print = [](int seed) {
    TempDir dir;
    auto r = RunCrease({"--data-dir", dir.path(), "--quiet", "campaign", "--mode", "knockout", "--overs", "10",
                        "--tickets", "500", "--skill", "1", "--seed", std::to_string(seed)});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return r.out;
  };
  std::string once;
  const int seed = FirstSeedReaching(1, 8, "a knockout won in its first match", [&](int s) {
    once = print(s);
    return once.find("match 2: ") != std::string::npos;
  });
  ASSERT_NE(seed, 0);
  const std::string twice = print(seed), other = print(seed + 1);
  EXPECT_EQ(once, twice);
  EXPECT_NE(once, other);
  for (const char* shown : {"match 1: India ", "  result: ", "  earnings: ", "  balances: coins ", "  ladder: ",
                            "match 2: ", "end: the mode has ended"})
    EXPECT_NE(once.find(shown), std::string::npos) << shown << "\n" << once;
}

}  // namespace
