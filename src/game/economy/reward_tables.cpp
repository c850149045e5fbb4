/*
 * Fills the static maps that give a finished match its XP, coins, base earnings and result texts.
 * Each function builds one map from literals, and the maps start out empty, so a map has to be
 * filled before it is read. Keys are plain joined strings, so a reader must join the same parts in
 * the same order and spelling. Filling again replaces the old content, which matters for the
 * result texts because they depend on an argument.
 */
#include "game/economy/reward_tables.h"

namespace crease {

void XPTable::InitXpValues() {
  struct Row {
    const char* event;
    int easy, medium, hard;
  };
  // Medium is 1.2 times easy and hard 1.6 times easy, as in 40, 48, 64. DotBall is the exception
  // and stays at 20. The event names must match kPerformanceEvents letter for letter.
  static constexpr Row kRows[] = {
      {"FoursHit", 40, 48, 64},     {"SixHit", 60, 72, 96},      {"MaidenOver", 120, 144, 192},
      {"DotBall", 20, 20, 20},      {"Bowled", 60, 72, 96},      {"Caught", 40, 48, 64},
      {"WicketOthers", 30, 36, 48}, {"Fifty", 100, 120, 160},    {"Century", 200, 240, 320},
      {"PerOverPlayed", 10, 12, 16}};
  XPEarned.clear();
  for (const Row& row : kRows) {
    // The difficulty follows the event name without a separator, so "SixHit" and "medium" make
    // "SixHitmedium" with 72. Ten rows give 30 entries.
    std::string event = row.event;
    XPEarned[event + "easy"] = row.easy;
    XPEarned[event + "medium"] = row.medium;
    XPEarned[event + "hard"] = row.hard;
  }
}

void CoinsTable::InitCoinValues() {
  // This assignment replaces the whole map, so it has to come before the loops that add the
  // tournament entries. PerOverPlayed has an XP row but no coin entry here.
  CoinsEarned = {{"FoursHitCoins", 4},    {"SixHitCoins", 6},   {"MaidenOverCoins", 12},
                 {"DotBallCoins", 2},     {"BowledCoins", 6},   {"CaughtCoins", 4},
                 {"WicketOthersCoins", 3}, {"FiftyCoins", 10},  {"CenturyCoins", 20}};
  // World Cup: won and lost for 50, 30 and 20 overs.
  struct WorldCupRow {
    const char* stage;
    int won50, lost50, won30, lost30, won20, lost20;
  };
  // Amounts scale with the overs: 30 overs pay 60% and 20 overs 40% of the 50-over amount, as in
  // 3000, 1800, 1200. There is no "QU" row, so stage 0 has no World Cup key.
  static constexpr WorldCupRow kWorldCup[] = {{"QF", 3000, 2000, 1800, 1200, 1200, 800},
                                              {"SF", 5000, 4000, 3000, 2400, 2000, 1600},
                                              {"F", 15000, 10000, 9000, 6000, 6000, 4000}};
  for (const WorldCupRow& row : kWorldCup) {
    // "WC", the stage and the rest join to keys such as "WCSFLost30OverMatchEasy" with 2400. The
    // keys of both tournament loops end in "Easy"; no other difficulty is stored.
    std::string stage = std::string("WC") + row.stage;
    CoinsEarned[stage + "Won50OverMatchEasy"] = row.won50;
    CoinsEarned[stage + "Lost50OverMatchEasy"] = row.lost50;
    CoinsEarned[stage + "Won30OverMatchEasy"] = row.won30;
    CoinsEarned[stage + "Lost30OverMatchEasy"] = row.lost30;
    CoinsEarned[stage + "Won20OverMatchEasy"] = row.won20;
    CoinsEarned[stage + "Lost20OverMatchEasy"] = row.lost20;
  }
  struct CupRow {
    const char* stage;
    int knockoutWon, knockoutLost, leagueWon, leagueLost;
  };
  // One row serves two tournaments, both with 20-over keys only: the knockout columns go under
  // "T20", the league columns under "Zenith". The final's row gives "T20FWon20OverMatchEasy" 10000
  // and "ZenithFWon20OverMatchEasy" 12500. A lost "QU" match is stored as 0 rather than left out.
  static constexpr CupRow kCups[] = {{"QU", 1000, 0, 5000, 0},
                                     {"QF", 3000, 2000, 2000, 1500},
                                     {"SF", 5000, 4000, 3000, 2500},
                                     {"F", 10000, 5000, 12500, 7500}};
  for (const CupRow& row : kCups) {
    CoinsEarned[std::string("T20") + row.stage + "Won20OverMatchEasy"] = row.knockoutWon;
    CoinsEarned[std::string("T20") + row.stage + "Lost20OverMatchEasy"] = row.knockoutLost;
    CoinsEarned[std::string("Zenith") + row.stage + "Won20OverMatchEasy"] = row.leagueWon;
    CoinsEarned[std::string("Zenith") + row.stage + "Lost20OverMatchEasy"] = row.leagueLost;
  }
}

void CoinSystem::GetBaseEarnings() {
  // The parts are mode, stage and result, but mode 2 stage 1 has one more number before the
  // result: "2|1|0|Win" is 1950 and "2|1|1|Win" 975. Ties are listed only for mode 0 and for stage
  // 0 of the other modes, with the same amount as a win.
  BaseValues = {
      {"0|Win", 50},       {"0|Tie", 50},       {"0|Loss", 0},
      {"1|0|Win", 1000},   {"1|0|Tie", 1000},   {"1|0|Loss", 0},     {"1|1|Win", 1050},
      {"1|1|Loss", 500},   {"1|2|Win", 1550},   {"1|2|Loss", 500},   {"1|3|Win", 2050},
      {"1|3|Loss", 500},   {"2|0|Win", 1000},   {"2|0|Tie", 1000},   {"2|0|Loss", 0},
      {"2|1|0|Win", 1950}, {"2|1|0|Loss", 0},   {"2|1|1|Win", 975},  {"2|1|1|Loss", 500},
      {"2|2|Win", 975},    {"2|2|Loss", 500},   {"2|3|Win", 2450},   {"2|3|Loss", 500},
      {"3|0|Win", 2000},   {"3|0|Tie", 2000},   {"3|0|Loss", 0},     {"3|1|Win", 2700},
      {"3|1|Loss", 1000},  {"3|2|Win", 3700},   {"3|2|Loss", 1000},  {"3|3|Win", 4700},
      {"3|3|Loss", 1000}};
}

void GameOverDetails::InitDescriptionValues(int leagueMatchIndex) {
  const std::string knockedOut = "Tough luck! You have been knocked out of the tournament";
  const std::string outOfIt = "Tough luck! You are out of the tournament";
  // Only the "21" entry depends on this, and every index other than 0 selects the eliminator. The
  // map keeps the texts of the last call, so call again when the index changes.
  bool firstQualifier = leagueMatchIndex == 0;
  Descriptions = {
      {"00", {"THE MATCH", "", ""}},
      {"10",
       {"THE GROUP KNOCKOUT STAGE",
        "You have qualified for the quarter finals of T20 World Cup tournament!", knockedOut}},
      {"11",
       {"THE QUARTER FINALS",
        "You have qualified for the semi finals of T20 World Cup tournament!", knockedOut}},
      {"12",
       {"THE SEMI FINALS", "You have qualified for the finals of T20 World Cup tournament!",
        knockedOut}},
      {"13",
       {"THE FINALS", "You are the T20 World Cup CHAMPION!",
        "You are the T20 WORLD CUP CHAMPIONSHIP runner up!"}},
      {"20", {"THE LEAGUE MATCH", "", ""}},
      {"21", firstQualifier
                 ? ResultText{"QUALIFIER 1",
                              "You have qualified for the finals of Zenith tournament!",
                              "You still have another chance in the Eliminator"}
                 : ResultText{"THE ELIMINATOR",
                              "You have qualified for Qualifier 2 of Zenith tournament!",
                              outOfIt}},
      {"22",
       {"QUALIFIER 2", "You have qualified for the finals of Zenith tournament!",
        "Tough luck! You finished 3rd in the Zenith tournament"}},
      {"23", {"THE FINALS", "You are the Zenith CHAMPION!", "You are Zenith runner up!"}},
      {"30", {"THE GROUP MATCH", "", ""}},
      {"31",
       {"THE QUARTER FINALS", "You have qualified for the semi finals of World Cup tournament!",
        outOfIt}},
      {"32",
       {"THE SEMI FINALS", "You have qualified for the finals of World Cup tournament!",
        outOfIt}},
      {"33",
       {"THE FINALS", "You are the WORLD CUP CHAMPION!",
        "You are the WORLD CUP CHAMPIONSHIP runner up!"}},
  };
}

}  // namespace crease
