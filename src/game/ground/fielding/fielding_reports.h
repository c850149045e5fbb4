#pragma once
// The ball reports the fielding side makes: one per ball, the arguments of the match model's
// UpdateCurrentBall (the ground's BallReport), plus the counters raised just before it and
// the free-hit clean-ups.
#include <string>

#include "game/ground/delivery/ball_report.h"

namespace crease {

// Every way the fielding side ends a ball.
enum class FieldingEnding {
  Catch,                      // a fielder's catch, out
  CatchOnFreeHit,             // taken, but protected by the free hit
  Bowled,
  BowledOnLineFreeHit,
  BowledOnOverstep,           // reported after its replay
  CleanTake,                  // the keeper takes a dot ball
  CleanTakeOnFreeHit,
  CleanTakeOnLineFreeHit,
  CleanTakeOnOverstep,
  Wide,
  CaughtBehind,
  CaughtBehindOnFreeHit,
  Stumped,
  StumpedOffWide,
  StumpingOnFreeHit,
  NotStumpedWide,
  NotStumped,
  ReturnGathered,             // runs completed, no run-out attempt (either end)
  ReturnGatheredOnOverstep,
  DefenceGathered,            // the bowler's-end fielder picks up a defensive stroke
  DefenceGatheredOnOverstep,
  RunOutKeeperEnd,
  RunOutBowlerEnd,            // the new batsman goes to the non-striker's end
  RunOutOnOverstep,
  NotOutOnOverstep,           // a turned-down run-out on an overstep, after its replay
  NotOutOnLineFreeHit,
  NotOutOnFreeHit,
  NotOutAfterReplay,          // UpdateRunAfterReplay: the runs recorded at the broken wicket
  NotOutAfterReplayOnOverstep,
  ReferralUpheld,             // the third umpire's run-out
  ReferralTurnedDown,
};

struct ReportValues {
  int runs = 0;        // currentBallNoOfRuns
  int savedRuns = 0;   // savedCurrentBallNoOfRuns
  int striker = 0;     // StrikerIndex
  int bowler = 0;      // CurrentBowlerIndex
  int batsmanOut = 0;  // batsmanOutIndex
  int catcher = 0;     // the catcher's slot
};

struct FieldingReport {
  BallReport report;
  int noBallsAdded = 0;  // to the batting side's currentMatchNoball first
  int widesAdded = 0;    // to currentMatchWideBall first
};
FieldingReport ReportFor(FieldingEnding ending, const ReportValues& v);

// The name a ball's end is known by in the nets output.
std::string EndName(FieldingEnding ending);

}  // namespace crease
