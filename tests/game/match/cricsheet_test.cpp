// Real Twenty20 internationals, turned into ball reports and played as 20-over matches,
// reproduce their team totals, wickets, legal balls, extras and margins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "apps/score_document.h"
#include "match_test_support.h"

namespace {

using crease::CONTROLLER;
using namespace matchtest;
using nlohmann::json;

// Replays recorded Twenty20 internationals through the match code and compares the outcome with
// the record. ReadInnings turns each delivery into a BallReportLine, using KindOf for the
// dismissal, and adds up the expected totals from the JSON alone, so they do not depend on the
// code under test. The test then plays both innings' reports in order through one Harness and
// checks the team totals and the result line.
struct RealInnings {
  int runs = 0, wickets = 0, legalBalls = 0, extras = 0;
  std::vector<crease::BallReportLine> reports;
};

// A kind not listed here also gives 0, so the delivery counts as no wicket.
int KindOf(const std::string& kind) {
  if (kind == "bowled" || kind == "hit wicket") return 1;  // both are the bowler's
  if (kind == "lbw") return 2;
  if (kind == "caught") return 3;
  if (kind == "caught and bowled") return 3;
  if (kind == "run out" || kind == "obstructing the field") return 4;  // not the bowler's
  if (kind == "stumped") return 6;
  return 0;  // retired hurt is no wicket
}

RealInnings ReadInnings(const json& innings) {
  RealInnings out;
  for (const json& over : innings["overs"]) {
    for (const json& d : over["deliveries"]) {
      const json& runs = d["runs"];
      json extras = d.value("extras", json::object());
      crease::BallReportLine r;
      r.runsScored = runs["batter"].get<int>();
      // Holds all the extras, the penalty run included: a no-ball with one bye run gives 2.
      r.extraRun = runs["extras"].get<int>();
      if (extras.contains("wides")) {
        r.validBall = 0;
        // A wide is not faced by the batsman, while a no-ball is, so the no-ball branch leaves
        // this flag alone.
        r.canCountBall = 0;
        r.wide = true;
        r.runsScored = 0;
      } else if (extras.contains("noballs")) {
        r.validBall = 0;
        r.overstep = true;
      } else {
        ++out.legalBalls;
      }
      // Four or six runs count as a boundary unless the record marks them as run between the
      // wickets.
      r.isBoundary = d.value("runs", json::object()).value("non_boundary", false) == false &&
                     (r.runsScored == 4 || r.runsScored == 6);
      if (d.contains("wickets")) {
        for (const json& w : d["wickets"]) {
          int kind = KindOf(w["kind"].get<std::string>());
          // Goes on to the next entry, so a retirement listed first does not hide a real wicket;
          // the break below then stops at one wicket, all a report can hold.
          if (kind == 0) continue;
          r.isWicket = 1;
          r.wicketType = kind;
          if (w["kind"] == "caught and bowled") r.catcherID = 10;
          ++out.wickets;
          break;
        }
      }
      out.runs += runs["total"].get<int>();
      out.extras += r.extraRun;
      out.reports.push_back(r);
    }
  }
  return out;
}

TEST(RealMatches, EveryReferenceMatchReproducesItsScoresAndMargin) {
  std::filesystem::path dir = std::filesystem::path(CREASE_SHARED_DIR) / "reference" / "cricsheet";
  ASSERT_TRUE(std::filesystem::exists(dir)) << dir;
  int matches = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path());
    json doc = json::parse(in);
    std::vector<RealInnings> innings;
    for (const json& inn : doc["innings"]) {
      if (inn.value("super_over", false)) continue;  // the match itself is the two innings
      innings.push_back(ReadInnings(inn));
    }
    ASSERT_EQ(innings.size(), 2u);

    SetUpMatch(0, 3, true);  // my team bats first
    Harness h;
    for (const RealInnings& inn : innings) {
      // Nothing here tells the match to change innings; it must do so itself at the right ball. If
      // it ended too early, the next report would be refused with a message and fail this check.
      for (const crease::BallReportLine& r : inn.reports) ASSERT_EQ(h.Play(r), "");
    }
    ASSERT_TRUE(h.match.Over());
    for (int i = 0; i < 2; ++i) {
      // My team bats first, so team i is the side that batted in innings i.
      const crease::TeamInfo& team = CONTROLLER::TeamList[i];
      EXPECT_EQ(team.currentMatchScores, innings[i].runs) << "innings " << i + 1;
      EXPECT_EQ(team.currentMatchWickets, innings[i].wickets) << "innings " << i + 1;
      EXPECT_EQ(team.currentMatchBalls, innings[i].legalBalls) << "innings " << i + 1;
      EXPECT_EQ(team.currentMatchExtras, innings[i].extras) << "innings " << i + 1;
    }
    const json& outcome = doc["info"]["outcome"];
    std::string expected;
    // The tie is handled first because the other branch reads the winner and margin with
    // operator[] on a const json, which requires the key to exist.
    if (outcome.value("result", "") == "tie") {
      expected = "Match Tied";
    } else {
      bool firstWon = outcome["winner"] == doc["innings"][0]["team"];
      if (outcome["by"].contains("runs")) {
        int m = outcome["by"]["runs"];
        expected = (firstWon ? "You won the match by " : "Bravo won the match by ") + std::to_string(m) +
                   (m < 2 ? " run" : " runs");
      } else {
        int m = outcome["by"]["wickets"];
        expected = (firstWon ? "You won the match by " : "Bravo won the match by ") + std::to_string(m) +
                   (m < 2 ? " wicket" : " wickets");
      }
    }
    EXPECT_EQ(apps::ResultLine(), expected);
    ++matches;
  }
  // Guards against an empty or incomplete folder, with which the loop would pass after checking
  // little or nothing.
  EXPECT_EQ(matches, 40);
}

}  // namespace
