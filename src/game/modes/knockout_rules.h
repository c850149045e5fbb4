#pragma once
// The rules every knock-out ladder shares: the rank-based result of a fixture between two
// computer teams, how a winner enters the next stage's list, the tie-break of the player's
// tied match, and the draw of a new knockout tournament.
#include <string>
#include <vector>

#include "engine/random.h"
#include "game/core/records.h"

namespace crease {

enum class LadderKind { WorldCup, League, Knockout };

// What is added to the rank gap before the upset test: the bigger it is, the rarer upsets.
int StageBonus(LadderKind kind, int stage, int rankGap);
// AutoGenerate: the better-ranked team wins unless x (1..35) is a multiple of
// diff = gap + bonus and diff < 4. Equal (or unreadable) ranks give -1.
int KnockoutWinner(LadderKind kind, int stage, int team1, int rank1, int team2, int rank2,
                   int x);
int AutoGenerate(LadderKind kind, int stage, const std::vector<TeamInfo>& teams, int team1,
                 int team2, engine::Random& random);
// A team's rank as a number; a rank that is not a number counts as 0.
int RankOf(const TeamInfo& team);

// Puts a winner into a stage list: it completes a fixture waiting for its second team, or
// starts a new one ("a-b|c" + d gives "a-b|c-d"; "a-b" + c gives "a-b|c").
void AdvanceIntoList(std::string& list, int team);
// The fixtures of a stage list; an entry still waiting for its second team has team2 -1.
struct LadderFixture {
  int team1 = -1, team2 = -1;
  bool complete() const { return team1 >= 0 && team2 >= 0; }
};
std::vector<LadderFixture> ParseStageList(const std::string& list);

// calculateNRR: the winner of the player's tied knock-out match. Balls are the balls faced,
// or the whole quota when all ten wickets fell; rates are runs per ball in whole numbers.
struct InningsTotals {
  int runs = 0, balls = 0, wickets = 0;
};
int calculateNRR(int myTeam, const InningsTotals& mine, int oppTeam, const InningsTotals& opp,
                 int quotaOvers);

// The stage-0 list of a new knockout tournament: two groups, each four teams drawn from the
// top ranks 1-8 then four from ranks 9-16, i-th top team against the (7-i)-th drawn team,
// "t1-t2-G" joined by '|'. A rank no team has gives -1.
std::string DrawKnockoutGroups(const std::vector<TeamInfo>& teams, engine::Random& random,
                               int poolSize = 8);

}  // namespace crease
