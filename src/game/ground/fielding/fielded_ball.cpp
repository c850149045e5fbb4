/*
 * Plays one ball, off the bat or off the pads, until an ending is reported. Begin places everyone
 * and plans the chase; Step then moves the ball, tests the rope, moves the keeper and fielders,
 * runs the batsmen and lets the receivers act, in that order, because the later parts read what
 * the earlier ones left. BeginOffThePads pairs with PadsStep, in which just the bowler's-end
 * fielder acts. t_ is the shared clock, counted from the start of the ball, and once
 * result_.reported is set further steps return at once.
 */
#include "game/ground/fielding/fielded_ball.h"

#include <algorithm>
#include <cmath>

#include "game/ground/fielding/bowler_end_rules.h"
#include "game/ground/fielding/field_geometry.h"
#include "game/ground/fielding/keeper_rules.h"
#include "game/ground/fielding/replay_endings.h"
#include "game/ground/fielding/running_rules.h"

namespace crease {

FieldedBall::FieldedBall(const engine::ClipTable& clips, const FieldSets& sets, BowlerEndSpots spots)
    : sets_(sets), fielders_(clips), f10_(clips, spots) {}

// Copies what both kinds of ball share. The callers add the rest before ResetForBall: Begin sets
// the umpire's direction, BeginOffThePads overrides the ball status.
BowlerEndBall FieldedBall::BowlerEndBallFor(const FieldedBallSetup& setup) const {
  BowlerEndBall b;
  b.bowlerType = setup.bowlerType;
  b.shotPlayed = setup.shotPlayed;
  b.ballStatus = setup.ballStatus;
  b.overStepBall = setup.overStepBall;
  b.lineFreeHit = setup.lineFreeHit;
  b.freeHit = setup.freeHit;
  b.isLineFreeHitBallCompleted = !setup.lineFreeHit;
  b.playModeSelected = setup.playModeSelected;
  b.matchType = setup.matchType;
  b.timeBetweenBalls = setup.timeBetweenBalls;
  b.striker = setup.striker;
  b.nonStriker = setup.nonStriker;
  b.bowler = setup.bowler;
  b.checkForMatchComplete = setup.checkForMatchComplete;
  return b;
}

// The order matters: the fielders must be placed before the slips are worked out from their
// positions, and hb_ must be complete before SetActiveFielders plans the chase from it.
void FieldedBall::Begin(const BallFlight& ball, const BattedBall& hit, const FieldedBallSetup& setup) {
  setup_ = setup;
  result_ = {};
  ball_ = ball;
  hit_ = hit;
  computerNewRunAttempt_ = true;
  aiCancelRun_ = runOutJudged_ = riskDrawn_ = false;
  ropeTime_ = -1;
  gatheredAt_ = -1;
  gatherHurried_ = false;
  t_ = 0;
  const engine::Vec3 centre{0, 0, 0};

  fielders_.timeBetweenBalls = setup.timeBetweenBalls;
  fielders_.ResetFielders(sets_, setup.fieldSet, setup.leftHanded, {0, 0, 8.73f});
  runners_.ResetForBall({0.3f, 0, 8.9f}, {-1.2f, 0, -8.3f});

  hb_ = {};
  // hb_ stays as it was at contact while ball_ moves on, so distances and travel times taken from
  // it count from the bat.
  hb_.origin = ball.position;
  hb_.position = ball.position;
  hb_.ballAngle = ball.ballAngle;
  hb_.horizontalSpeed = ball.horizontalSpeed;
  hb_.ballTimingFirstBounceDistance = hit.nextPitchDistance;
  // A lofted ball keeps its speed in the planner's travel times, so its friction is zero.
  hb_.friction = hit.lofted ? 0 : setup.groundFriction;
  hb_.minRollingSpeed = kMinRollingSpeed;
  CatchingSpot spot = FixBallCatchingSpot(hb_.origin, hb_.ballAngle, hb_.ballTimingFirstBounceDistance, 1, 0,
                                          centre, limits_.groundRadius);
  hb_.ballPreCatchingDistance = spot.ballPreCatchingDistance;
  hb_.ballCatchingSpot = spot.spot;

  FieldingSide side;
  side.leftHanded = setup.leftHanded;
  side.playerFielding = setup.playerFielding;
  side.reactionSeconds = kFielderReactionSeconds;
  for (int i = 1; i <= noOfFielders; ++i)
    side.slip[i] = IsSlipPosition(fielders_.figure(i).position, setup.keeperStart, {0, 0, 9.95f},
                                  setup.leftHanded, setup.bowlerType == "spin");
  fielders_.SetActiveFielders(side, hb_);
  // The batsmen do not run off the three defences.
  if (setup.ballStatus == "shotSuccess" && IsDefensiveStroke(setup.shotPlayed)) fielders_.SetCanTakeRun(false);

  // The keeper runs up to the stumps; the bowler's-end fielder to his waiting spot.
  const std::string keeperDir = PostBattingWicketKeeperDirection(ball.ballAngle);
  keeper_ = {};
  keeper_.keeper = true;
  keeper_.start = keeper_.position = setup.keeperStart;
  // The spots lie 0.55 to 0.65 m behind the stumps at z 9.95, shifted 0.6 m towards the side the
  // ball went.
  keeper_.spot = keeperDir == "offSide"   ? engine::Vec3{-0.6f, 0, 10.5f}
                 : keeperDir == "legSide" ? engine::Vec3{0.6f, 0, 10.5f}
                                          : engine::Vec3{0, 0, 10.6f};
  keeper_.moveSeconds = KeeperMoveToStumpsSeconds(setup.bowlerType, keeperDir);
  BowlerEndBall f10Ball = BowlerEndBallFor(setup);
  // The sign of the ball's x direction: an angle of 45 gives 1 and 180 gives -1, while exactly 90
  // or 270 falls to -1.
  f10Ball.umpireRunDirection = ball.ballAngle < 90 || ball.ballAngle > 270 ? 1 : -1;
  f10_.ResetForBall(f10Ball, setup.bowlerEndCalls);
  f10_.ShowFielder10(true, false);
}

// No chase is planned, and neither hb_ nor the keeper's spot is set up here, so the ball has to be
// advanced with PadsStep and not with Step.
void FieldedBall::BeginOffThePads(const BallFlight& ball, const FieldedBallSetup& setup) {
  setup_ = setup;
  result_ = {};
  ball_ = ball;
  hit_ = {};
  runOutJudged_ = false;
  ropeTime_ = -1;
  t_ = 0;
  fielders_.timeBetweenBalls = setup.timeBetweenBalls;
  fielders_.ResetFielders(sets_, setup.fieldSet, setup.leftHanded, {0, 0, 8.73f});
  fielders_.SetCanTakeRun(false);
  runners_.ResetForBall({0.3f, 0, 8.9f}, {-1.2f, 0, -8.3f});
  keeper_ = {};
  BowlerEndBall f10Ball = BowlerEndBallFor(setup);
  f10Ball.ballStatus = "onPads";
  f10_.ResetForBall(f10Ball, setup.bowlerEndCalls);
  f10_.ShowFielder10(true, false);
}

bool FieldedBall::PadsStep(float dt, BallFlight& ball) {
  if (result_.reported) return true;
  // Nobody runs and no other fielder moves: he walks in to the ball and holds it.
  Fielder10Frame(dt, ball, true);
  ball_ = ball;
  t_ += dt;
  result_.gameSeconds = t_;
  FromFielder10();
  return result_.reported;
}

// Gathers what the bowler's-end fielder needs to know, lets him act, then carries out his requests
// on the other fielders. Off the pads the running fields keep their defaults and he looks at the
// ball itself instead of the planned collecting point.
void FieldedBall::Fielder10Frame(float dt, BallFlight& ball, bool pads) {
  BowlerEndPlay p;
  p.throwInAir = fielders_.ballStatus() == "throw";
  p.thrownToHim = fielders_.isFielderthrown() && fielders_.savedThrowTo() == "Fielder10";
  p.caught = fielders_.ballResult() == "wicket";
  p.takenByFielder = fielders_.ballPickedByFielder() || fielders_.isFielderthrown();
  p.fielderSpeed = fielders_.fielderSpeed();
  p.ballOnboundaryLine = hit_.ballOnboundaryLine;
  p.focus = pads ? ball.position : fielders_.collectFocus();
  if (!pads) {  // nobody runs off the pads
    // runOut() is read as "a run is in progress", not as a dismissal; Receive uses it in the same
    // sense.
    p.runInProgress = runners_.runOut();
    p.outOfGround = runners_.IsOutOfGround();
    p.batEdgeZ = runners_.BatEdgeZ();
    p.batsmanZ = runners_.batsmanPosition().z;
    p.currentBallNoOfRuns = runners_.currentBallNoOfRuns();
  }
  f10_.ActivateBowler(t_, dt, ball, p);
  const BowlerEndRequests& r = f10_.requests();
  if (r.closeRunning) fielders_.SetCanTakeRun(false);
  if (r.ballGathered) {
    fielders_.SetPauseTheBall(true);
    fielders_.SetBallStatus("");
  }
  if (r.stopTheFielders) {
    fielders_.SetPauseTheBall(true);
    fielders_.StopTheFielders();
  }
}

void FieldedBall::FromFielder10() {
  if (!f10_.reported()) return;
  const BowlerEndReport& r = f10_.report();
  result_.report = r.report.report;
  result_.end = r.end;
  result_.referred = f10_.referred;
  result_.deferral = r.deferral;
  result_.bowlerEnd = true;
  result_.reported = true;
}

// Fills the shared result for endings that go through ReportFor. `out` is the batsman dismissed, 0
// for nobody. Boundaries and the not-out after a replay build their results themselves.
void FieldedBall::Finish(FieldingEnding e, int runs, int out, bool keeperEnd) {
  ReportValues v;
  v.runs = runs;
  v.savedRuns = runs;
  v.striker = setup_.striker;
  v.bowler = setup_.bowler;
  v.batsmanOut = out;
  v.catcher = fielders_.caughtBy();
  result_.report = ReportFor(e, v).report;
  result_.end = EndName(e);
  result_.deferral = DeferralFor(e, keeperEnd, runs);
  result_.reported = true;
}

float FieldedBall::SecondsUntilReturn() const {
  // When the wicket can be broken: the ball's way to the fielder, his gather and throw, the
  // throw's flight and the take. The same times the fielders take, so a batsman who reads
  // it right is never run out by more than his own margin.
  auto nearerEnd = [&](const engine::Vec3& p) {
    // The computer assumes the throw goes to the closer end, but counts the bowler's end only
    // while that fielder takes part in the return.
    const float toKeeper = HorizontalDistance(p, keeper_.spot);
    return f10_.takesPartInTheReturn() ? std::min(toKeeper, HorizontalDistance(p, f10_.ThrowTarget())) : toKeeper;
  };
  if (fielders_.ballStatus() == "throw") {
    const engine::Vec3 to = fielders_.savedThrowTo() == "Fielder10" ? f10_.position() : keeper_.position;
    // The floor of 5 m/s keeps a slow or stopped throw from giving a huge or infinite time: 20 m
    // at 2 m/s counts as 4 s of flight, not 10.
    return HorizontalDistance(ball_.position, to) / std::max(ball_.horizontalSpeed, 5.0f) + kTakeToBreakSeconds;
  }
  if (gatheredAt_ >= 0) {
    const float release = gatherHurried_ ? kGatherToReleaseSeconds : kGatherToReleaseUnhurried;
    // The part of the gather already done is taken off and the rest held at zero, so a late
    // release does not shorten the flight time.
    return std::max(0.0f, release - (t_ - gatheredAt_)) + nearerEnd(ball_.position) / kThrowSpeed +
           kTakeToBreakSeconds;
  }
  // Not yet in hand: where and when the first fielder meets it.
  const float s = fielders_.shortestBallPickupDistance();
  // Fallback guesses for when the plan has nobody meeting the ball, since the planned distance
  // then stays at its default of 1000 and fails the test below.
  float meet = 3, from = 40;
  if (s < 80) {
    // He takes it as it comes within a metre of him.
    meet = std::max(0.0f, BallTravelTime(hb_, s - 1) - t_);
    // BallTravelTime counts from the bat, hence the subtraction of t_ above. The throw is measured
    // from the planned meeting point, not from where the ball is now.
    from = nearerEnd(PointAlong(hb_.origin, s, hb_.ballAngle));
  }
  return meet + kGatherToReleaseSeconds + from / kThrowSpeed + kTakeToBreakSeconds;
}

ComputerRunView FieldedBall::RunView(float margin, bool stopped) const {
  ComputerRunView view;
  view.ballPickedByFielder = fielders_.ballPickedByFielder();
  const engine::Vec3 to = fielders_.savedThrowTo() == "Fielder10" ? f10_.position() : keeper_.position;
  view.ballToReceiver = HorizontalDistance(ball_.position, to);
  view.aiCancelRun = stopped;
  view.secondsSinceShot = t_;
  view.secondsUntilReturn = SecondsUntilReturn();
  view.margin = margin;
  view.meetsInsideRing = !view.ballPickedByFielder && fielders_.shortestBallPickupDistance() < kRingMeetDistance;
  return view;
}

void FieldedBall::ComputerRunning(engine::Random& random) {
  if (!setup_.computerBats || !fielders_.canTakeRun()) return;
  // The margin is drawn once per ball, on the first frame a run is allowed. A new draw every frame
  // would let the computer change its mind until a risky value came up.
  if (!riskDrawn_) {
    riskMargin_ = random.Range(-0.5f, 1.0f);
    riskDrawn_ = true;
  }
  const ComputerRunCall call = LookForRunByComputerBatsman(RunView(riskMargin_, aiCancelRun_));
  // A stop is remembered for the rest of the ball and passed back through RunView.
  if (call == ComputerRunCall::Stop) aiCancelRun_ = true;
  const bool haltedAfterRun = runners_.nonStrikerStatus() == "comeToHalt" && runners_.takingRun();
  // The first run needs just the call. Each further one has to wait until the non-striker has come
  // to a halt after a run, and none starts while one is in progress.
  if (call == ComputerRunCall::Run && (computerNewRunAttempt_ || haltedAfterRun) && !runners_.runOut()) {
    runners_.InitRun(true, t_);
    computerNewRunAttempt_ = false;
  }
}

// Takes a throw through a chain of states: waitForBall, waitToCollect, then a plain collect that
// leads to "end", or a collect and stump that leads through runOutAppeal to waitForResult. A state
// entered in the collecting block has its waiting time tested from the next frame on.
void FieldedBall::Receive(Receiver& r) {
  const float tbb = setup_.timeBetweenBalls;
  if (r.state == "waitForBall") r.state = "waitToCollect";
  const float d = HorizontalDistance(ball_.position, r.position);
  if (r.state == "waitToCollect" && fielders_.ballStatus() == "throw") {
    const float frames = 6.0f;
    // The take starts when the ball is six clip frames, 0.24 s, away: at 20 m/s that is within 4.8
    // m.
    if (d < frames * animationFPSDivide * ball_.horizontalSpeed) {
      fielders_.SetCanTakeRun(false);
      // Larger than any distance on the ground, so the first comparison below cannot mistake the
      // ball for one moving away.
      r.stored = 10000;
      r.state = runners_.runOut() ? "collectTheThrowAndStump" : "collectTheThrow";
      r.clipTime = 0;
    }
  }
  if (r.state == "collectTheThrow" || r.state == "collectTheThrowAndStump") {
    r.clipTime += 1.0f / 60;
    // A fast ball can step past the 0.5 m circle between two frames. Once its distance stops
    // shrinking it counts as taken, and the stored -1 keeps that true on later frames.
    const bool away = !(d < r.stored);
    r.stored = away ? -1 : d;
    if (d < 0.5f || away) {
      fielders_.SetPauseTheBall(true);
      fielders_.SetBallStatus("");
      if (r.state == "collectTheThrow") {
        r.state = "end";
        r.stateTime = t_;
      }
    }
    // 8 frames make 0.32 s, later than the 0.24 s of flight at which the clip began, so the ball
    // should be in hand when the wicket is broken.
    const float breakAt = 8 * animationFPSDivide;
    if (r.state == "collectTheThrowAndStump" && r.clipTime > breakAt) {
      // The verdict and the completed runs are fixed at this moment, so running during the appeal
      // does not change them.
      r.isRunOut = runners_.IsOutOfGround();
      r.savedRuns = runners_.currentBallNoOfRuns();
      runOutJudged_ = r.isRunOut;
      r.state = "runOutAppeal";
      r.stateTime = t_;
    }
  } else if (r.state == "end" && t_ > r.stateTime + 1 + tbb) {
    Finish(setup_.overStepBall ? FieldingEnding::ReturnGatheredOnOverstep : FieldingEnding::ReturnGathered,
           runners_.currentBallNoOfRuns(), 0, r.keeper);
  } else if (r.state == "runOutAppeal" && t_ > r.stateTime + 1 + tbb) {
    r.state = "waitForResult";
    // With no extra time between balls the result follows about 4 s after the wicket is broken: 1
    // s of appeal, then 3 s of waiting.
    r.stateTime = t_;
  } else if (r.state == "waitForResult" && t_ > r.stateTime + 3 + tbb) {
    const int out = RunOutScenario('w', runners_.batsmanPosition().z, setup_.striker, setup_.nonStriker);
    if (r.isRunOut) {
      Finish(setup_.overStepBall ? FieldingEnding::RunOutOnOverstep : FieldingEnding::RunOutKeeperEnd, r.savedRuns,
             out);
    } else {
      ReportValues v{r.savedRuns, r.savedRuns, setup_.striker, setup_.bowler, 0, 0};
      const FieldingEnding e = setup_.overStepBall ? FieldingEnding::NotOutAfterReplayOnOverstep
                                                   : FieldingEnding::NotOutAfterReplay;
      result_.report = ReportFor(e, v).report;
      result_.end = setup_.overStepBall ? "no ball" : "runs";
      result_.deferral = DeferralFor(e, r.keeper, r.savedRuns);
      result_.reported = true;
    }
  }
}

bool FieldedBall::Step(float dt, engine::Random& random) {
  if (result_.reported) return true;
  const float tbb = setup_.timeBetweenBalls;
  const engine::Vec3 centre{0, 0, 0};
  // Ball movement: the hit ball, or the throw.
  if (!fielders_.pauseTheBall()) {
    if (fielders_.ballStatus() == "throw") {
      fielders_.ThrowingBallMovement(ball_, dt);
    } else if (!hit_.ballOnboundaryLine || ball_.horizontalSpeed > 0) {
      BattingBallMovement(ball_, hit_, limits_, setup_.groundFriction, dt);
    }
  }
  // A throw is not tested against the rope. The flag makes this happen once per ball, so ropeTime_
  // keeps the moment of crossing, and running is closed from then on.
  if (fielders_.ballStatus() != "throw" && !hit_.ballOnboundaryLine &&
      DistanceFromCentre(ball_.position, limits_) > limits_.groundRadius) {
    hit_.ballOnboundaryLine = true;
    fielders_.SetCanTakeRun(false);
    ropeTime_ = t_;
  }
  if (ropeTime_ >= 0 && t_ > ropeTime_ + tbb + 2) {
    const bool six = hit_.canBe4or6 == 6;
    const int runs = six ? 6 : 4;
    if (setup_.overStepBall) {
      result_.report = {0, 1, runs, 1, setup_.striker, 0, 0, setup_.bowler, 0, 0, true};
    } else {
      result_.report = {1, 1, runs, 0, setup_.striker, 0, 0, setup_.bowler, 0, 0, true};
    }
    result_.end = six ? "six" : "four";
    result_.reported = true;
    result_.gameSeconds = t_;
    return true;
  }

  // Receivers move into place.
  const float k = std::min(1.0f, t_ / keeper_.moveSeconds);
  if (keeper_.state.empty() || keeper_.state == "waitForBall") {
    keeper_.position = Lerp(keeper_.start, keeper_.spot, k);
    if (k >= 1 && keeper_.state.empty()) keeper_.state = "waitForBall";
  }

  FieldingBallState s;
  s.ball = &ball_;
  s.hit = &hit_;
  s.origin = hb_.origin;
  s.groundCenter = centre;
  s.topEdge = false;
  s.powerShot = hit_.lofted;
  s.overStepBall = setup_.overStepBall;
  s.lineFreeHit = setup_.lineFreeHit;
  s.freeHit = setup_.freeHit;
  s.keeperPosition = keeper_.position;
  s.keeperReachedStumps = k >= 1;
  s.keeperTarget = keeper_.spot + engine::Vec3{0, 0.8f, 0};
  s.fielder10Position = f10_.position();
  s.fielder10WaitingForBall = f10_.waitingForBall();
  s.fielder10Target = f10_.ThrowTarget() + engine::Vec3{0, 0.8f, 0};
  s.strikerZ = runners_.batsmanPosition().z;
  fielders_.ActivateFielders(s, t_, dt, random);
  // Noted on the first frame the ball is held and not yet thrown. It must follow ActivateFielders,
  // which can pause the ball in this same frame, and it starts the countdown in
  // SecondsUntilReturn.
  if (gatheredAt_ < 0 && fielders_.pauseTheBall() && fielders_.ballStatus() != "throw") {
    gatheredAt_ = t_;
    gatherHurried_ = runners_.batsmanPosition().z < 8;  // the fielder's own test
  }
  for (int i = 1; i <= noOfFielders; ++i)
    result_.widestFielder = std::max(result_.widestFielder, HorizontalDistance(fielders_.figure(i).position, centre));
  // A catch ends the ball before the batsmen and the receivers get their turn in this frame.
  if (fielders_.catchReported()) {
    Finish(fielders_.catchOnFreeHit() ? FieldingEnding::CatchOnFreeHit : FieldingEnding::Catch, 0, setup_.striker);
    result_.gameSeconds = t_;
    return true;
  }

  // The computer decides before RunnerActions, so a run it starts is acted on in the same frame.
  ComputerRunning(random);
  runners_.RunnerActions(t_, dt, fielders_.canTakeRun(), runOutJudged_, hit_.ballOnboundaryLine, 0,
                         !setup_.computerBats);

  // The receiver of the throw gathers it and judges the run-out: the keeper, or the
  // bowler's-end fielder, who also walks in to a defensive stroke himself.
  if (fielders_.isFielderthrown() && fielders_.savedThrowTo() != "Fielder10") Receive(keeper_);
  Fielder10Frame(dt, ball_, false);
  // Applied after the runners have moved, so they learn of the verdict on the next frame.
  if (f10_.wicketBroken()) runOutJudged_ = f10_.isRunOut;
  FromFielder10();
  t_ += dt;
  result_.gameSeconds = t_;
  return result_.reported;
}

// Plays a whole ball in fixed steps of 1/60 s. If maxSeconds passes first, the result comes back
// with `reported` still unset, which callers have to check.
FieldedBallResult FieldedBall::Play(const Launch& launch, const FieldedBallSetup& setup, engine::Random& random,
                                    float maxSeconds) {
  BallFlight ball;
  ball.Reset();
  ball.position = {0, 0.3f, 8.9f};
  ball.ballRadius = 0.05f;
  ball.ballAngle = launch.ballAngle;
  ball.horizontalSpeed = launch.horizontalSpeed;
  ball.ballProjectileAngle = launch.ballProjectileAngle;
  ball.ballProjectileAnglePerSecond = launch.ballProjectileAnglePerSecond;
  ball.ballProjectileHeight = launch.ballProjectileHeight;
  ball.ballNoOfBounce = 0;
  BattedBall hit;
  hit.lofted = launch.lofted;
  hit.nextPitchDistance = launch.ballTimingFirstBounceDistance;
  Begin(ball, hit, setup);
  const float dt = 1.0f / 60;
  while (t_ < maxSeconds && !Step(dt, random)) {
  }
  return result_;
}

}  // namespace crease
