#pragma once
// The result of a match between two computer teams, decided from the teams' strengths
// (teamId: lower is stronger) without playing it. Always a 20-over match.
#include "engine/random.h"
#include "game/core/records.h"

namespace crease {

inline constexpr int kSimulatedOvers = 20;

struct SimulatedMatch {
  int runs1 = 0;
  double overs1 = 0;  // team1 batted first
  int runs2 = 0;
  double overs2 = 0;
};

// First innings run rate for d = batting teamId - bowling teamId. A batting team at index
// 10 or more of the team list (the associate sides) bats slower whatever d is.
float FirstInningsRate(int d, int battingTeamIndex, engine::Random& random);
// Runs from a rate over whole overs, to the nearest run (halves to even).
int RunsFromRate(float rate, int overs);
// The chasing side's change of the required rate, chosen by d = chasing teamId - defending
// teamId and the ids of the two sides.
float ChaseAdjustment(int d, int defendingId, int chasingId, engine::Random& random);

// autoGenetrate: team1 bats first against team2.
SimulatedMatch SimulateMatch(const TeamInfo& team1, int index1, const TeamInfo& team2,
                             int index2, engine::Random& random);

}  // namespace crease
