// The rules of the tournaments: points and net run rate, standings, simulated results,
// knock-out results and draws, and the tie-break of a tied knock-out match.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/modes/knockout_rules.h"
#include "game/modes/match_simulation.h"
#include "game/modes/points_table.h"

using namespace crease;

namespace {
// Builds a team with just the two fields the simulation and draw tests set. The rank is kept as
// text, so the number is converted here.
TeamInfo Team(int id, int rank) {
  TeamInfo t;
  t.teamId = id;
  t.rank = std::to_string(rank);
  return t;
}
}  // namespace

TEST(PointsTable, ResultsGivePointsByEditionAndRatesFromTheTotals) {
  struct Case { PointsRule rule; int runsA, runsB; int pointsA, pointsB; const char* wltA; };
  const Case cases[] = {
      {{4, 2}, 160, 150, 4, 0, "1&1&0&0"},
      {{4, 2}, 150, 160, 0, 4, "1&0&1&0"},
      {{4, 2}, 150, 150, 2, 2, "1&0&0&1"},
      {{2, 1}, 150, 150, 1, 1, "1&0&0&1"},  // a tie in the Pakistan edition
      {{2, 1}, 151, 150, 2, 0, "1&1&0&0"},
  };
  for (const Case& c : cases) {
    // Teams 0 and 2 meet in a table of three, so row 1 shows up a write to the wrong team.
    std::vector<std::string> table = NewPointsTable(3);
    // The overs differ, 20 against 16, so mixing up faced and bowled would change the rate. In the
    // first case team 0 wins and still has a negative rate: 160/20 - 150/16 = 8 - 9.375 = -1.375.
    ApplyResult(table, 0, c.runsA, 20, 2, c.runsB, 16, c.rule);
    auto a = ParsePointsRecord(table[0]);
    auto b = ParsePointsRecord(table[2]);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->points, c.pointsA);
    EXPECT_EQ(b->points, c.pointsB);
    // The first seven characters hold four one-digit counts with their separators: played, won,
    // lost and tied.
    EXPECT_EQ(table[0].substr(0, 7), c.wltA);
    EXPECT_EQ(table[1], kFreshPointsRecord);
    // Net run rate = runs scored / overs faced - runs conceded / overs bowled.
    EXPECT_NEAR(a->NetRunRate(), c.runsA / 20.0 - c.runsB / 16.0, 0.0006);
    // The loser's rate is the winner's with the sign turned. The tolerance leaves room for a rate
    // rounded to three decimals, which is off by at most 0.0005.
    EXPECT_NEAR(b->NetRunRate(), c.runsB / 16.0 - c.runsA / 20.0, 0.0006);
    EXPECT_EQ(a->oversFaced, 20);
    EXPECT_EQ(a->oversBowled, 16);
  }
}

TEST(PointsTable, RateTextHasTheGamesSignAndDecimals) {
  struct Case { double rate; const char* text; };
  const Case cases[] = {{1.25, "+1.250"}, {-0.5, "-0.500"}, {0.0, "0"}, {2.0 / 3.0, "+0.667"}};
  // Exact zero is written without sign or decimals, unlike the other rates.
  for (const Case& c : cases) EXPECT_EQ(FormatNetRunRate(c.rate), c.text) << c.rate;
}

TEST(PointsTable, AccumulatesOverSeveralMatches) {
  std::vector<std::string> table = NewPointsTable(2);
  ApplyResult(table, 0, 120, 20, 1, 100, 20, {4, 2});
  // Team 0 is now the second side, so its figures come from the later arguments: 120 + 91 = 211
  // runs scored and 100 + 90 = 190 conceded. Overs are true fractions: 14 overs and one ball is 14
  // + 1/6, not 14.1.
  ApplyResult(table, 1, 90, 15.5, 0, 91, 14 + 1 / 6.0, {4, 2});
  auto a = ParsePointsRecord(table[0]);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->played, 2);
  EXPECT_EQ(a->won, 2);
  EXPECT_EQ(a->points, 8);
  EXPECT_EQ(a->runsScored, 211);
  EXPECT_EQ(a->runsConceded, 190);
  // The rate comes from the summed totals, 211/34.17 - 190/35.5, or about 0.82. Averaging the
  // rates of the two matches would give another number.
  EXPECT_NEAR(a->NetRunRate(), 211 / (20 + 14 + 1 / 6.0) - 190 / 35.5, 0.0006);
}

