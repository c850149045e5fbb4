/*
 * Builds string keys from mode, stage, result and event, and looks them up in the shared reward
 * tables to price a finished match. ReadMatchCounters supplies the counts for ComputePerformance,
 * while ResultOf supplies the result that the wording, base earnings and result XP depend on. The
 * functions keep no state of their own, but GameOverWordsOf refreshes the shared description table
 * on each call. The coin and XP tables must be filled beforehand, because an absent key counts as
 * 0 rather than as an error.
 */
#include "game/economy/match_earnings.h"

#include <cmath>

#include "game/economy/reward_tables.h"

namespace crease {

// The position of a name is its meaning: entry i fills values[i], which ComputePerformance pairs
// with kPerformanceEvents[i]. Reordering one list without the other would pay one event's counts
// at another event's rate.
std::array<std::string, 10> MatchCounterKeys(int mode) {
  static constexpr const char* kNames[] = {
      "CounterFour",         "CounterSix",         "CounterMaiden",       "CounterDot",
      "CounterWicketBowled", "CounterWicketCatch", "CounterWicketOthers", "CounterFifty",
      "CounterCentury",      "CounterPerOversPlayed"};
  std::array<std::string, 10> keys;
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = std::to_string(mode) + kNames[i];
  return keys;
}

// A counter that was never stored reads as 0, so a mode without any saved counts yields a valid,
// empty set.
MatchCounters ReadMatchCounters(const engine::KeyValueStore& store, int mode) {
  MatchCounters counters;
  auto keys = MatchCounterKeys(mode);
  for (size_t i = 0; i < keys.size(); ++i)
    counters.values[i] = static_cast<int>(store.GetInt(keys[i], 0));
  return counters;
}

const char* ResultName(MatchResult result) {
  switch (result) {
    case MatchResult::Win: return "Win";
    case MatchResult::Loss: return "Loss";
    case MatchResult::Tie: return "Tie";
  }
  // Reached only by a value outside the enum, which the switch does not cover.
  return "Tie";
}

MatchResult ResultOf(int myScore, int opponentScore) {
  if (myScore > opponentScore) return MatchResult::Win;
  if (myScore < opponentScore) return MatchResult::Loss;
  return MatchResult::Tie;
}

GameOverWords GameOverWordsOf(int mode, int stage, int leagueMatchIndex, MatchResult result) {
  // The table is rebuilt for this match index before the look-up; searching first would return the
  // texts of whichever index was set last.
  GameOverDetails::InitDescriptionValues(leagueMatchIndex);
  ResultText texts;
  // Mode and stage are joined without a separator, so mode 2 at stage 1 is "21"; the earnings keys
  // below use "|" instead. A pair without an entry leaves the texts as constructed, and the
  // headline is still returned.
  auto found = GameOverDetails::Descriptions.find(std::to_string(mode) + std::to_string(stage));
  if (found != GameOverDetails::Descriptions.end()) texts = found->second;
  switch (result) {
    case MatchResult::Win: return {"YOU WON", texts.status, texts.won};
    case MatchResult::Loss: return {"YOU LOST", texts.status, texts.lost};
    case MatchResult::Tie: break;
  }
  // At stage 0 of modes 2 and 3 a tie splits the points. Any other tie goes to the player and
  // takes the stage's won text, although the result itself stays Tie and is priced as such.
  if ((mode == 2 || mode == 3) && stage == 0) return {"MATCH TIED", "", "Points will be shared"};
  return {"MATCH TIED", " YOU WON, Based on NRR", texts.won};
}

void EarningsMultipliers::Update(const std::string& difficultyMode, int mode,
                                 int oversSelectedIndex) {
  if (difficultyMode == "easy") difficulty = 1.0f;
  else if (difficultyMode == "medium") difficulty = 1.2f;
  else if (difficultyMode == "hard") difficulty = 1.6f;

  struct Entry {
    int mode, index;
    float multiplier;
  };
  static constexpr Entry kOvers[] = {{0, 0, 1.0f}, {0, 1, 2.5f}, {0, 2, 5.0f}, {1, 2, 1.0f},
                                     {1, 3, 2.0f}, {2, 2, 1.0f}, {2, 3, 2.0f}, {3, 3, 1.0f},
                                     {3, 4, 1.5f}, {3, 5, 2.5f}};
  // No two entries share a mode and index, so at most one matches and the loop needs no break.
  for (const Entry& e : kOvers)
    if (e.mode == mode && e.index == oversSelectedIndex) overs = e.multiplier;
}

int RewardMultiplier(int mode, bool doubleRewards) { return mode == 0 && doubleRewards ? 2 : 1; }

namespace {
int Lookup(const std::map<std::string, int>& table, const std::string& key) {
  // Uses find rather than operator[], which would insert a zero entry into the shared table for
  // each missing key.
  auto it = table.find(key);
  return it == table.end() ? 0 : it->second;
}
}  // namespace

PerformanceRewards ComputePerformance(const MatchCounters& counters,
                                      const std::string& difficultyMode, int rewardMultiplier) {
  PerformanceRewards total;
  for (size_t i = 0; i < kPerformanceEvents.size(); ++i) {
    std::string event = kPerformanceEvents[i];
    // The XP key carries the difficulty and the coin key does not, so difficulty changes the XP of
    // an event but never its coins. With a table value of 5 and a count of 4, the event adds 20,
    // or 40 once the multiplier of 2 is applied below.
    total.xp += Lookup(XPTable::XPEarned, event + difficultyMode) * counters.values[i];
    total.coins += Lookup(CoinsTable::CoinsEarned, event + "Coins") * counters.values[i];
  }
  total.xp *= rewardMultiplier;
  total.coins *= rewardMultiplier;
  return total;
}

std::string BaseEarningsKey(int mode, int stage, int leagueMatchIndex, MatchResult result) {
  std::string key = std::to_string(mode);
  if (mode != 0) key += "|" + std::to_string(stage);
  // The league index joins the key only here; adding it elsewhere would miss the table and pay 0.
  if (mode == 2 && stage == 1) key += "|" + std::to_string(leagueMatchIndex);
  return key + "|" + ResultName(result);
}

int BaseEarnings(const std::string& key, const EarningsMultipliers& m, int rewardMultiplier) {
  auto it = CoinSystem::BaseValues.find(key);
  if (it == CoinSystem::BaseValues.end()) return 0;
  // The fraction is cut once, after all the factors. A base of 3 at difficulty 1.2, overs 1 and
  // reward 2 gives 7.2 and pays 7.
  return static_cast<int>(m.difficulty * static_cast<float>(it->second) * m.overs *
                          static_cast<float>(rewardMultiplier));
}

float ResultXP(MatchResult result, float difficultyMultiplier, int overs) {
  return result == MatchResult::Win ? difficultyMultiplier * static_cast<float>(overs) * 100.0f
                                    : 0.0f;
}

int TournamentResultCoins(const std::string& prefix, int stage, bool won,
                          const std::string& difficultyMode, int overs, int rewardMultiplier) {
  // Also guards the kStageCodes index below.
  if (stage < 0 || stage > 3) return 0;
  std::string key = prefix + kStageCodes[stage] + (won ? "Won" : "Lost");
  // The table keys end in "Easy" whatever the difficulty; the harder modes are reached by this
  // factor instead.
  float d = difficultyMode == "medium" ? 1.2f : difficultyMode == "hard" ? 1.6f : 1.0f;
  if (prefix == "WC") {
    key += std::to_string(overs) + "OverMatchEasy";
    // Cut before the reward multiplier, unlike BaseEarnings: an entry of 3 at medium gives 3.6,
    // cut to 3, then doubled to 6.
    return static_cast<int>(d * static_cast<float>(Lookup(CoinsTable::CoinsEarned, key))) *
           rewardMultiplier;
  }
  key += "20OverMatchEasy";
  // Prefixes other than "WC" have only a 20-over entry, and any other length pays half of it.
  float o = overs == 20 ? 1.0f : 0.5f;
  return static_cast<int>(o * d * static_cast<float>(Lookup(CoinsTable::CoinsEarned, key))) *
         rewardMultiplier;
}

// Taken by value because the named accessors are non-const. Two fours, one six and 5 overs give 96
// + 72 + 60 = 228.
int MultiplayerArcadeXP(MatchCounters counters) {
  return counters.fours() * 48 + counters.sixes() * 72 + counters.fifties() * 120 +
         counters.centuries() * 240 + counters.oversPlayed() * 12;
}

}  // namespace crease
