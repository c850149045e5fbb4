/*
 * Turns ball-by-ball records of matches into one table of averages and percentages, then into
 * labelled figures for printing. Tally adds up raw counts over all the matches first and divides
 * only after the last one. Several table fields hold running sums until then, so they mean "per
 * innings" only once Tally returns. Figures expects such a finished table, since it looks up
 * dismissal kinds that Tally has put there.
 */
#include "game/sim/match_tally.h"

#include <algorithm>
#include <cmath>

namespace crease {

namespace {

// The powerplay is the first 30 % of the overs, the death the last 25 % (6 and 5 of 20).
int PhaseOf(int over, int overs) {
  // Overs count from 0 and both bounds are rounded: 10 overs give powerplay 3 and death 10 - 3 =
  // 7, so overs 0-2, 3-6 and 7-9.
  const int powerplay = static_cast<int>(std::lround(0.3 * overs));
  const int death = overs - static_cast<int>(std::lround(0.25 * overs));
  return over < powerplay ? 0 : over < death ? 1 : 2;
}

double Share(double part, double whole) { return whole > 0 ? 100.0 * part / whole : 0; }

}  // namespace

TallyTable Tally(const std::vector<TalliedMatch>& matches) {
  TallyTable t;
  std::vector<double> firsts;
  double legal = 0, dots = 0, singles = 0, twos = 0, threes = 0, wicketsTotal = 0, allOuts = 0;
  double phaseRuns[2][3] = {}, phaseBalls[2][3] = {};
  double decided = 0, secondWins = 0;
  std::map<std::string, double> kinds;
  for (const TalliedMatch& m : matches) {
    ++t.matches;
    // Stops at two innings because the phase arrays have room for just two.
    for (size_t i = 0; i < m.innings.size() && i < 2; ++i) {
      ++t.innings;
      int runs = 0, wickets = 0;
      std::map<std::string, int> batsmen;
      for (const SimDelivery& d : m.innings[i]) {
        runs += d.Total();
        batsmen[d.batsman] += d.runs;
        if (d.boundary == 4) t.fours += 1;
        if (d.boundary == 6) t.sixes += 1;
        if (d.allRun && d.runs == 4) t.allRunFours += 1;
        // Wides and no-balls count deliveries, whatever runs they brought; byes and leg byes add
        // up runs.
        t.wides += d.wides > 0;
        t.noBalls += d.noballs > 0;
        t.byesAndLegByes += d.byes + d.legbyes;
        if (d.Legal()) {
          legal += 1;
          dots += d.Total() == 0;
          if (d.boundary == 0) {
            singles += d.runs == 1;
            twos += d.runs == 2;
            threes += d.runs == 3;
          }
          const int phase = PhaseOf(d.over, m.overs);
          phaseBalls[i][phase] += 1;
        }
        // Runs off a delivery that isn't legal still count towards the phase, though it adds no
        // ball, so extras raise the rate.
        phaseRuns[i][PhaseOf(d.over, m.overs)] += d.Total();
        // Stands outside the legal-ball test, so a wicket off an illegal delivery counts too.
        if (!d.wicket.empty()) {
          ++wickets;
          kinds[d.wicket] += 1;
        }
      }
      if (i == 0) firsts.push_back(runs);
      wicketsTotal += wickets;
      allOuts += wickets >= 10;
      int top = 0;
      for (const auto& [name, r] : batsmen) {
        top = std::max(top, r);
        // Any score from 50 up counts once, so a 120 is also one fifty.
        t.fifties += r >= 50;
      }
      t.topScore += top;
    }
    // Matches without a winner stay out of the divisor as well as the wins.
    if (!m.winner.empty() && m.battingTeams.size() >= 2) {
      decided += 1;
      secondWins += m.winner == m.battingTeams[1];
    }
  }
  // At least 1, so an empty set yields zeros instead of a division by zero.
  const double innings = std::max(1, t.innings);
  if (!firsts.empty()) {
    double sum = 0, squares = 0;
    for (double r : firsts) sum += r;
    t.firstInningsMean = sum / firsts.size();
    for (double r : firsts) squares += (r - t.firstInningsMean) * (r - t.firstInningsMean);
    // Sample deviation (n - 1): totals of 150 and 170 give sqrt(200 / 1), about 14.1. A single
    // total has no spread and gives 0.
    t.firstInningsSd = firsts.size() > 1 ? std::sqrt(squares / (firsts.size() - 1)) : 0;
  }
  t.wickets = wicketsTotal / innings;
  t.allOutShare = Share(allOuts, innings);
  t.fours /= innings;
  t.sixes /= innings;
  t.dotShare = Share(dots, legal);
  t.singleShare = Share(singles, legal);
  t.twoShare = Share(twos, legal);
  t.threeShare = Share(threes, legal);
  t.allRunFours /= innings;
  t.wides /= innings;
  t.noBalls /= innings;
  t.byesAndLegByes /= innings;
  // Writes all six keys, with 0 for a kind that never occurred. Other kinds still count in the
  // divisor, so the shares may sum to less than 100.
  for (const char* k : {"bowled", "lbw", "caught", "caught behind", "run out", "stumped"})
    t.dismissalShare[k] = Share(kinds[k], wicketsTotal);
  for (int i = 0; i < 2; ++i)
    for (int p = 0; p < 3; ++p) t.phaseRate[i][p] = phaseBalls[i][p] > 0 ? 6.0 * phaseRuns[i][p] / phaseBalls[i][p] : 0;
  t.battingSecondWins = Share(secondWins, decided);
  t.topScore /= innings;
  t.fifties /= innings;
  return t;
}

std::vector<std::pair<std::string, double>> Figures(const TallyTable& t) {
  std::vector<std::pair<std::string, double>> f = {
      {"1st-innings runs, mean", t.firstInningsMean},
      {"1st-innings runs, sd", t.firstInningsSd},
      {"wickets per innings", t.wickets},
      {"all out, % of innings", t.allOutShare},
      {"fours per innings", t.fours},
      {"sixes per innings", t.sixes},
      {"dot balls, % of legal balls", t.dotShare},
      {"singles, % of legal balls", t.singleShare},
      {"twos, % of legal balls", t.twoShare},
      {"threes, % of legal balls", t.threeShare},
      {"all-run fours per innings", t.allRunFours},
      {"wides per innings", t.wides},
      {"no-balls per innings", t.noBalls},
      {"byes + leg byes (runs) per innings", t.byesAndLegByes},
  };
  // These names must match the keys Tally writes, as at() throws on a missing one.
  for (const char* k : {"bowled", "lbw", "caught", "caught behind", "run out", "stumped"})
    f.emplace_back(std::string(k) + ", % of wickets", t.dismissalShare.at(k));
  const char* phases[] = {"powerplay", "middle overs", "death overs"};
  for (int i = 0; i < 2; ++i)
    for (int p = 0; p < 3; ++p)
      f.emplace_back(std::string(i == 0 ? "1st" : "2nd") + " innings run rate, " + phases[p], t.phaseRate[i][p]);
  f.emplace_back("side batting second wins, %", t.battingSecondWins);
  f.emplace_back("top score per innings", t.topScore);
  f.emplace_back("50s per innings", t.fifties);
  return f;
}

}  // namespace crease