TEST(PointsTable, DamagedTablesAreReadAsFarAsTheyGo) {
  // Two records for three teams, one cut short, one with a non-number.
  std::vector<std::string> table = SplitPointsTable("1&1&0&0&0&4&+x&100|0&0&1", 3);
  // The missing third record is filled in as a fresh one, so each team has a row.
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[2], kFreshPointsRecord);
  EXPECT_FALSE(ParsePointsRecord(table[0]));  // 8 fields: shown as it is, never updated
  // The unreadable row of team 0 stays as it is, yet team 2 still gets its loss: each side is
  // updated on its own.
  ApplyResult(table, 0, 10, 1, 2, 5, 1, {4, 2});
  EXPECT_EQ(table[0], "1&1&0&0&0&4&+x&100");
  EXPECT_EQ(ParsePointsRecord(table[2])->lost, 1);
  EXPECT_EQ(SplitPointsTable("", 2), NewPointsTable(2));
  // A number that cannot be read counts as 0 in the standings.
  std::vector<std::string> odd = {"1&1&0&0&0&zz&+1.0&0&0&0&0", "1&1&0&0&0&2&+0.5&0&0&0&0"};
  EXPECT_EQ(SortPointsTable(odd), (std::vector<int>{1, 0}));
  // Out-of-range teams change nothing.
  std::vector<std::string> before = NewPointsTable(2), after = before;
  // Team 5 is not in a table of two, and the whole result is dropped, even for the valid team 0.
  ApplyResult(after, 0, 10, 1, 5, 5, 1, {4, 2});
  EXPECT_EQ(after, before);
}

TEST(PointsTable, StandingsFollowTheExchangeSort) {
  // Only points and rate vary here, as these are the two sort keys; the other fields stay zero.
  auto rec = [](int points, const char* rate) {
    return std::string("0&0&0&0&0&") + std::to_string(points) + "&" + rate + "&0&0&0&0";
  };
  struct Case { std::vector<std::string> table; std::vector<int> order; };
  const Case cases[] = {
      {{rec(4, "+0.1"), rec(8, "-1.0"), rec(4, "+0.9")}, {1, 2, 0}},
      // Equal on both keys: 0 and 2 swap places through the swap with the better team 1.
      {{rec(4, "0"), rec(8, "0"), rec(4, "0")}, {1, 0, 2}},
      {{rec(2, "0"), rec(2, "0"), rec(6, "0")}, {2, 1, 0}},
      {{rec(0, "0"), rec(0, "0"), rec(0, "0")}, {0, 1, 2}},
  };
  // The order of level teams is part of the rule. With points 2, 2, 6, team 2 swaps straight with
  // team 0, which lands behind team 1, giving 2, 1, 0. A stable sort would give 2, 0, 1 and fail.
  for (const Case& c : cases) EXPECT_EQ(SortPointsTable(c.table), c.order);
}

TEST(MatchSimulation, FirstInningsRatesStayInTheirBands) {
  struct Case { int d, battingIndex; float lo, hi; };
  const Case cases[] = {
      {-10, 0, 6.8f, 7.0f}, {-7, 0, 5.5f, 6.0f}, {0, 0, 5.3f, 5.8f}, {2, 0, 4.2f, 4.7f},
      {4, 0, 4.2f, 5.7f},   {6, 0, 3.0f, 5.5f},  {9, 0, 3.0f, 3.2f}, {-3, 12, 3.3f, 3.6f},
      {7, 12, 3.1f, 3.3f},
  };
  for (const Case& c : cases) {
    // A fixed seed makes the 300 draws of each case repeatable.
    engine::Random random(7);
    for (int i = 0; i < 300; ++i) {
      const float rate = FirstInningsRate(c.d, c.battingIndex, random);
      // The small slack is for float rounding at the edges of a band. The test checks the limits
      // only, not that the draws fill the band.
      ASSERT_GE(rate, c.lo - 1e-4f) << c.d;
      ASSERT_LE(rate, c.hi + 1e-4f) << c.d;
    }
  }
}

TEST(MatchSimulation, RunsRoundHalvesToEven) {
  // 6.125 and 6.375 are exact in binary, so the products are true halves. Rounding halves up would
  // give 123 here, and cutting off would give 127 on the next line.
  EXPECT_EQ(RunsFromRate(6.125f, 20), 122);  // 122.5 -> 122
  EXPECT_EQ(RunsFromRate(6.375f, 20), 128);  // 127.5 -> 128
  EXPECT_EQ(RunsFromRate(6.03f, 20), 121);
}

