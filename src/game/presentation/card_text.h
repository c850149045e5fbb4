#pragma once
// The texts of the batting and bowling cards, computed from the team and player records so
// that the card screens, the match summary and the command line show the same figures.
#include <functional>
#include <string>
#include <vector>

#include "game/core/records.h"

namespace crease {

// Integer part of runs ÷ balls × 100, in decimal; "0" when no ball was faced.
std::string GetStrikeRate(int runs, int balls);

// Runs conceded per six balls in hundredths, rounded half to even from the exact quotient
// (so 25 off 18 is 833 and 1 off 16 is 38); 0 when no ball was bowled.
int EconomyHundredths(int runsGiven, int ballsBowled);
// The economy as the card writes it: "8.33", "8.5", "6"; "0.0" when no ball was bowled.
std::string GetEconRate(int runsGiven, int ballsBowled);

// The bowler's kind label from his kind code and bowling hand ("L" left, anything else
// right): "RIGHT ARM FAST", "LEFT OFF SPIN", ...; empty for an unknown code.
std::string GetBowlerType(const std::string& code, const std::string& hand);

struct BattingLine {
  int player = -1;     // index in the team's PlayerList
  std::string name;    // short name, upper case
  std::string status;  // upper case; empty when he has not batted
  int runs = 0;
  int balls = 0;
  int fours = 0;
  int sixes = 0;
  std::string strikeRate;
  bool atCrease = false;  // status "not out"
};

struct BowlingLine {
  int player = -1;
  std::string name;
  std::string kind;
  std::string overs;  // "3.5"; "0" for a bowler who has bowled nothing
  int maidens = 0;
  int runs = 0;
  int wickets = 0;
  std::string economy;
};

struct CardTotals {
  std::string score;   // "145/6"
  std::string extras;  // "EXTRAS 9"
  std::string overs;   // "OVERS 19.4"
};

BattingLine MakeBattingLine(const TeamInfo& team, int player);
// One line per player of the side, in squad order.
std::vector<BattingLine> BattingCardLines(const TeamInfo& team);
BowlingLine MakeBowlingLine(const TeamInfo& team, int player);
// One line per listed bowler (indices into the team's PlayerList), in list order; indices
// outside the squad are skipped.
std::vector<BowlingLine> BowlingCardLines(const TeamInfo& team, const std::vector<int>& bowlers);
CardTotals MakeCardTotals(const TeamInfo& team);

// The players who appear on a bowling card: those with a bowling style, in squad order.
std::vector<int> PlayersWhoBowl(const TeamInfo& team);

// The wickets in the order they fell (by the score at the fall, squad order among equal
// scores), numbered from 1.
struct FallOfWicket {
  int wicket = 0;
  int runs = 0;    // the team's score when he was out
  int player = -1; // index in the team's PlayerList
};
std::vector<FallOfWicket> FallOfWicketsOrder(const TeamInfo& team);
// Fall of wickets: "score-wicket (NAME)" for every dismissed batsman, in that order. The name
// is the short name in upper case unless `nameOf` gives another for the player index.
std::vector<std::string> FallOfWickets(const TeamInfo& team,
                                       const std::function<std::string(int player)>& nameOf = {});

// The two cards as plain text, one line per row, for tools that print a match.
std::string BattingCardText(const TeamInfo& team);
std::string BowlingCardText(const TeamInfo& team, const std::vector<int>& bowlers);

}  // namespace crease
