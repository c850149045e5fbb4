/*
 * Turns state changes of the fielding side into umpire signals and camera views. Watch compares
 * the current state strings with the ones it kept from the frame before, while two flags limit the
 * catch and first-run views to one showing a ball. BeforeReport adds a closing signal where one is
 * due, checking the signals already shown so that a wide is not given twice. NewBall has to run
 * between balls, or the kept states and flags would suppress views on the next one.
 */
#include "game/ground/broadcast/fielding_signals.h"

#include <algorithm>

#include "game/ground/broadcast/broadcast.h"
#include "game/ground/delivery/ground_controller.h"
#include "game/ground/fielding/ground_fielding.h"

namespace crease {
namespace {

bool Shown(const Broadcast& b, const char* clip) {
  const std::vector<std::string> s = b.BallSignals();
  return std::find(s.begin(), s.end(), clip) != s.end();
}

}  // namespace

void FieldingSignals::NewBall() {
  keeper_.clear();
  keeperEnd_.clear();
  bowlerEnd_.clear();
  catchShown_ = runShown_ = false;
}

void FieldingSignals::Watch(GroundController& g, GroundFielding& fielding, Broadcast& b) {
  const std::string& k = fielding.keeper().wicketKeeperStatus;
  if (k != keeper_) {
    // The old state is copied before it is overwritten, because KeeperChanged picks the third
    // umpire's verdict view by where the keeper came from.
    const std::string from = keeper_;
    keeper_ = k;
    KeeperChanged(g, fielding, b, from, k);
  }
  // The keeper's changes are handled above this return, so his signals also work for a ball that
  // was never hit into play; everything below needs the fielded ball.
  if (!fielding.ballInPlay()) return;
  FieldedBall& f = fielding.fielded();
  if (!catchShown_) {
    const auto& actions = f.fielders().activeFielderAction();
    if (std::find(actions.begin(), actions.end(), "waitForResult") != actions.end()) {
      catchShown_ = true;
      b.CatchDecisionView(g.freeHit);
    }
  }
  if (!runShown_ && f.runners().nonStrikerStatus() == "run") {
    runShown_ = true;
    b.showPreviewCamera(true);
    const float a = g.flight.ballAngle;
    // Angles below 90 or above 270 head towards positive x and pass 1: 60 gives 1, 200 gives -1,
    // and exactly 90 or 270 also gives -1.
    b.UmpireRun(a < 90 || a > 270 ? 1 : -1);
  }
  const Receiver& keeperEnd = f.keeper();
  if (keeperEnd.state != keeperEnd_) {
    // The state is stored before it is tested, so a state that lasts many frames brings up its
    // view once.
    keeperEnd_ = keeperEnd.state;
    if (keeperEnd_ == "waitForResult")
      b.SquareLegRunOutView(keeperEnd.isRunOut ? "Out2_New" : "Crouch_toNotOut_New");
  }
  const BowlerEndFielder& bowlerEnd = f.fielder10();
  if (bowlerEnd.fielder10Action != bowlerEnd_) {
    bowlerEnd_ = bowlerEnd.fielder10Action;
    // The bowler's popping crease, in line with his stumps.
    const engine::Vec3 crease{0, 0, -g.ground().stump1Crease->Position().z};
    if (bowlerEnd_ == "waitForThirdUmpireSignal") b.BowlerEndRunOutView(crease, "3rd Umpire_New");
    else if (bowlerEnd_ == "waitForResult")
      b.BowlerEndRunOutView(crease, bowlerEnd.isRunOut ? "Out2_New" : "Crouch_toNotOut_New");
  }
}

void FieldingSignals::KeeperChanged(GroundController& g, GroundFielding& fielding, Broadcast& b,
                                    const std::string& from, const std::string& to) {
  if (to == "umpireNoBallAction") {
    b.MainUmpireSignal(g, "NoBallFreeHit_New");
    b.RaiseUmpireCamera();
  } else if (to == "waitForWideSignal" || to == "showWideSignalBeforeStumpingResult") {
    b.MainUmpireSignal(g, "WideBall_New");
    // Both wide states show the same signal, but only this one also raises the camera.
    if (to == "waitForWideSignal") b.RaiseUmpireCamera();
  } else if (to == "decisionPending") {
    b.showMainUmpireForNoBallAction();
    b.umpires().PlayMain(g.freeHit ? "NotOut" : "Out2_New", 1, 0.2f);
  } else if (to == "waitForStumpingResult") {
    b.SquareLegStumpingView("3rd Umpire_New");
  } else if (to == "waitFor3rdUmpireResult") {
    // The decision board on the big screen, seen through the overview camera.
    BroadcastCameras& c = b.cameras();
    c.umpireCamera.object().SetParent(nullptr, true);
    c.umpireCamera.SetOn(false);
    c.introCamera.SetOn(true);
    c.introCamera.SetPosition({-76, 17, -3.8f});
    c.introCamera.SetRotation({0, -90, 0});
  } else if (to == "Show3rdUmpireResult") {
    // Straight from the appeal the side view has not been set up by a referral, so it is opened
    // here with not out; on the other path only the clip changes, chosen by isStumped.
    if (from == "stumpingAppeal") {
      b.SquareLegStumpingView("Crouch_toNotOut_New");
    } else {
      b.umpires().PlaySide(fielding.keeper().isStumped ? "Out2_New" : "Crouch_toNotOut_New", 1, 0.2f);
    }
  }
}

void FieldingSignals::BeforeReport(GroundController& g, GroundFielding& fielding, Broadcast& b, bool byes) {
  const FieldedBallResult& r = fielding.fielded().result();
  if (byes) {
    // One signal at most is given for byes, in the order wide, no-ball, four: a no-ball that runs
    // to the boundary shows the no-ball.
    if (g.wideBall) {
      if (Shown(b, "WideBall_New")) return;
      b.MainUmpireSignal(g, "WideBall_New");
      // On a free hit the camera starts straight behind him.
      if (g.lineFreeHit) b.cameras().umpireCamera.SetPosition({0, 2, -11});
      b.RaiseUmpireCamera();
    } else if (g.overStepBall) {
      b.MainUmpireSignal(g, "NoBallFreeHit_New");
    } else if (r.report.isBoundary) {
      b.MainUmpireSignal(g, "ByesFour_New");
    }
    return;
  }
  if (r.referred) b.umpires().PlayMain(r.end == "run out" ? "Out2_New" : "Crouch_toNotOut_New", 1, 0.2f);
  // Either no-ball clip counts as shown, so a ball signalled in one form is not signalled again in
  // the other.
  if (g.overStepBall && !Shown(b, "NoBallFreeHit_New") && !Shown(b, "OutNoBallFreeHit_New")) {
    const bool outAtBowlersEnd = r.end == "run out" && fielding.fielded().fielder10().isRunOut;
    b.MainUmpireSignal(g, outAtBowlersEnd ? "OutNoBallFreeHit_New" : "NoBallFreeHit_New");
  }
}

}  // namespace crease
