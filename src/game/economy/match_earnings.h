#pragma once
// What a finished match pays: performance XP and coins from the match counters, the base
// earnings of the result, the result XP of a win, the coins of a tournament result, and the
// words the game-over screens show for a result. Pure arithmetic and look-ups over the reward
// tables; the earnings screen pays the amounts.
#include <array>
#include <string>

#include "engine/store/key_value_store.h"

namespace crease {

// The player's counters of one match, in the order of kPerformanceEvents.
struct MatchCounters {
  std::array<int, 10> values{};  // fours, sixes, maidens, dots, bowled, caught, other
                                 // wickets, fifties, centuries, overs played
  int& fours() { return values[0]; }
  int& sixes() { return values[1]; }
  int& fifties() { return values[7]; }
  int& centuries() { return values[8]; }
  int& oversPlayed() { return values[9]; }
};
// The store keys of the counters of a mode ("0CounterFour", ...), in the same order.
std::array<std::string, 10> MatchCounterKeys(int mode);
MatchCounters ReadMatchCounters(const engine::KeyValueStore& store, int mode);

enum class MatchResult { Win, Loss, Tie };
const char* ResultName(MatchResult result);  // "Win", "Loss", "Tie"
MatchResult ResultOf(int myScore, int opponentScore);

// What the game-over screens say of a result at a mode's stage: the headline ("YOU WON",
// "YOU LOST", "MATCH TIED"), the stage's status line and what the result means. The league's
// play-off texts depend on its match index.
struct GameOverWords {
  std::string headline;
  std::string status;
  std::string text;
};
GameOverWords GameOverWordsOf(int mode, int stage, int leagueMatchIndex, MatchResult result);

// Multipliers keep their previous value when the difficulty or the overs choice has no entry.
struct EarningsMultipliers {
  float difficulty = 0.0f;
  float overs = 0.0f;
  // Recomputes both from the difficulty text and the mode's overs choice.
  void Update(const std::string& difficultyMode, int mode, int oversSelectedIndex);
};
// 2 in quick play with double rewards running, else 1.
int RewardMultiplier(int mode, bool doubleRewards);

struct PerformanceRewards {
  int xp = 0;
  int coins = 0;
};
// Needs XPTable and CoinsTable initialised. Missing entries pay nothing.
PerformanceRewards ComputePerformance(const MatchCounters& counters,
                                      const std::string& difficultyMode, int rewardMultiplier);

// "0|Win", "1|2|Loss", "2|1|0|Win": mode, then the stage outside quick play, then in the
// league's play-off stage 1 the league match index, then the result.
std::string BaseEarningsKey(int mode, int stage, int leagueMatchIndex, MatchResult result);
// truncate(difficulty × base value × overs × reward); 0 for a key that is not in the table.
int BaseEarnings(const std::string& key, const EarningsMultipliers& m, int rewardMultiplier);
// difficulty × overs × 100 for a win, else 0.
float ResultXP(MatchResult result, float difficultyMultiplier, int overs);

// The tournament result coins of a stage: prefix "WC", "T20" or "Zenith". 0 for a stage out
// of 0–3 or a missing entry.
int TournamentResultCoins(const std::string& prefix, int stage, bool won,
                          const std::string& difficultyMode, int overs, int rewardMultiplier);

// Arcade XP of a multiplayer match.
int MultiplayerArcadeXP(MatchCounters counters);

}  // namespace crease
