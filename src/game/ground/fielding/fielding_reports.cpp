/*
 * Turns the way a ball ended into the figures reported for it and into a short name. ReportFor
 * picks one row per ending and fills it from the caller's values through Make, with any no-ball or
 * wide increment beside it. EndName switches over the same endings separately, so a new ending has
 * to be considered in both. Neither keeps state.
 */
#include "game/ground/fielding/fielding_reports.h"

namespace crease {

namespace {

// The arguments fill BallReport by position and are all ints, so two swapped ones still compile:
// keep this order in step with the struct's fields.
BallReport Make(int valid, int count, int runs, int extra, int batsman, int wicket, int kind,
                int bowler, int catcher, int out) {
  return {valid, count, runs, extra, batsman, wicket, kind, bowler, catcher, out, false};
}

}  // namespace

FieldingReport ReportFor(FieldingEnding e, const ReportValues& v) {
  const int S = v.striker, B = v.bowler, R = v.runs, O = v.batsmanOut;
  using E = FieldingEnding;
  switch (e) {
    case E::Catch: return {Make(1, 1, 0, 0, S, 1, 3, B, v.catcher, S)};
    // The striker still fills the last index although the wicket flag is 0, so that index alone
    // does not mean a dismissal.
    case E::CatchOnFreeHit: return {Make(1, 1, 0, 0, S, 0, 0, B, v.catcher, S)};
    case E::Bowled: return {Make(1, 1, 0, 0, S, 1, 1, B, 0, S)};
    case E::BowledOnLineFreeHit: return {Make(1, 1, 0, 0, S, 0, 0, B, 0, S)};
    // An overstep is not valid but keeps the count flag at 1, while a wide has both at 0. The
    // trailing 1 is noBallsAdded; wides pass 0, 1 to reach widesAdded.
    case E::BowledOnOverstep: return {Make(0, 1, 0, 1, S, 0, 0, B, 0, S), 1};
    case E::CleanTake:
    case E::CleanTakeOnFreeHit:
    case E::CleanTakeOnLineFreeHit: return {Make(1, 1, 0, 0, S, 0, 0, B, 0, 0)};
    case E::CleanTakeOnOverstep: return {Make(0, 1, 0, 1, S, 0, 0, B, 0, 0), 1};
    case E::Wide: return {Make(0, 0, 0, 1, S, 0, 0, B, 0, 0), 0, 1};
    case E::CaughtBehind: return {Make(1, 1, R, 0, S, 1, 5, B, 0, S)};
    case E::CaughtBehindOnFreeHit: return {Make(1, 1, R, 0, S, 0, 0, B, 0, 0)};
    case E::Stumped: return {Make(1, 1, 0, 0, S, 1, 6, B, 0, S)};
    case E::StumpedOffWide: return {Make(0, 0, 0, 1, S, 1, 6, B, 0, S), 0, 1};
    case E::StumpingOnFreeHit: return {Make(1, 1, 0, 0, S, 0, 0, B, 0, 0)};
    case E::NotStumpedWide: return {Make(0, 0, 0, 1, S, 0, 0, B, 0, 0), 0, 1};
    case E::NotStumped: return {Make(1, 1, 0, 0, S, 0, 0, B, 0, 0)};
    case E::ReturnGathered: return {Make(1, 1, R, 0, S, 0, 0, B, 0, 0)};
    case E::ReturnGatheredOnOverstep: return {Make(0, 1, R, 1, S, 0, 0, B, 0, 0), 1};
    case E::DefenceGathered: return {Make(1, 1, 0, 0, S, 0, 0, B, 0, 0)};
    case E::DefenceGatheredOnOverstep: return {Make(0, 1, 0, 1, S, 0, 0, B, 0, 0), 1};
    case E::RunOutKeeperEnd: return {Make(1, 1, R, 0, S, 1, 4, B, 0, O)};
    case E::RunOutBowlerEnd: return {Make(1, 1, R, 0, S, 1, 4, B, 1, O)};
    // The wicket stands on an overstep: with 2 runs this gives valid 0, runs 2, extra 1, wicket 1.
    case E::RunOutOnOverstep: return {Make(0, 1, R, 1, S, 1, 4, B, 0, O), 1};
    case E::NotOutOnOverstep: return {Make(0, 1, R, 1, S, 0, 0, B, 0, 0), 1};
    case E::NotOutOnLineFreeHit: return {Make(1, 1, R, 0, S, 0, 0, B, 0, 0)};
    case E::NotOutOnFreeHit: return {Make(1, 1, R, 0, S, 0, 0, B, 0, 0)};
    // Takes savedRuns, not the current run count.
    case E::NotOutAfterReplay: return {Make(1, 1, v.savedRuns, 0, S, 0, 0, B, 0, 0)};
    case E::NotOutAfterReplayOnOverstep: return {Make(0, 1, v.savedRuns, 1, S, 0, 0, B, 0, 0), 1};
    case E::ReferralUpheld: return {Make(1, 1, R, 0, S, 1, 4, B, 1, O)};
    case E::ReferralTurnedDown: return {Make(1, 1, v.savedRuns, 0, S, 0, 0, B, 0, 0)};
  }
  // Reached only by a value outside the enumerators; both counters are then 0.
  return {};
}

std::string EndName(FieldingEnding e) {
  using E = FieldingEnding;
  switch (e) {
    case E::Catch: return "caught";
    case E::Bowled: return "bowled";
    case E::BowledOnOverstep:
    case E::CleanTakeOnOverstep:
    case E::ReturnGatheredOnOverstep:
    case E::DefenceGatheredOnOverstep:
    case E::NotOutOnOverstep:
    case E::NotOutAfterReplayOnOverstep: return "no ball";
    case E::RunOutOnOverstep: return "run out";
    case E::Wide:
    case E::NotStumpedWide: return "wide";
    case E::CaughtBehind: return "caught behind";
    case E::Stumped:
    case E::StumpedOffWide: return "stumped";
    case E::RunOutKeeperEnd:
    case E::RunOutBowlerEnd:
    case E::ReferralUpheld: return "run out";
    // Takes in the protected endings, such as a catch on a free hit, and dot balls, so "runs" can
    // name a ball with none scored.
    default: return "runs";
  }
}

}  // namespace crease
