#pragma once
// The ball endings whose report waits for the ball's replay, and the reports made for them
// when the replay ends or is skipped: an overstep's no-ball under its ending's name, and a
// run-out turned down (its runs).
#include <string>

#include "game/ground/delivery/replay_hook.h"
#include "game/ground/fielding/fielding_reports.h"

namespace crease {

// How a fielding side's ending waits for the replay (`keeperEnd`: the keeper gathered the
// return or judged the appeal, else the bowler's-end fielder). `runs` is the ball's runs.
BallDeferral DeferralFor(FieldingEnding ending, bool keeperEnd, int runs);

struct HeldReport {
  bool reports = false;  // false: the status reports nothing
  BallReport report;
  int noBallsAdded = 0;  // to the batting side's currentMatchNoball first
};

// The report of a no-ball ending once its replay ends or is skipped. S the striker, B the
// bowler; `runs` is runsScoredInLineNoBall or, for a turned-down appeal at the keeper's end,
// currentBallNoOfRuns.
HeldReport NoBallReportAfterReplay(const std::string& noBallRunUpdateStatus, int S, int B, int runs);

}  // namespace crease
