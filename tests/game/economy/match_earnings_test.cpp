// What a finished match pays, on a table of matches.
#include <gtest/gtest.h>

#include "game/economy/match_earnings.h"
#include "game/economy/reward_tables.h"

using namespace crease;

namespace {
// Fills the shared lookup tables. A test that looks up earnings creates one of these first, and
// nothing is undone when it goes out of scope.
struct Tables {
  Tables() {
    XPTable::InitXpValues();
    CoinsTable::InitCoinValues();
    CoinSystem::GetBaseEarnings();
  }
};

// Each row holds the inputs of the separate earnings functions and the result expected from each
// of them, so a failure points at one step of the calculation.
struct Match {
  const char* what;
  int mode, stage, leagueIndex;
  const char* difficulty;
  // Both fields describe the same match length and must agree: indexes 0 to 4 stand for 2, 5, 10,
  // 20 and 30 overs. The index picks the overs multiplier, while the XP for the result uses the
  // number itself.
  int oversIndex, overs;
  bool doubleRewards;
  int my, opp;
  MatchCounters counters;
  // Expected.
  int perfXP, perfCoins, resultXP, base;
  // The key joins mode, stage and result with bars. Quick play leaves out the stage, and league
  // stage 1 adds the league index, as in "2|1|1|Win".
  const char* key;
};

// Entries left out of the list are zero, so Counters({}) is a match in which nothing was counted.
// The last entry is the overs played.
MatchCounters Counters(std::array<int, 10> v) { return MatchCounters{v}; }
}  // namespace

