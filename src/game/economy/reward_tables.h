#pragma once
// The reward tables of a finished match: performance XP and coins per event, tournament
// result coins, base earnings by mode, stage and result, and the result texts.
#include <array>
#include <map>
#include <string>

namespace crease {

// Performance XP per event, keyed by event name + difficulty ("FoursHitmedium").
struct XPTable {
  static inline std::map<std::string, int> XPEarned;
  static void InitXpValues();
};

// Performance coins ("FoursHitCoins") and tournament result coins ("WCQFWon50OverMatchEasy").
struct CoinsTable {
  static inline std::map<std::string, int> CoinsEarned;
  static void InitCoinValues();
};

// Base earnings of a result, keyed "0|Win", "1|2|Loss", "2|1|0|Win" ...
struct CoinSystem {
  static inline std::map<std::string, int> BaseValues;
  static void GetBaseEarnings();
};

// The performance events in the order the counters are kept.
inline constexpr std::array<const char*, 10> kPerformanceEvents = {
    "FoursHit", "SixHit", "MaidenOver", "DotBall", "Bowled",
    "Caught",   "WicketOthers", "Fifty", "Century", "PerOverPlayed"};

// Stage codes of the tournament result coins for stages 0–3.
inline constexpr std::array<const char*, 4> kStageCodes = {"QU", "QF", "SF", "F"};

// Result texts keyed by mode number + stage ("00", "13", "21" ...).
struct ResultText {
  std::string status;
  std::string won;
  std::string lost;
};
struct GameOverDetails {
  static inline std::map<std::string, ResultText> Descriptions;
  // The texts of "21" depend on which play-off match is being played (league match index 0:
  // the first qualifier, else the eliminator).
  static void InitDescriptionValues(int leagueMatchIndex);
};

}  // namespace crease