TEST(MatchSimulation, ChaseUsesAllBallsOnlyWhenItFallsShort) {
  TeamInfo strong = Team(0, 1), weak = Team(8, 9);
  int shortfalls = 0, chases = 0;
  for (uint64_t seed = 0; seed < 400; ++seed) {
    engine::Random random(seed);
    // The parity of the seed decides who bats first, so both the stronger and the weaker side get
    // to chase.
    SimulatedMatch m = SimulateMatch(seed % 2 ? strong : weak, 0, seed % 2 ? weak : strong, 1, random);
    EXPECT_EQ(m.overs1, 20);
    if (m.runs2 < m.runs1) {
      EXPECT_EQ(m.overs2, 20);
      ++shortfalls;
    } else {
      // Level totals also land in this branch, so a tie counts among the chases and may end before
      // the 20 overs are up.
      EXPECT_GE(m.overs2, 16.0);
      EXPECT_LE(m.overs2, 20.0);
      ++chases;
    }
  }
  // Without both outcomes among the seeds, one of the branches above would pass without having
  // checked anything.
  EXPECT_GT(shortfalls, 0);
  EXPECT_GT(chases, 0);
}

TEST(KnockoutRules, RankDecidesExceptForNarrowGaps) {
  struct Case { LadderKind kind; int stage, rank1, rank2; int upsets; };
  // upsets: how many x in 1..35 let the worse team win.
  const Case cases[] = {
      {LadderKind::WorldCup, 1, 2, 9, 0},   // quarter-final: never
      {LadderKind::WorldCup, 1, 4, 5, 0},
      {LadderKind::WorldCup, 3, 4, 5, 35},  // final between neighbours: always the worse team
      {LadderKind::WorldCup, 3, 4, 6, 17},  // diff 2
      {LadderKind::WorldCup, 3, 1, 4, 11},  // diff 3
      {LadderKind::WorldCup, 3, 1, 5, 0},   // diff 4
      {LadderKind::League, 2, 1, 2, 17},    // 1 + 1
      {LadderKind::League, 2, 1, 3, 11},    // 2 + 1
      {LadderKind::Knockout, 0, 1, 16, 0},
      {LadderKind::Knockout, 0, 3, 4, 0},
      {LadderKind::Knockout, 3, 3, 4, 35},
  };
  for (const Case& c : cases) {
    int upsets = 0;
    // Going through each x once replaces random draws, so the number of upsets is exact. The
    // counts 35, 17 and 11 equal 35 divided by 1, 2 and 3, rounded down.
    for (int x = 1; x <= 35; ++x) {
      const int w = KnockoutWinner(c.kind, c.stage, 10, c.rank1, 20, c.rank2, x);
      ASSERT_TRUE(w == 10 || w == 20);
      // A lower rank number is the better team, so with ranks 4 and 5 an upset is a win for id 20.
      if (w == (c.rank1 < c.rank2 ? 20 : 10)) ++upsets;
    }
    EXPECT_EQ(upsets, c.upsets) << c.stage << " " << c.rank1 << "-" << c.rank2;
  }
  // Equal ranks in this quarter-final give no winner, and the caller gets -1 instead of a team id.
  EXPECT_EQ(KnockoutWinner(LadderKind::WorldCup, 1, 1, 5, 2, 5, 3), -1);
}

TEST(KnockoutRules, WinnersFillTheNextListInPairs) {
  std::string list;
  for (int team : {3, 7, 1, 9}) AdvanceIntoList(list, team);
  EXPECT_EQ(list, "3-7|1-9");
  // A fifth team opens a new fixture that waits for its opponent; parsing keeps it in the list but
  // not as complete.
  AdvanceIntoList(list, 4);
  EXPECT_EQ(list, "3-7|1-9|4");
  std::vector<LadderFixture> f = ParseStageList(list);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_TRUE(f[1].complete());
  EXPECT_FALSE(f[2].complete());
  EXPECT_TRUE(ParseStageList("").empty());
  // An unreadable team still yields an entry, so index 0 is valid here, whereas empty text yields
  // no entries.
  EXPECT_FALSE(ParseStageList("x-2")[0].complete());
}

