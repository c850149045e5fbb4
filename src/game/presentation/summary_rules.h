#pragma once
// The match summary's rules: the result in words, the score lines, the three best batsmen
// and bowlers of each side and the player of the match.
#include <array>
#include <string>

#include "game/core/records.h"

namespace crease {

struct ResultDecision {
  std::string line;   // "You won the match by 7 wickets", "Match Tied", ...
  int gameWonBy = 1;  // 0 when the player's side won, 1 when it lost or tied
  bool MatchTie = false;
};

// `meFirstBatting` 1 when the player's side batted first; `totalWickets` ends an innings.
ResultDecision DecideResult(const TeamInfo& my, const TeamInfo& opp, int meFirstBatting,
                         int totalWickets);

// "145/6 in 19.4 Overs".
std::string ScoreLine(const TeamInfo& team);

// runs × 0.2 + wickets × 3, truncated; 0 for an index outside the squad.
int PlayerPoints(const TeamInfo& team, int player);
// "AllRounder", "Batsman", "Bowler" or empty.
std::string PlayerRole(const TeamInfo& team, int player);
// Between a candidate and the current best of equal points: true when the candidate wins.
bool CandidateWinsTie(const TeamInfo& team, int candidate, int best);
// The side's best player by points, -1 when nobody scored a point.
int BestPlayer(const TeamInfo& team);

struct ManOfTheMatch {
  bool fromMyTeam = true;
  int player = -1;   // index in that team's PlayerList; -1 when nobody qualifies
  std::string text;  // "Man of the Match: NAME (TEAM)", empty when nobody qualifies
};
// "Man of the Match: NAME (TEAM)".
std::string ManOfTheMatchText(const std::string& playerName, const std::string& teamName);
ManOfTheMatch ChooseManOfTheMatch(const TeamInfo& my, const TeamInfo& opp,
                                  const ResultDecision& result);

using TopThree = std::array<int, 3>;  // player indices, -1 for an empty slot
TopThree TopThreeBatsmen(const TeamInfo& team);
TopThree TopThreeBowlers(const TeamInfo& team);

// The summary's card cells of one player; "-" for an empty slot (index -1).
struct SummaryBattingCell {
  std::string name;
  std::string runs;  // "45*" when not out
  std::string balls;
};
struct SummaryBowlingCell {
  std::string name;
  std::string overs;  // "3.5"
  std::string runs;
  std::string wickets;
};
SummaryBattingCell MakeSummaryBattingCell(const TeamInfo& team, int player);
SummaryBowlingCell MakeSummaryBowlingCell(const TeamInfo& team, int player);

// The whole summary as plain text: result, score lines, top threes, player of the match.
std::string SummaryText(const TeamInfo& my, const TeamInfo& opp, int meFirstBatting,
                        int totalWickets);

}  // namespace crease
