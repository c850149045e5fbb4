/*
 * Drives the bowler's work after the delivery as a state machine on the string fielder10Action.
 * ResetForBall prepares a ball, ShowFielder10 brings him in, and ActivateBowler steps him each
 * frame. He either chases and picks up the ball himself, or runs to a spot by the stumps, takes
 * the throw and may break the wicket, which leads into the run-out decision. Decisions times the
 * later states from stayStartTime, and Report files one report per ball, after which just the
 * figure is animated. What records_ saved from the live ball steers its replay.
 */
#include "game/ground/fielding/bowler_end_fielder.h"

#include <algorithm>
#include <cmath>

#include "game/ground/fielding/bowler_end_rules.h"
#include "game/ground/fielding/field_geometry.h"
#include "game/ground/fielding/keeper_rules.h"
#include "game/ground/fielding/running_rules.h"

namespace crease {
namespace {

// Gives calls_ an object when the caller passes none, so the code below can call through it
// without testing for null.
BowlerEndCalls& NoCalls() {
  static BowlerEndCalls none;
  return none;
}

// His chase speed when the fielders' has dropped to nothing (they stopped for a catch).
constexpr float kWalkInSpeed = 7.0f;

}  // namespace

// Copies the marker positions once, so a marker moved afterwards does not affect the spots. Of the
// two init markers just x is kept, for Fielder10InitPosition.
BowlerEndSpots BowlerEndSpots::FromScene(const engine::Scene& scene) {
  BowlerEndSpots s;
  auto at = [&](const char* name) { return scene.Require(name).Position(); };
  s.fielderStraightBallStumping = at("FielderStraightBallStumpingPos");
  s.fielderOffSideBallStumping = at("FielderOffSideBallStumpingPos");
  s.fielderLegSideBallStumping = at("FielderLegSideBallStumpingPos");
  s.stump2Spot = at("Stump2Spot");
  s.stump2Crease = at("Stump2Crease");
  s.umpireLeftSideSpot = at("UmpireLeftSideSpot");
  s.umpireRightSideSpot = at("UmpireRightSideSpot");
  s.fastInitX = at("Fielder10FastInit").x;
  s.spinInitX = at("Fielder10SpinInit").x;
  return s;
}

// ActivateBowler passes "throw" as the status while a throw is in the air, which fails both tests.
bool Fielder10FieldsItHimself(const std::string& shotPlayed, const std::string& ballStatus, bool lbwAppeal) {
  return (IsDefensiveStroke(shotPlayed) && ballStatus == "shotSuccess") || (ballStatus == "onPads" && !lbwAppeal);
}

BowlerEndFielder::BowlerEndFielder(const engine::ClipTable& clips, BowlerEndSpots spots)
    : anim_(clips, "Fielder10"), stump2Anim_(clips, "Stump2"), spots_(spots), calls_(&NoCalls()) {}

// Serves both a live ball and its replay. With ball.replay set, records_ and the close-call flags
// survive, because the replay takes its verdict, runs and referral from them.
void BowlerEndFielder::ResetForBall(const BowlerEndBall& ball, BowlerEndCalls* calls) {
  ball_ = ball;
  calls_ = calls ? calls : &NoCalls();
  report_ = {};
  if (!ball.replay) records_ = {};
  fielder10Action.clear();
  postBattingStumpFielderDirection.clear();
  canActivateBowler = false;
  // Far larger than a throw's distance, so the first comparison in Collecting reads as the ball
  // closing in.
  distanceBtwBallAndCollectingPlayerWhileThrowing = 10000;
  fielderAppealForRunOut = false;
  // The closeness of the call and a referral under way last through the ball's replay.
  if (!ball.replay) tightRunoutCall = veryTightRunoutCall = runoutThirdUmpireAppeal = false;
  thirdUmpireRunoutReplaySkipped = false;
  afterReplayUpdateRunForRunoutFailedAttempt = false;
  isRunOut = runOut = false;
  currentBallNoOfRuns = batsmanOutIndex = runsScoredInLineNoBall = 0;
  noBallActionWaitTime = 0;
  noBallRunUpdateStatus.clear();
  lineFreeHitGranted = referred = false;
  ballInHand_ = gathered_ = fieldingHimself_ = wicketBroken_ = lbwAppealDropped_ = false;
  // Position, target and run origin start out equal, so ThrowTarget gives his starting place until
  // a waiting spot is chosen.
  position_ = spotTarget_ = runFrom_ = Fielder10InitPosition(ball.bowlerType, spots_.fastInitX, spots_.spinInitX);
  heading_ = turnTo_ = 0;
  turnSeconds_ = turnElapsed_ = turnDelay_ = 0;
  runElapsed_ = 0;
  // The speeds a clip was given on the last ball do not carry over.
  for (const char* clip : {"appeal", "lbwAppeal", "lowCatch"}) anim_.SetSpeed(clip, 1);
  anim_.Play("idle");
  stump2Anim_.Stop();
}

// The visibility is taken on every call, but the rest runs once per ball: canActivateBowler
// latches at the first call that shows the body and is released by ResetForBall.
void BowlerEndFielder::ShowFielder10(bool body, bool ball, double now) {
  bodyVisible_ = body;
  ballVisible_ = ball;
  if (!body || canActivateBowler) return;
  canActivateBowler = true;
  fielder10Action = "idle";
  if (ball_.ballStatus == "bowled" && !ball_.lineFreeHit) {
    anim_.SetSpeed("appeal", 0.45f);
    anim_.Play("appeal");
  }
  if (!ball_.lbwAppeal) return;
  stayStartTime = now + 2;
  if (ball_.lineFreeHit) {
    // No leg-before on a free hit: the appeal is dropped and the keeper finishes the ball.
    ball_.lbwAppeal = false;
    // With the appeal dropped, a ball off the pads would now pass Fielder10FieldsItHimself and
    // send him after it. This flag keeps him off that path in ActivateBowler.
    lbwAppealDropped_ = true;
    return;
  }
  fielder10Action = "lbwAppeal";
  anim_.SetSpeed("lbwAppeal", 0.45f);
  anim_.Play("lbwAppeal");
}

engine::Vec3 BowlerEndFielder::ThrowTarget() const {
  // A straight-down return is thrown at the crease marker, the others at his spot.
  return postBattingStumpFielderDirection == "straightDown" ? spots_.stump2Crease : spotTarget_;
}

// A ball without the callback counts as not completing the match.
bool BowlerEndFielder::MatchComplete(int runs, int wickets) const {
  return ball_.checkForMatchComplete && ball_.checkForMatchComplete(runs, wickets);
}

// Sets up a turn that UpdateFigure carries out. It starts from the present heading and replaces a
// turn still under way; seconds must be above zero or nothing happens.
void BowlerEndFielder::Turn(float toHeading, float seconds, float delay) {
  turnFrom_ = heading_;
  turnTo_ = toHeading;
  turnSeconds_ = seconds;
  turnElapsed_ = 0;
  turnDelay_ = delay;
}

void BowlerEndFielder::UpdateFigure(float dt) {
  if (turnSeconds_ > 0) {
    if (turnDelay_ > 0) {
      turnDelay_ -= dt;
    } else {
      turnElapsed_ += dt;
      const float k = std::min(1.0f, turnElapsed_ / turnSeconds_);
      // Takes the shorter way round: from 350 to 10 gives fmod(200, 360) - 180 = 20, not -340.
      // Adding 540 keeps the first argument positive for headings within one circle, which matters
      // because fmod keeps the sign.
      float gap = std::fmod(turnTo_ - turnFrom_ + 540.0f, 360.0f) - 180.0f;
      heading_ = WrapAngle(turnFrom_ + gap * k);
      if (k >= 1) turnSeconds_ = 0;
    }
  }
  anim_.Update(dt);
  stump2Anim_.Update(dt);
}

// One frame of his play. Movement comes before collecting, and collecting before the decisions, so
// a state reached early in the frame can be acted on in the same frame.
void BowlerEndFielder::ActivateBowler(double now, float dt, BallFlight& ball, const BowlerEndPlay& play) {
  play_ = play;
  // Requests last for one frame, so the caller has to read them before the next call.
  requests_ = {};
  const engine::Vec3& focus = play.focus;
  if (report_.made || !canActivateBowler) {
    UpdateFigure(dt);
    return;
  }
  // In a replay the runs recorded at the broken wicket stand once they are restored.
  if (!(ball_.replay && wicketBroken_)) currentBallNoOfRuns = play.currentBallNoOfRuns;
  // Which way he goes: the three defences and an unappealed ball off the pads are his own;
  // after any other stroke he takes part in the return; the plain defence leaves him where
  // he is.
  const std::string status = play.throwInAir ? "throw" : ball_.ballStatus;
  const bool himself = !lbwAppealDropped_ && Fielder10FieldsItHimself(ball_.shotPlayed, status, ball_.lbwAppeal);
  // Once he has set off, fieldingHimself_ keeps him on this path even if the status computed above
  // no longer qualifies.
  if (himself || fieldingHimself_) {
    FieldItHimself(now, dt, ball);
  } else if (fielder10Action == "idle" && ball_.ballStatus == "shotSuccess" && ball_.shotPlayed != "defense" &&
             ball_.shotPlayed != "backFootDefenseHighBall" && ball_.shotPlayed != "frontFootOffSideDefense") {
    TakeUpWaitingSpot(focus);
  }

  // Despite its name, this state covers the run itself; on arrival it becomes "waitForBall".
  // Progress goes by time, so he arrives after runSeconds_ whatever the distance.
  if (fielder10Action == "reachedNonStickerStump") {
    runElapsed_ += dt;
    const float k = std::min(1.0f, runElapsed_ / runSeconds_);
    position_ = runFrom_ + (spotTarget_ - runFrom_) * k;
    if (k >= 1) {
      EnableFielder10ToCollectBall();
      // He faces the focus point from his spot.
      turnSeconds_ = 0;
      // The turn is ended first, or UpdateFigure would overwrite this heading later in the frame.
      heading_ = HeadingForDirection(DirectionAngle(position_, focus));
    }
  } else if (fielder10Action == "waitForBall") {
    Waiting();
  }
  // Waiting may have just switched to "waitToCollect", so the throw's distance is tested without
  // losing a frame.
  if (fielder10Action == "waitToCollect" || fielder10Action == "collectTheThrow" ||
      fielder10Action == "collectTheThrowAndStump")
    Collecting(now, ball);
  Decisions(now);
  UpdateFigure(dt);
}

void BowlerEndFielder::TakeUpWaitingSpot(const engine::Vec3& focus) {
  anim_.Play("run");
  position_.z += 1;  // a step towards the striker
  const float a = DirectionAngle(spots_.stump2Spot, focus);
  postBattingStumpFielderDirection = PostBattingStumpFielderDirection(a);
  const std::string& d = postBattingStumpFielderDirection;
  if (d == "straight") spotTarget_ = spots_.fielderStraightBallStumping;
  else if (d == "straightDown") spotTarget_ = {spots_.stump2Crease.x, spots_.stump2Crease.y, kStraightDownSpotZ};
  else if (d == "offSide") spotTarget_ = spots_.fielderOffSideBallStumping;
  else spotTarget_ = spots_.fielderLegSideBallStumping;
  // Taken after the step above, so the run continues from the shifted position without a jump.
  runFrom_ = position_;
  runSeconds_ = Fielder10MoveSeconds(ball_.bowlerType);
  runElapsed_ = 0;
  // Turn starts from the current heading, so it is set before the call.
  heading_ = 0;
  const engine::Vec3 faceTo = d == "straightDown" ? spots_.stump2Crease : spotTarget_;
  Turn(HeadingForDirection(DirectionAngle(position_, faceTo)), 0.2f);
  fielder10Action = "reachedNonStickerStump";
}

void BowlerEndFielder::EnableFielder10ToCollectBall() {
  anim_.Play("idle");
  fielder10Action = "waitForBall";
}

void BowlerEndFielder::Waiting() {
  if (fielder10Action == "waitForBall") {
    if (play_.ballOnboundaryLine) {
      anim_.CrossFade("idle", 0.2f);
      // No branch acts on "finish", so he takes no further part and files no report for this ball.
      fielder10Action = "finish";
      return;
    }
    if (play_.caught && !ball_.lineFreeHit) {
      anim_.Play("appeal");
      fielder10Action = "finish";
      return;
    }
    if (play_.thrownToHim) fielder10Action = "waitToCollect";  // the throw is aimed at him
  }
}

// Takes the throw in two stages: first choose the clip while the ball approaches, then wait until
// it is in his hand, and for a stumping also until the clip has reached the moment of contact.
void BowlerEndFielder::Collecting(double now, BallFlight& ball) {
  const float d = HorizontalDistance(ball.position, position_);
  if (fielder10Action == "waitToCollect") {
    if (!play_.thrownToHim || !play_.throwInAir) return;
    // The clip starts once the ball is nearer than the distance it covers in seven clip frames, so
    // a faster throw starts it from farther away.
    if (!(d < 7 * animationFPSDivide * ball.horizontalSpeed)) return;
    requests_.closeRunning = true;
    distanceBtwBallAndCollectingPlayerWhileThrowing = 10000;
    // A live throw is taken to the stumps when a run is in progress. The replay repeats the
    // recorded choice instead of deciding again, so both follow the same path.
    const bool stump = ball_.replay ? records_.savedThrowAction == "collectTheThrowAndStump"
                                    : play_.runInProgress;
    if (stump) {
      anim_.Play("collectAndStump");
      anim_.PlayQueued("appeal");
      if (!ball_.replay) {
        calls_->PlayGameSound("Cheer");
        calls_->PlayGameSound("Bowled");
      }
      fielder10Action = "collectTheThrowAndStump";
    } else {
      anim_.Play("collectAndStand");
      fielder10Action = "collectTheThrow";
    }
    records_.savedThrowAction = fielder10Action;
    gathered_ = false;
  }
  // Each frame while collecting: the ball closes in, or it has started to move away (a return
  // that overshoots him is gathered in the first frame it is farther than before).
  float& stored = distanceBtwBallAndCollectingPlayerWhileThrowing;
  // With distances 3, 2 and 2.4 the third frame counts as away. The stored value then becomes -1,
  // which no distance is below, so away stays true from there on.
  const bool away = !(d < stored);
  stored = away ? -1 : d;
  if (!ball_.replay) runOut = play_.outOfGround;
  // gathered_ makes this happen once per throw; later frames neither repeat the request nor stop
  // the ball again.
  if (!gathered_ && (d < 0.5f || away)) {
    requests_.ballGathered = true;
    ball.horizontalSpeed = 0;
    ballInHand_ = true;
    gathered_ = true;
  }
  if (fielder10Action == "collectTheThrow") {
    if (!gathered_) return;
    stayStartTime = now;
    fielder10Action = "end";
  } else if (fielder10Action == "collectTheThrowAndStump") {
    heading_ = WrapAngle(HeadingForDirection(DirectionAngle(position_, spots_.stump2Spot)) - 5);
    // The wicket is broken with the ball in his hand.
    if (!gathered_ || !(anim_.Time("collectAndStump") > 9 * animationFPSDivide)) return;
    if (!ball_.replay) {
      // The verdict is fixed at this moment; runOut followed the play up to here.
      isRunOut = runOut;
      if (!ball_.lineFreeHit && !ball_.overStepBall)
        tightRunoutCall = IsTightRunoutCall(play_.batEdgeZ);
      // Verdict and runs are saved together as they stood at the broken wicket. On a live ball
      // currentBallNoOfRuns goes on following the play, so the saved count may later differ from
      // it.
      records_.savedIsRunOut = isRunOut;
      records_.savedCurrentBallNoOfRuns = currentBallNoOfRuns;
    } else {
      // The replay takes the live ball's verdict and runs rather than working them out again.
      isRunOut = records_.savedIsRunOut;
      currentBallNoOfRuns = records_.savedCurrentBallNoOfRuns;
    }
    ball_.freeHit = false;
    wicketBroken_ = true;
    stayStartTime = now;
    records_.savedRunOutAppeal = true;
    fielder10Action = "runOutAppeal";
    if (ball_.replay) calls_->UltraSlowMotion();
    Turn(ball_.umpireRunDirection == -1 ? 90.0f : 270.0f, 0.5f, 0.2f);
    stump2Anim_.Play(Fielder10StumpClip(postBattingStumpFielderDirection));
  }
}

// Returns whether the call is close, and also sets veryTightRunoutCall, which lengthens the wait
// at the big screen. The sign of z does not matter: -8.7 is tight and very tight, 6 is tight
// alone, and 11 is neither. The bounds themselves are outside both ranges.
bool BowlerEndFielder::IsTightRunoutCall(float z) {
  const float a = std::fabs(z);
  veryTightRunoutCall = a > 8.4f && a < 9;
  return a > 4 && a < 10.8f;
}

// Runs once, when the appeal has lasted long enough. A replay goes either to its end or to the big
// screen; a live ball goes to the third umpire or gets the main umpire's signal, with the camera
// set for him.
void BowlerEndFielder::AppealDecision(double now) {
  stayStartTime = now;
  // The batsman the umpires give out, also when the call is referred.
  batsmanOutIndex = RunOutScenario('b', play_.batsmanZ, ball_.striker, ball_.nonStriker);
  fielder10Action = "waitForResult";
  calls_->CamerasOffForDecision();
  if (ball_.replay) {
    // The replay of the ball ends at the broken wicket.
    if (!runoutThirdUmpireAppeal) {
      // An empty state matches no branch in Decisions, so the ball rests here. Just a turned-down
      // appeal is reported, as a live run out given without referral has filed its report already.
      fielder10Action.clear();
      calls_->HideReplay();
      if (!isRunOut) {
        Report(ball_.overStepBall ? FieldingEnding::NotOutAfterReplayOnOverstep : FieldingEnding::NotOutAfterReplay,
               records_.savedCurrentBallNoOfRuns);
      }
    } else {
      ShowThirdUmpireRunoutDecisionPendingScreen(now);
    }
    return;
  }
  const engine::Vec3 camera{spots_.stump2Crease.x, 1.5f, spots_.stump2Crease.z};
  // All four conditions are needed. On a free hit or an overstep tightRunoutCall was left false at
  // the broken wicket, so a close finish there is decided on the field.
  const bool refer = tightRunoutCall && !ball_.overStepBall && ball_.isLineFreeHitBallCompleted &&
                     ball_.playModeSelected != 6;
  if (refer) {
    calls_->PlayMainUmpire("3rd Umpire_New", false);
    fielder10Action = "waitForThirdUmpireSignal";
    // This flag outlives the reset for the replay, and so tells the replay's own AppealDecision to
    // go to the big screen.
    runoutThirdUmpireAppeal = true;
    referred = true;
    calls_->CanPauseGame(false);
  } else if (isRunOut) {
    calls_->PlayMainUmpire("Out2_New", false);
  } else {
    calls_->PlayMainUmpire("Crouch_toNotOut_New", true);
  }
  // The crowd hears the live verdict at once, also when the call is referred.
  calls_->PlayGameSound(isRunOut ? "Cheer" : "Beaten");
  // The two cases mirror each other: the camera stands 3 to one side of the crease marker, the
  // umpire is on the matching side spot and the two angles swap.
  if (ball_.umpireRunDirection == 1) {
    calls_->ShowMainUmpireForRunOut(camera + engine::Vec3{-3, 0, 0}, spots_.umpireLeftSideSpot, 90, 270);
  } else {
    calls_->ShowMainUmpireForRunOut(camera + engine::Vec3{3, 0, 0}, spots_.umpireRightSideSpot, 270, 90);
  }
}

// Reached in three ways: the replay gets to the broken wicket, the replay is skipped, or no replay
// could be shown.
void BowlerEndFielder::ShowThirdUmpireRunoutDecisionPendingScreen(double now) {
  calls_->ShowThirdUmpireDecisionView();
  calls_->ShowBigScreen(1, false);
  stayStartTime = now;
  fielder10Action = "waitFor3rdUmpireResultForRunout";
}

// The replay may be cut off before the wicket is broken, so verdict and runs are restored here
// from the records.
void BowlerEndFielder::SkipThirdUmpireRunoutReplay(double now, BallFlight& ball) {
  calls_->SkipReplay();
  ball.horizontalSpeed = 0;
  isRunOut = records_.savedIsRunOut;
  currentBallNoOfRuns = records_.savedCurrentBallNoOfRuns;
  thirdUmpireRunoutReplaySkipped = true;
  ShowThirdUmpireRunoutDecisionPendingScreen(now);
}

// Starts an umpire's signal and the wait for it. The state passed in must be one that Decisions
// handles, since that branch ends the wait and files the report.
void BowlerEndFielder::NoBallSignal(double now, const std::string& state, bool matchComplete, float withFreeHit,
                                    float without, const char* clip) {
  stayStartTime = now;
  fielder10Action = state;
  // Inside the class the plain name means this method, so the struct needs its namespace in front.
  const crease::NoBallSignal s = NoBallSignalFor(matchComplete, ball_.matchType, withFreeHit, without);
  noBallActionWaitTime = s.holdSeconds;
  lineFreeHitGranted = s.freeHitNext;
  calls_->PlayMainUmpire(clip, false);
}

// Files a report that waits for the replay. An empty status stands for a turned-down run-out; any
// other is the no-ball ending to report later.
void BowlerEndFielder::LeaveToReplayLogic(const std::string& status, FieldingEnding ending) {
  // A turned-down appeal is reported with the runs at the broken wicket, a no-ball with the
  // runs run on it.
  int runs = runsScoredInLineNoBall;
  if (status.empty()) {
    afterReplayUpdateRunForRunoutFailedAttempt = true;
    runs = records_.savedCurrentBallNoOfRuns;
  } else {
    noBallRunUpdateStatus = status;
  }
  Report(ending, runs);
  // Filled after Report, which sets the report itself but not how it waits.
  report_.deferral.noBallRunUpdateStatus = noBallRunUpdateStatus;
  report_.deferral.runoutFailedAttempt = afterReplayUpdateRunForRunoutFailedAttempt;
  report_.deferral.runs = runs;
}

// Handles the timed states, one branch per call. Each waits until its hold has passed, then clears
// or changes the state so that it does not fire again.
void BowlerEndFielder::Decisions(double now) {
  const float tbb = ball_.timeBetweenBalls;
  // A reference, so s changes along with fielder10Action, while R below is a copy taken at the
  // start of the call.
  const std::string& s = fielder10Action;
  const int R = currentBallNoOfRuns;
  if (s == "runOutAppeal") {
    if (!fielderAppealForRunOut) {
      calls_->MakeFieldersToCelebrate();
      fielderAppealForRunOut = true;
    }
    if (Since(now) >= 1 + tbb) AppealDecision(now);
  } else if (s == "waitForThirdUmpireSignal") {
    if (Since(now) < 4) return;
    // No branch runs while the replay is shown; the sequence resumes through AppealDecision or
    // SkipThirdUmpireRunoutReplay.
    fielder10Action.clear();
    stayStartTime = now;
    if (!calls_->ShowThirdUmpireRunoutReplay()) ShowThirdUmpireRunoutDecisionPendingScreen(now);
  } else if (s == "waitFor3rdUmpireResultForRunout") {
    if (Since(now) < (veryTightRunoutCall ? 4 : 2)) return;
    calls_->ShowBigScreen(isRunOut ? 3 : 2, true);
    calls_->PlayGameSound(isRunOut ? "Cheer" : "Beaten");
    stayStartTime = now;
    fielder10Action = "Show3rdUmpireResultForRunout";
  } else if (s == "Show3rdUmpireResultForRunout") {
    if (Since(now) < 1) return;
    calls_->HideReplay();
    fielder10Action.clear();
    stayStartTime = now;
    Report(isRunOut ? FieldingEnding::ReferralUpheld : FieldingEnding::ReferralTurnedDown,
           isRunOut ? R : records_.savedCurrentBallNoOfRuns);
  } else if (s == "waitForResult") {
    if (Since(now) < (ball_.replay ? 2 : 3) + tbb) return;
    // Worked out again from the batsman's position in this frame, replacing the value set at the
    // appeal.
    batsmanOutIndex = RunOutScenario('b', play_.batsmanZ, ball_.striker, ball_.nonStriker);
    if (isRunOut && ball_.overStepBall) {
      // The added 1 counts the no-ball's own run: with 2 runs made, the match is tested with 3
      // runs and one wicket.
      NoBallSignal(now, "bowlerrunoutappealsandout", MatchComplete(R + 1, 1), 7, 5, "OutNoBallFreeHit_New");
    } else if (isRunOut) {
      fielder10Action.clear();
      if (ball_.replay) calls_->HideReplay();
      else Report(FieldingEnding::RunOutBowlerEnd, R);
    } else if (ball_.overStepBall) {
      NoBallSignal(now, "bowlerrunoutappealbutnotout", MatchComplete(R + 1, 0), 7, 5, "NoBallFreeHit_New");
    } else {
      fielder10Action.clear();
      if (ball_.lineFreeHit) Report(FieldingEnding::NotOutOnLineFreeHit, R);
      else if (ball_.replay) {
        calls_->HideReplay();
        Report(FieldingEnding::NotOutAfterReplay, records_.savedCurrentBallNoOfRuns);
      } else {
        LeaveToReplayLogic("", FieldingEnding::NotOutAfterReplay);
      }
    }
  } else if (s == "bowlerrunoutappealsandout") {
    if (Since(now) < noBallActionWaitTime + tbb) return;
    fielder10Action.clear();
    runsScoredInLineNoBall = R;
    Report(FieldingEnding::RunOutOnOverstep, R);
  } else if (s == "bowlerrunoutappealbutnotout") {
    if (Since(now) < noBallActionWaitTime + tbb) return;
    fielder10Action.clear();
    runsScoredInLineNoBall = R;
    if (ball_.replay) {
      calls_->HideReplay();
      Report(FieldingEnding::NotOutOnOverstep, R);
    } else {
      LeaveToReplayLogic("bowlerrunoutappealsandnotout", FieldingEnding::NotOutOnOverstep);
    }
  } else if (s == "end") {
    // Both ways of fielding end in this state. His own pick-up scores 0 and waits tbb - 0.5, while
    // a gathered return keeps its runs and waits 1 + tbb: 0.5 s against 2 s when tbb is 1.
    if (fieldingHimself_) {
      if (Since(now) < tbb - 0.5f) return;
      if (ball_.overStepBall && !ball_.replay) {
        calls_->showMainUmpireForNoBallAction();
        runsScoredInLineNoBall = 0;
        // No runs were made off the bat, so the no-ball's single run is tested alone.
        NoBallSignal(now, "umpireNoBallAction", MatchComplete(1, 0), 4, 2, "NoBallFreeHit_New");
      } else if (ball_.overStepBall) {
        fielder10Action.clear();
        calls_->HideReplay();
        Report(FieldingEnding::DefenceGatheredOnOverstep, 0);
      } else {
        fielder10Action.clear();
        Report(FieldingEnding::DefenceGathered, 0);
      }
      return;
    }
    if (Since(now) < 1 + tbb) return;
    if (ball_.overStepBall && !ball_.replay) {
      calls_->showMainUmpireForNoBallAction();
      runsScoredInLineNoBall = R;
      NoBallSignal(now, "umpireNoBallActionAfterBowlerCollectsBallFromFielder", MatchComplete(R + 1, 0), 4, 2,
                   "NoBallFreeHit_New");
    } else if (ball_.overStepBall) {
      fielder10Action.clear();
      calls_->HideReplay();
      Report(FieldingEnding::ReturnGatheredOnOverstep, R);
    } else {
      fielder10Action.clear();
      Report(FieldingEnding::ReturnGathered, R);
    }
  } else if (s == "umpireNoBallActionAfterBowlerCollectsBallFromFielder") {
    if (Since(now) < noBallActionWaitTime + tbb) return;
    fielder10Action.clear();
    // The signal has been held, and the runs put in runsScoredInLineNoBall before it go into the
    // waiting report.
    LeaveToReplayLogic("bowlercollectstheball", FieldingEnding::ReturnGatheredOnOverstep);
  } else if (s == "umpireNoBallAction") {
    if (Since(now) < noBallActionWaitTime + tbb) return;
    fielder10Action.clear();
    LeaveToReplayLogic("bowlercollectsdotball", FieldingEnding::DefenceGatheredOnOverstep);
  }
}

// Chases, picks up and holds the ball. The idle step falls through into the run, so he moves in
// the first frame, whereas the later stages each begin on a following frame.
void BowlerEndFielder::FieldItHimself(double now, float dt, BallFlight& ball) {
  const engine::Vec3 ballGround{ball.position.x, 0, ball.position.z};
  std::string& s = fielder10Action;
  // Another fielder got to it first: the ball is his, not ours.
  if (play_.takenByFielder && (s == "idle" || s == "run" || s == "pickupAttempt")) {
    anim_.CrossFade("idle", 0.2f);
    s = "finish";
    fieldingHimself_ = false;
    return;
  }
  if (s == "idle") {
    anim_.CrossFade("run", 0.2f);
    s = "run";
    fieldingHimself_ = true;
  }
  if (s == "run") {
    const float speed = play_.fielderSpeed > 0 ? play_.fielderSpeed : kWalkInSpeed;
    const float d = HorizontalDistance(position_, ballGround);
    // Limited to the distance left, so a long frame cannot carry him past the ball.
    const float step = std::min(d, speed * dt);
    const float a = DirectionAngle(position_, ballGround) * DEG2RAD;
    position_.x += step * std::cos(a);
    position_.z += step * std::sin(a);
    heading_ = HeadingForDirection(DirectionAngle(position_, ballGround));
    if (HorizontalDistance(position_, ballGround) < 1) {
      s = "pickupAttempt";
      anim_.CrossFade("lowCatch", 0.1f);
      anim_.SetSpeed("lowCatch", 5);
    }
  } else if (s == "pickupAttempt") {
    // The second test catches a clip that ended between two frames, which can happen as it plays
    // at five times its speed.
    if (anim_.Time("lowCatch") > 16 * animationFPSDivide || !anim_.IsPlaying("lowCatch")) {
      s = "pickedup";
      ballInHand_ = true;
      anim_.SetSpeed("lowCatch", 1);
      ball.horizontalSpeed = 0;
      requests_.stopTheFielders = true;
    }
  } else if (s == "pickedup") {
    if (anim_.IsPlaying("lowCatch")) return;
    // The striker's stumps are taken as the mirror image of the bowler's across z = 0, so a spot
    // at z 10 gives -10.
    const engine::Vec3 strikerStumps{0, 0, -spots_.stump2Spot.z};
    Turn(WrapAngle(DirectionAngle(position_, strikerStumps) + 90), 0.2f);
    anim_.Play("idle");
    stayStartTime = now;
    s = "end";
  }
}

// The first report of a ball wins and later calls change nothing. Setting made also stops the
// state machine in ActivateBowler.
void BowlerEndFielder::Report(FieldingEnding e, int runs) {
  if (report_.made) return;
  ReportValues v;
  v.runs = runs;
  v.savedRuns = records_.savedCurrentBallNoOfRuns;
  // For these two endings the runs passed in are the ones to stand, so both fields carry the same
  // number.
  if (e == FieldingEnding::NotOutAfterReplay || e == FieldingEnding::NotOutAfterReplayOnOverstep) v.savedRuns = runs;
  v.striker = ball_.striker;
  v.bowler = ball_.bowler;
  v.batsmanOut = batsmanOutIndex;
  report_.made = true;
  report_.ending = e;
  report_.report = ReportFor(e, v);
  report_.end = EndName(e);
}

}  // namespace crease
