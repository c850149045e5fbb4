/*
 * Makes up a scorecard for two computer teams from their teamId difference. The first innings rate
 * becomes runs, those runs set the required rate, and a random adjustment to that rate gives the
 * chase. The draws share one random stream, so adding, removing or reordering one changes the
 * results that follow for the same seed.
 */
#include "game/modes/match_simulation.h"

#include <cmath>

namespace crease {

namespace {
// base: an integer in [lo, hi); frac: a float in [a, b).
struct RateRow {
  int lo, hi;
  float a, b;
  bool add;
};

RateRow FirstInningsRow(int d) {
  // A d of -12 gives a rate between 6.8 and 7.0, or 136 to 140 runs in 20 overs.
  if (d <= -10) return {6, 7, 0.8f, 1.0f, true};
  if (d <= -6) return {5, 6, 0.5f, 1.0f, true};
  if (d <= 0) return {5, 6, 0.3f, 0.8f, true};
  if (d <= 2) return {5, 6, 0.3f, 0.8f, false};
  if (d <= 4) return {5, 7, 0.3f, 0.8f, false};
  if (d <= 8) return {4, 6, 0.5f, 1.0f, false};
  return {4, 5, 0.8f, 1.0f, false};
}
}  // namespace

float FirstInningsRate(int d, int battingTeamIndex, engine::Random& random) {
  RateRow row = FirstInningsRow(d);
  if (battingTeamIndex >= 10) {
    row = d <= 3 ? RateRow{3, 4, 0.3f, 0.6f, true} : RateRow{3, 3, 0.1f, 0.3f, true};
  }
  // The row {3, 3} has no range to draw from, so its base is taken directly and uses no draw.
  const int base = row.hi > row.lo ? random.Range(row.lo, row.hi) : row.lo;
  const float frac = random.Range(row.a, row.b);
  return row.add ? base + frac : base - frac;
}

int RunsFromRate(float rate, int overs) {
  return static_cast<int>(std::nearbyint(static_cast<double>(rate) * overs));
}

float ChaseAdjustment(int d, int defendingId, int chasingId, engine::Random& random) {
  if (d <= 4) {
    if (defendingId <= 2) return random.Range(-0.3f, 0.8f);
    if (defendingId <= 6) return random.Range(-0.5f, 1.2f);
    return random.Range(-1.0f, 0.3f);
  }
  if (chasingId <= 2) return random.Range(-0.2f, 0.5f);
  if (chasingId <= 6) return random.Range(-0.3f, 0.25f);
  return random.Range(-0.2f, 0.3f);
}

SimulatedMatch SimulateMatch(const TeamInfo& team1, int index1, const TeamInfo& team2,
                             int /*index2*/, engine::Random& random) {
  SimulatedMatch m;
  const int d1 = team1.teamId - team2.teamId;
  m.runs1 = RunsFromRate(FirstInningsRate(d1, index1, random), kSimulatedOvers);
  m.overs1 = kSimulatedOvers;

  const int target = m.runs1;
  const float required = static_cast<float>(target) / kSimulatedOvers;
  const int d2 = team2.teamId - team1.teamId;
  const float x = ChaseAdjustment(d2, team1.teamId, team2.teamId, random);
  // Each 0.1 of adjustment is worth about 2 runs over 20 overs.
  m.runs2 = RunsFromRate(required + x, kSimulatedOvers);
  // A side that falls short uses all 120 balls. One that reaches the target, a tie included, takes
  // 96 to 120, so 99 balls are stored as 16.5 overs, a true fraction.
  const int balls = m.runs2 < target ? kSimulatedOvers * 6 : random.RangeInclusive(96, 120);
  m.overs2 = balls / 6.0;
  return m;
}

}  // namespace crease