TEST(KnockoutRules, TiedMatchGoesByRateAndWickets) {
  // Totals are runs, balls and wickets. The lower sum wins, and an equal sum goes to the player.
  // In the sixth case 120 runs from 119 balls is a whole-number rate of 1, so the sums are 2 + 1 -
  // 1 = 2 and 1 - 2 + 3 = 2, and the player goes through.
  struct Case { InningsTotals mine, opp; int overs; int winner; };
  const Case cases[] = {
      // Same whole-number rate: fewer wickets lost wins for the player (3 against 5).
      {{120, 120, 3}, {120, 120, 5}, 20, 1},
      {{120, 120, 5}, {120, 120, 3}, 20, 2},
      {{120, 120, 4}, {120, 120, 4}, 20, 1},  // level: the player goes through
      // All out: the whole quota counts (72 balls, rate 1 against 2), and ten wickets weigh
      // against the player: 1 + 10 - 2 > 2 - 1 + 2.
      {{130, 40, 10}, {130, 60, 2}, 12, 2},
      // The player's own rate counts on his side of the sum: 2 + 4 - 1 = 5 against 3 - 2 + 1.
      {{120, 60, 4}, {120, 119, 3}, 20, 2},
      {{120, 60, 1}, {120, 119, 3}, 20, 1},
      {{0, 0, 0}, {0, 0, 1}, 20, 1},  // no ball faced: rate 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(calculateNRR(1, c.mine, 2, c.opp, c.overs), c.winner)
        << c.mine.wickets << " " << c.opp.wickets;
}

TEST(KnockoutRules, DrawPairsTopTeamsWithQualifiersInTwoGroups) {
  std::vector<TeamInfo> teams;
  for (int i = 0; i < 16; ++i) teams.push_back(Team(i, 16 - i));  // team i has rank 16 - i
  for (uint64_t seed = 0; seed < 30; ++seed) {
    engine::Random random(seed);
    const std::string text = DrawKnockoutGroups(teams, random);
    std::vector<std::string> fixtures;
    size_t start = 0;
    for (size_t at; (at = text.find('|', start)) != std::string::npos; start = at + 1)
      fixtures.push_back(text.substr(start, at - start));
    // The last fixture has no separator after it, so the loop leaves it over.
    fixtures.push_back(text.substr(start));
    ASSERT_EQ(fixtures.size(), 8u) << text;
    std::set<int> seen;
    for (size_t i = 0; i < 8; ++i) {
      int a = -1, b = -1;
      char group = 0;
      ASSERT_EQ(std::sscanf(fixtures[i].c_str(), "%d-%d-%c", &a, &b, &group), 3) << fixtures[i];
      EXPECT_EQ(group, i < 4 ? 'A' : 'B');
      // Undoes the rank given above: team 15 has rank 1 and team 0 has rank 16.
      const int ra = 16 - a, rb = 16 - b;
      // Comparing the two conditions for inequality demands that exactly one of the teams is in
      // the top eight.
      EXPECT_NE(ra <= 8, rb <= 8) << "each fixture is a top team against a qualifier";
      seen.insert(a);
      seen.insert(b);
    }
    // Eight fixtures insert sixteen ids, so sixteen distinct ones mean that no team was drawn
    // twice.
    EXPECT_EQ(seen.size(), 16u);
  }
  // A rank nobody has gives -1.
  std::vector<TeamInfo> few(teams.begin(), teams.begin() + 15);  // rank 1 missing
  engine::Random random(1);
  EXPECT_NE(DrawKnockoutGroups(few, random).find("-1"), std::string::npos);
}

TEST(PointsTable, RecordsReadBackAsWritten) {
  const std::string cases[] = {
      "3&2&1&0&0&8&+0.412&480&56.6667&450&60",
      "1&0&0&1&0&2&0&150&20&150&20",
      "1&1&0&0&0&4&+1.0&10&1e39&5&1",  // overs beyond a float keep their value
  };
  for (const std::string& text : cases) {
    auto once = ParsePointsRecord(text);
    ASSERT_TRUE(once) << text;
    const std::string written = FormatPointsRecord(*once);
    auto again = ParsePointsRecord(written);
    ASSERT_TRUE(again);
    // The second writing is compared with the first, not with the input, since the first may spell
    // a number differently. From then on the text must not change.
    EXPECT_EQ(FormatPointsRecord(*again), written) << text;
    // A float ends near 3.4e38, so 1e39 would turn into infinity if the overs passed through one.
    EXPECT_DOUBLE_EQ(again->oversFaced, once->oversFaced) << text;
  }
}
