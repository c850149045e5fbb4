#pragma once
// The figures a cricket analyst reads a set of matches by, counted from their deliveries:
// totals and their spread, wickets and all-outs, boundaries, dots, singles to threes, extras,
// the kinds of dismissal, the scoring rate in each phase of both innings, the side batting
// second's wins, top scores and fifties. The game's matches and real ones are counted alike.
#include <map>
#include <string>
#include <vector>

#include "game/sim/sim_delivery.h"

namespace crease {

// One match as its deliveries: innings[0] is the first innings. `overs` is its length.
struct TalliedMatch {
  int overs = 20;
  std::vector<std::string> battingTeams;          // the side of each innings
  std::vector<std::vector<SimDelivery>> innings;  // in order
  std::string winner;                             // a team of battingTeams; empty: tie or no result
};

struct TallyTable {
  int matches = 0, innings = 0;
  double firstInningsMean = 0, firstInningsSd = 0;
  double wickets = 0, allOutShare = 0;
  double fours = 0, sixes = 0;
  double dotShare = 0, singleShare = 0, twoShare = 0, threeShare = 0;  // of legal balls
  double allRunFours = 0;
  double wides = 0, noBalls = 0;  // deliveries per innings
  double byesAndLegByes = 0;      // runs per innings
  std::map<std::string, double> dismissalShare;  // "bowled", "lbw", "caught", "caught behind", "run out", "stumped"
  double phaseRate[2][3] = {};    // runs per over in the powerplay, middle and death overs, per innings
  double battingSecondWins = 0;   // share of the matches with a winner
  double topScore = 0, fifties = 0;  // per innings
};

TallyTable Tally(const std::vector<TalliedMatch>& matches);

// The table's figures by name in print order, for the text and JSON printouts.
std::vector<std::pair<std::string, double>> Figures(const TallyTable& t);

}  // namespace crease
