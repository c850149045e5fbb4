/*
 * Carries a ball's ending across its replay by name: DeferralFor turns the ending into a status
 * string, and NoBallReportAfterReplay turns such a string into the report, so the spellings in
 * both must match.
 */
#include "game/ground/fielding/replay_endings.h"

namespace crease {

BallDeferral DeferralFor(FieldingEnding e, bool keeperEnd, int runs) {
  using E = FieldingEnding;
  BallDeferral d;
  d.runs = runs;
  switch (e) {
    case E::CleanTakeOnOverstep: d.noBallRunUpdateStatus = "beatenball"; break;
    case E::BowledOnOverstep: d.noBallRunUpdateStatus = "cleanbowled"; break;
    case E::DefenceGatheredOnOverstep: d.noBallRunUpdateStatus = "bowlercollectsdotball"; break;
    case E::ReturnGatheredOnOverstep:
      d.noBallRunUpdateStatus = keeperEnd ? "keepercollectstheball" : "bowlercollectstheball";
      break;
    case E::NotOutOnOverstep:
    case E::NotOutAfterReplayOnOverstep:
      d.noBallRunUpdateStatus = keeperEnd ? "keeperrunoutappealsandnotout" : "bowlerrunoutappealsandnotout";
      break;
    // With no overstep there is no no-ball name to hold, only the flag and the runs set above.
    case E::NotOutAfterReplay: d.runoutFailedAttempt = true; break;
    default: break;
  }
  return d;
}

HeldReport NoBallReportAfterReplay(const std::string& status, int S, int B, int runs) {
  auto make = [&](int count, int scored, int extra, int out, int noBalls) {
    return HeldReport{true, BallReport{0, count, scored, extra, S, 0, 0, B, 0, out, false}, noBalls};
  };
  if (status == "beatenball" || status == "bowlercollectsdotball" || status == "lbwappeal")
    return make(1, 0, 1, 0, 1);
  if (status == "cleanbowled") return make(1, 0, 1, S, 1);
  // No ball is counted here, and all five runs go down both as extras and as no-balls.
  if (status == "wideboundary") return make(0, 0, 5, 0, 5);
  // The runs are scored beside the one extra: with runs 2, scored is 2 and extra is 1.
  if (status == "keepercollectstheball" || status == "bowlercollectstheball" ||
      status == "bowlerrunoutappealsandnotout" || status == "keeperrunoutappealsandnotout")
    return make(1, runs, 1, 0, 1);
  return {};
}

}  // namespace crease