TEST(MatchEarnings, TableOfMatches) {
  Tables tables;
  // A win earns 100 XP per over times the difficulty, so 30 overs on hard give 30 × 100 × 1.6 =
  // 4800, and a tie or loss earns none. Performance XP scales the same way: ten overs on hard give
  // 10 × 10 × 1.6 = 160.
  const Match matches[] = {
      {"quick 5 overs medium won, overs only", 0, 0, 0, "medium", 1, 5, false, 40, 30,
       Counters({0, 0, 0, 0, 0, 0, 0, 0, 0, 5}), 60, 0, 600, 150, "0|Win"},
      {"same with double rewards", 0, 0, 0, "medium", 1, 5, true, 40, 30,
       Counters({0, 0, 0, 0, 0, 0, 0, 0, 0, 5}), 120, 0, 600, 300, "0|Win"},
      {"quick 2 overs easy lost with boundaries and wickets", 0, 0, 0, "easy", 0, 2, false, 20, 21,
       Counters({2, 1, 1, 3, 1, 1, 1, 0, 0, 2}),
       2 * 40 + 60 + 120 + 3 * 20 + 60 + 40 + 30 + 2 * 10, 2 * 4 + 6 + 12 + 3 * 2 + 6 + 4 + 3, 0, 0,
       "0|Loss"},
      {"quick 10 overs hard tie, fifty and century", 0, 0, 0, "hard", 2, 10, false, 150, 150,
       Counters({0, 0, 0, 0, 0, 0, 0, 1, 1, 10}), 160 + 320 + 160, 10 + 20, 0, 400, "0|Tie"},
      {"world cup 30 overs hard semi-final won", 3, 2, 0, "hard", 4, 30, false, 200, 150,
       Counters({}), 0, 0, 4800, 8880, "3|2|Win"},
      {"world cup group tie", 3, 0, 0, "medium", 3, 20, false, 120, 120, Counters({}), 0, 0, 0,
       2400, "3|0|Tie"},
      {"knockout 10 overs easy quarter-final lost", 1, 1, 0, "easy", 2, 10, false, 60, 70,
       Counters({}), 0, 0, 0, 500, "1|1|Loss"},
      {"league play-off 1, second play-off match won", 2, 1, 1, "medium", 3, 20, false, 160, 150,
       Counters({}), 0, 0, 2400, 2340, "2|1|1|Win"},
      {"league stage 2 tie has no base value", 2, 2, 0, "easy", 2, 10, false, 90, 90, Counters({}),
       0, 0, 0, 0, "2|2|Tie"},
      {"double rewards do nothing outside quick play", 1, 3, 0, "easy", 3, 20, true, 90, 80,
       Counters({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 40, 4, 2000, 4100, "1|3|Win"},
  };
  for (const Match& m : matches) {
    SCOPED_TRACE(m.what);
    // Doubling applies in mode 0 only. The last row asks for it in mode 1 and still gets the plain
    // 40 XP and 4 coins for its one four.
    int reward = RewardMultiplier(m.mode, m.doubleRewards);
    PerformanceRewards perf = ComputePerformance(m.counters, m.difficulty, reward);
    EXPECT_EQ(perf.xp, m.perfXP);
    EXPECT_EQ(perf.coins, m.perfCoins);
    // Made anew for each row, because Update keeps the old values when it does not know a choice,
    // and a leftover multiplier could hide that.
    EarningsMultipliers multipliers;
    multipliers.Update(m.difficulty, m.mode, m.oversIndex);
    MatchResult result = ResultOf(m.my, m.opp);
    std::string key = BaseEarningsKey(m.mode, m.stage, m.leagueIndex, result);
    EXPECT_EQ(key, m.key);
    EXPECT_EQ(static_cast<int>(ResultXP(result, multipliers.difficulty, m.overs)), m.resultXP);
    // A key without an entry, such as "2|2|Tie", is worth 0.
    EXPECT_EQ(BaseEarnings(key, multipliers, reward), m.base);
  }
}

TEST(MatchEarnings, TournamentResultCoins) {
  Tables tables;
  // Prefix and stage pick the amount, and 10 overs halve it while 20, 30 and 50 pay it in full.
  // The reward factor comes after truncation.
  struct Case {
    const char* prefix;
    int stage;
    bool won;
    const char* difficulty;
    int overs, reward, coins;
  } cases[] = {
      {"WC", 2, true, "hard", 30, 1, 4800},       // truncate(1.6 × 3000)
      {"WC", 3, false, "medium", 50, 1, 12000},    // 1.2 × 10000
      {"WC", 1, true, "easy", 20, 1, 1200},
      {"WC", 0, true, "easy", 20, 1, 0},           // no group-stage entry
      {"T20", 1, false, "easy", 10, 1, 1000},      // 0.5 × 2000
      {"T20", 0, true, "medium", 20, 1, 1200},
      {"T20", 0, false, "hard", 20, 1, 0},
      {"Zenith", 3, false, "easy", 20, 1, 7500},
      {"Zenith", 0, true, "hard", 10, 2, 8000},    // truncate(0.5 × 1.6 × 5000) × 2
      {"Zenith", 4, true, "easy", 20, 1, 0},       // no such stage
      {"T20", 2, true, "unknown", 20, 1, 5000},    // other texts count as easy
  };
  for (const Case& c : cases)
    EXPECT_EQ(TournamentResultCoins(c.prefix, c.stage, c.won, c.difficulty, c.overs, c.reward),
              c.coins)
        << c.prefix << c.stage << (c.won ? " won " : " lost ") << c.difficulty << " " << c.overs;
}

TEST(MatchEarnings, UnknownChoicesKeepThePreviousMultipliers) {
  EarningsMultipliers m;
  // Index 4 is no valid length in quick play, although the world cup uses it for 30 overs, so both
  // multipliers stay at 0.
  m.Update("nightmare", 0, 4);
  EXPECT_EQ(m.difficulty, 0.0f);  // a fresh display pays nothing for an unknown choice
  EXPECT_EQ(m.overs, 0.0f);
  m.Update("hard", 3, 5);
  m.Update("nightmare", 1, 5);
  EXPECT_EQ(m.difficulty, 1.6f);
  EXPECT_EQ(m.overs, 2.5f);
}

// The five nines must not count. The other entries are paid at 1.2 times the easy rates, for
// example 1.2 × 40 = 48 for a four: 96 + 72 + 120 + 240 + 36 = 564.
TEST(MatchEarnings, MultiplayerArcadeXP) {
  EXPECT_EQ(MultiplayerArcadeXP(Counters({2, 1, 9, 9, 9, 9, 9, 1, 1, 3})),
            2 * 48 + 72 + 120 + 240 + 3 * 12);
}
