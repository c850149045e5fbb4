// Whole matches of every mode on the simulated ground: they end, their cards add up, their
// result follows from the totals, the saved match is gone at the end, a seed replays the
// same match, and the fielders take part in every ball.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/core/controller.h"
#include "sim_support.h"

namespace {

using crease::CONTROLLER;
using crease::SimOptions;
using simtest::ExpectConsistentInnings;
using simtest::Play;

struct ModeCase {
  const char* name;
  int mode, edition, overs;
};

// The result line names the winner and the margin the totals give.
void ExpectResultAgrees(const nlohmann::json& doc) {
  const auto& inns = doc["innings"];
  ASSERT_EQ(inns.size(), 2u);
  const auto& first = inns[0];
  const auto& second = inns[1];
  const int r1 = first["runs"], r2 = second["runs"];
  const std::string result = doc["result"];
  if (r1 == r2) {
    EXPECT_NE(result.find("Tied"), std::string::npos) << result;
  } else if (r1 > r2) {
    EXPECT_NE(result.find(std::to_string(r1 - r2) + " run"), std::string::npos) << result;
    EXPECT_EQ(result.find("wicket"), std::string::npos) << result;
  } else {
    const int left = 10 - second["wickets"].get<int>();
    EXPECT_NE(result.find(std::to_string(left) + " wicket"), std::string::npos) << result;
  }
  // The second innings ended by the rules: the target passed, the overs or the wickets used.
  const int oversBalls = 6 * CONTROLLER::Overs.at(CONTROLLER::oversSelectedIndex);
  EXPECT_TRUE(r2 > r1 || second["balls"].get<int>() == oversBalls || second["wickets"].get<int>() == 10);
  // The chase stops once the target is passed: at most a six off a no-ball (7) beyond the
  // first innings' total.
  EXPECT_LE(r2, r1 + 7);
}

class EveryMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(EveryMode, TwentySeedsRunToTheirEndWithConsistentCards) {
  const ModeCase c = GetParam();
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SimOptions o;
    o.mode = c.mode;
    o.edition = c.edition;
    o.overs = c.overs;
    o.seed = seed;
    o.batFirst = "toss";
    o.level = static_cast<int>(seed % 5);
    simtest::Played p = Play(o);
    ASSERT_EQ(p.outcome.error, "");
    ASSERT_TRUE(p.outcome.finished);
    EXPECT_FALSE(p.savedMatchLeft);
    EXPECT_GT(p.outcome.gameSeconds, 0);
    for (const auto& inn : p.doc["innings"]) ExpectConsistentInnings(inn);
    int reports = 0;
    for (const auto& inn : p.doc["innings"]) reports += inn["balls"].get<int>();
    EXPECT_GE(static_cast<int>(p.outcome.balls.size()), reports);  // legal balls plus extras
    if (c.mode <= 3) {
      ExpectResultAgrees(p.doc);
    } else if (c.mode == 4) {
      const auto& inn = p.doc["innings"][0];
      EXPECT_LE(inn["balls"].get<int>(), 6);
      EXPECT_LE(inn["wickets"].get<int>(), 2);
      EXPECT_NE(p.outcome.challengeResult.find("Task"), std::string::npos);
    } else {
      const auto& inn = p.doc["innings"][0];
      const bool chased = inn["runs"].get<int>() >= CONTROLLER::TargetToChase;
      EXPECT_EQ(p.outcome.challengeResult.find(" chased") != std::string::npos, chased) << p.outcome.challengeResult;
      EXPECT_TRUE(chased || inn["balls"].get<int>() == 12 || inn["wickets"].get<int>() == 10);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sim, EveryMode,
                         ::testing::Values(ModeCase{"Quick", 0, 0, 5}, ModeCase{"Knockout", 1, 0, 2},
                                           ModeCase{"LeagueIndia", 2, 0, 2}, ModeCase{"LeaguePakistan", 2, 1, 2},
                                           ModeCase{"WorldCup", 3, 0, 2}, ModeCase{"SuperOver", 4, 0, 2},
                                           ModeCase{"Chase", 5, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimMatch, ASeedReplaysTheSameMatchBallByBall) {
  SimOptions o;
  o.seed = 9;
  const simtest::Played a = Play(o), b = Play(o);
  o.seed = 10;
  const simtest::Played other = Play(o);
  ASSERT_EQ(a.outcome.balls.size(), b.outcome.balls.size());
  for (size_t i = 0; i < a.outcome.balls.size(); ++i) {
    EXPECT_EQ(a.outcome.balls[i].hash, b.outcome.balls[i].hash) << "ball " << i + 1;
    EXPECT_EQ(a.outcome.balls[i].commentary, b.outcome.balls[i].commentary);
  }
  EXPECT_EQ(a.doc, b.doc);
  EXPECT_NE(a.doc, other.doc);
}

// A fielder who catches a ball on the run while a team-mate is already bending to pick it up
// takes it alone: the other stops (seed 2 once asked that fielder's animator for an empty clip).
TEST(SimMatch, ACatchOnTheRunStopsTheTeamMateBendingForTheBall) {
  SimOptions o;
  o.overs = 20;
  o.batFirst = "opp";
  o.seed = 2;
  const simtest::Played p = Play(o);
  EXPECT_EQ(p.outcome.error, "");
  EXPECT_TRUE(p.outcome.finished);
  for (const auto& inn : p.doc["innings"]) ExpectConsistentInnings(inn);
}

// A second chance taken (the video watched) takes the ball back and bowls it again, whoever
// bowls it, as a delivery of its own; every match still runs to its end.
TEST(SimMatch, WithEveryOfferAcceptedTwentySeedsFinishAndTakenBackBallsAreNewDeliveries) {
  int takenBack = 0, bowledDifferently = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SimOptions o;
    o.seed = seed;
    o.batFirst = "toss";
    o.acceptOffers = true;
    const simtest::Played p = Play(o);
    ASSERT_EQ(p.outcome.error, "");
    ASSERT_TRUE(p.outcome.finished);
    for (const auto& inn : p.doc["innings"]) ExpectConsistentInnings(inn);
    ExpectResultAgrees(p.doc);
    // A ball taken back leaves the count of reports where it was: the next ball has its number.
    const auto& balls = p.outcome.balls;
    for (size_t i = 1; i < balls.size(); ++i) {
      if (balls[i].number != balls[i - 1].number) continue;
      ++takenBack;
      bowledDifferently += balls[i].commentary != balls[i - 1].commentary;
    }
  }
  EXPECT_GT(takenBack, 10);
  EXPECT_GT(bowledDifferently, takenBack / 2);
}

// The commentary line of each ball follows the cards: a four on the line is a four on the
// batsman's card, and wickets appear as many times as the cards count them.
TEST(SimMatch, CommentaryFollowsTheCards) {
  SimOptions o;
  o.seed = 2;
  const simtest::Played p = Play(o);
  int fours = 0, sixes = 0, outs = 0;
  for (const auto& b : p.outcome.balls) {
    fours += b.commentary.find(": FOUR") != std::string::npos || b.commentary.find(", FOUR") != std::string::npos;
    sixes += b.commentary.find("SIX") != std::string::npos;
    outs += b.commentary.find("OUT, ") != std::string::npos;
  }
  int cardFours = 0, cardSixes = 0, cardOuts = 0;
  for (const auto& inn : p.doc["innings"]) {
    cardOuts += inn["wickets"].get<int>();
    for (const auto& b : inn["batting"]) {
      cardFours += b["fours"].get<int>();
      cardSixes += b["sixes"].get<int>();
    }
  }
  EXPECT_EQ(fours, cardFours);
  EXPECT_EQ(sixes, cardSixes);
  EXPECT_EQ(outs, cardOuts);
  EXPECT_GT(fours + sixes, 0);
}

// One commentary line taken apart: "3.2 A Bowler to B Batsman: 1 run".
struct Line {
  std::string ball, batsman, what;
};

Line Parse(const std::string& c) {
  Line l;
  const size_t space = c.find(' '), to = c.find(" to "), colon = c.find(": ", to);
  l.ball = c.substr(0, space);
  l.batsman = c.substr(to + 4, colon - to - 4);
  l.what = c.substr(colon + 2);
  return l;
}

// With the fielders on the ground the batsmen run their runs and the fielding side takes its
// catches, run-outs and stumpings; after a single the batsmen have crossed and the other one
// faces, after a dot ball the same one does (within an over). A stumping off a legal ball
// comes about once in three matches, so a dozen are played.
TEST(SimMatch, FieldersTakePartAndTheBatsmenCrossOnOddRuns) {
  std::map<std::string, int> seen;
  int crossings = 0, stays = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SimOptions o;
    o.overs = 20;
    o.seed = seed;
    o.batFirst = "toss";
    const simtest::Played p = Play(o);
    ASSERT_TRUE(p.outcome.finished) << p.outcome.error;
    for (const auto& inn : p.doc["innings"]) ExpectConsistentInnings(inn);
    const auto& balls = p.outcome.balls;
    for (size_t i = 0; i < balls.size(); ++i) {
      const Line l = Parse(balls[i].commentary);
      for (const char* k : {"1 run", "2 runs", "OUT, caught", "OUT, run out", "OUT, stumped"})
        if (l.what.rfind(k, 0) == 0) ++seen[k];
      const bool single = l.what == "1 run" || l.what == "1 run (free hit)";
      const bool dot = l.what == "no run" || l.what == "no run (free hit)";
      if ((!single && !dot) || i + 1 == balls.size() || l.ball.back() == '6') continue;
      const Line next = Parse(balls[i + 1].commentary);
      // The next legal ball of the same over.
      if (next.ball != l.ball.substr(0, l.ball.size() - 1) + char(l.ball.back() + 1)) continue;
      if (single) {
        EXPECT_NE(next.batsman, l.batsman) << balls[i].commentary << " / " << balls[i + 1].commentary;
        ++crossings;
      } else {
        EXPECT_EQ(next.batsman, l.batsman) << balls[i].commentary << " / " << balls[i + 1].commentary;
        ++stays;
      }
    }
  }
  for (const char* k : {"1 run", "2 runs", "OUT, caught", "OUT, run out", "OUT, stumped"}) EXPECT_GT(seen[k], 0) << k;
  EXPECT_GT(crossings, 20);
  EXPECT_GT(stays, 20);
}

// Every delivery is written down, and they add up to the cards: runs, legal balls and
// wickets of each innings. After a catch the new batsman faces the next ball, unless the
// catch ended the over (the current Laws; the batsmen's crossing no longer counts).
TEST(SimMatch, DeliveriesAddUpAndTheNewBatsmanFacesAfterACatch) {
  int catchesMidOver = 0, catchesEndingOver = 0;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SimOptions o;
    o.overs = 20;
    o.seed = seed;
    o.batFirst = "toss";
    const simtest::Played p = Play(o);
    ASSERT_TRUE(p.outcome.finished) << p.outcome.error;
    const auto& balls = p.outcome.balls;
    for (int inn = 0; inn < 2; ++inn) {
      int runs = 0, legal = 0, wickets = 0;
      for (const auto& b : balls) {
        if (b.delivery.innings != inn) continue;
        runs += b.delivery.Total();
        legal += b.delivery.Legal();
        wickets += !b.delivery.wicket.empty();
      }
      EXPECT_EQ(runs, p.doc["innings"][inn]["runs"].get<int>());
      EXPECT_EQ(legal, p.doc["innings"][inn]["balls"].get<int>());
      EXPECT_EQ(wickets, p.doc["innings"][inn]["wickets"].get<int>());
    }
    std::set<std::string> faced;
    for (size_t i = 0; i + 1 < balls.size(); ++i) {
      const crease::SimDelivery& d = balls[i].delivery;
      const crease::SimDelivery& next = balls[i + 1].delivery;
      if (i == 0 || d.innings != balls[i - 1].delivery.innings) faced.clear();
      faced.insert(d.batsman);
      if (d.wicket != "caught" || next.innings != d.innings) continue;
      const bool endOfOver = d.Legal() && d.ball == 6;
      (endOfOver ? catchesEndingOver : catchesMidOver) += 1;
      EXPECT_NE(next.batsman, d.playerOut);
      // Mid-over the next ball is the new batsman's first; after the over the survivor may
      // not have faced yet either, so only the dismissed batsman is ruled out there.
      if (!endOfOver) EXPECT_EQ(faced.count(next.batsman), 0u) << CommentaryFor(d) << " / " << CommentaryFor(next);
    }
  }
  EXPECT_GT(catchesMidOver, 5);
}

}  // namespace
