#include "game/ground/fielding/fielded_ball.h"

#include <algorithm>
#include <cmath>

#include "game/ground/fielding/bowler_end_rules.h"
#include "game/ground/fielding/field_geometry.h"
#include "game/ground/fielding/keeper_rules.h"
#include "game/ground/fielding/running_rules.h"
#include "game/ground/fielding/umpire_rules.h"

namespace crease {

FieldedBall::FieldedBall(const engine::ClipTable& clips, const FieldSets& sets)
    : sets_(sets), fielders_(clips) {}

namespace {

// The receiver of a return at either end.
struct Receiver {
  bool keeper = true;
  engine::Vec3 position;
  std::string state;  // "", "waitForBall", "waitToCollect", "collectTheThrow", ...
  float stored = 10000;
  float stateTime = 0;
  float clipTime = 0;
  bool isRunOut = false;
  int savedRuns = 0;
  bool tight = false, veryTight = false;
};

}  // namespace

FieldedBallResult FieldedBall::Play(const Launch& launch, const FieldedBallSetup& setup,
                                    engine::Random& random, float maxSeconds) {
  FieldedBallResult result;
  const float dt = 1.0f / 60;
  const float tbb = setup.timeBetweenBalls;
  const engine::Vec3 centre{0, 0, 0};
  GroundLimits limits;

  fielders_.timeBetweenBalls = tbb;
  fielders_.ResetFielders(sets_, setup.fieldSet, setup.leftHanded, {0, 0, 8.73f});
  runners_.ResetForBall({0.3f, 0, 8.9f}, {-1.2f, 0, -8.3f});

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

  HitBall hb;
  hb.origin = ball.position;
  hb.position = ball.position;
  hb.ballAngle = launch.ballAngle;
  hb.horizontalSpeed = launch.horizontalSpeed;
  hb.ballTimingFirstBounceDistance = launch.ballTimingFirstBounceDistance;
  CatchingSpot spot = FixBallCatchingSpot(hb.origin, hb.ballAngle, hb.ballTimingFirstBounceDistance,
                                          1, 0, centre, limits.groundRadius);
  hb.ballPreCatchingDistance = spot.ballPreCatchingDistance;
  hb.ballCatchingSpot = spot.spot;

  FieldingSide side;
  side.leftHanded = setup.leftHanded;
  engine::Vec3 keeperStart = setup.leftHanded ? engine::Vec3{0.4f, 0, 22} : engine::Vec3{-0.4f, 0, 22};
  for (int i = 1; i <= noOfFielders; ++i)
    side.slip[i] = IsSlipPosition(fielders_.figure(i).position, keeperStart, {0, 0, 9.95f},
                                  setup.leftHanded, false);
  fielders_.SetActiveFielders(side, hb);

  // The keeper runs up to the stumps; the bowler's-end fielder to his waiting spot.
  std::string keeperDir = PostBattingWicketKeeperDirection(launch.ballAngle);
  engine::Vec3 keeperSpot = keeperDir == "offSide"   ? engine::Vec3{-0.6f, 0, 10.5f}
                            : keeperDir == "legSide" ? engine::Vec3{0.6f, 0, 10.5f}
                                                     : engine::Vec3{0, 0, 10.6f};
  float keeperMove = KeeperMoveToStumpsSeconds("fast", keeperDir);
  Receiver keeper;
  keeper.position = keeperStart;
  std::string f10Dir = PostBattingStumpFielderDirection(DirectionAngle({0, 0, -9.95f}, fielders_.collectFocus()));
  engine::Vec3 f10Spot = f10Dir == "straight"    ? engine::Vec3{0, 0, -10.6f}
                         : f10Dir == "offSide"   ? engine::Vec3{-0.8f, 0, -10.4f}
                         : f10Dir == "legSide"   ? engine::Vec3{0.8f, 0, -10.4f}
                                                 : engine::Vec3{0, 0, kStraightDownSpotZ};
  engine::Vec3 f10Start{1.6f, 0, -4.01f + 1};
  Receiver f10;
  f10.keeper = false;
  f10.position = f10Start;
  float f10Move = Fielder10MoveSeconds("fast");

  FieldingRecords records;
  bool computerNewRunAttempt = true;
  bool aiCancelRun = false;
  bool runOutJudged = false;
  float ropeTime = -1;
  float t = 0;

  auto finish = [&](FieldingEnding e, int runs, int out) {
    ReportValues v;
    v.runs = runs;
    v.savedRuns = runs;
    v.striker = setup.striker;
    v.bowler = setup.bowler;
    v.batsmanOut = out;
    v.catcher = fielders_.caughtBy();
    result.report = ReportFor(e, v);
    result.end = EndName(e);
    result.reported = true;
  };

  for (; t < maxSeconds && !result.reported; t += dt) {
    // Ball movement: the hit ball, or the throw.
    if (!fielders_.pauseTheBall()) {
      if (fielders_.ballStatus() == "throw") {
        fielders_.ThrowingBallMovement(ball, dt);
      } else if (!hit.ballOnboundaryLine || ball.horizontalSpeed > 0) {
        BattingBallMovement(ball, hit, limits, kDefaultGroundFriction, dt);
      }
    }
    if (fielders_.ballStatus() != "throw" && !hit.ballOnboundaryLine &&
        DistanceFromCentre(ball.position, limits) > limits.groundRadius) {
      hit.ballOnboundaryLine = true;
      fielders_.SetCanTakeRun(false);
      ropeTime = t;
    }
    if (ropeTime >= 0 && t > ropeTime + tbb + 2) {
      ReportValues v;
      v.striker = setup.striker;
      v.bowler = setup.bowler;
      bool six = hit.canBe4or6 == 6;
      result.report.report = {1, 1, six ? 6 : 4, 0, setup.striker, 0, 0, setup.bowler, 0, 0, true};
      result.end = six ? "six" : "four";
      result.reported = true;
      break;
    }

    // Receivers move into place.
    float k = std::min(1.0f, t / keeperMove);
    if (keeper.state.empty() || keeper.state == "waitForBall") {
      keeper.position = Lerp(keeperStart, keeperSpot, k);
      if (k >= 1 && keeper.state.empty()) keeper.state = "waitForBall";
    }
    float m = std::min(1.0f, t / f10Move);
    if (f10.state.empty() || f10.state == "waitForBall") {
      f10.position = Lerp(f10Start, f10Spot, m);
      if (m >= 1 && f10.state.empty()) f10.state = "waitForBall";
    }

    FieldingBallState s;
    s.ball = &ball;
    s.hit = &hit;
    s.origin = hb.origin;
    s.groundCenter = centre;
    s.topEdge = false;
    s.powerShot = launch.lofted;
    s.keeperPosition = keeper.position;
    s.keeperReachedStumps = k >= 1;
    s.keeperTarget = keeperSpot + engine::Vec3{0, 0.8f, 0};
    s.fielder10Position = f10.position;
    s.fielder10WaitingForBall = f10.state == "waitForBall";
    s.fielder10Target = f10Spot + engine::Vec3{0, 0.8f, 0};
    s.strikerZ = runners_.batsmanPosition().z;
    fielders_.ActivateFielders(s, t, dt, false, records, random);
    for (int i = 1; i <= noOfFielders; ++i)
      result.widestFielder = std::max(result.widestFielder, HorizontalDistance(fielders_.figure(i).position, centre));
    if (fielders_.catchReported()) {
      finish(fielders_.catchOnFreeHit() ? FieldingEnding::CatchOnFreeHit : FieldingEnding::Catch, 0,
             setup.striker);
      break;
    }

    // The computer's running.
    if (setup.computerBats && fielders_.canTakeRun()) {
      ComputerRunView view;
      view.ballPickedByFielder = fielders_.ballPickedByFielder();
      Receiver& to = fielders_.savedThrowTo() == "Fielder10" ? f10 : keeper;
      view.ballToReceiver = HorizontalDistance(ball.position, to.position);
      view.aiCancelRun = aiCancelRun;
      view.secondsSinceShot = t;
      view.shortestBallPickupDistance = fielders_.shortestBallPickupDistance();
      ComputerRunCall call = LookForRunByComputerBatsman(view);
      if (call == ComputerRunCall::Stop) aiCancelRun = true;
      bool haltedAfterRun = runners_.nonStrikerStatus() == "comeToHalt" && runners_.takingRun();
      if (call == ComputerRunCall::Run && (computerNewRunAttempt || haltedAfterRun) &&
          !runners_.runOut()) {
        runners_.InitRun(true, t);
        computerNewRunAttempt = false;
      }
    }
    runners_.RunnerActions(t, dt, fielders_.canTakeRun(), runOutJudged, hit.ballOnboundaryLine, 0, false);

    // The receiver of the throw gathers it and judges the run-out.
    if (fielders_.isFielderthrown()) {
      Receiver& r = fielders_.savedThrowTo() == "Fielder10" ? f10 : keeper;
      if (r.state == "waitForBall") r.state = "waitToCollect";
      float d = HorizontalDistance(ball.position, r.position);
      if (r.state == "waitToCollect" && fielders_.ballStatus() == "throw") {
        float frames = r.keeper ? 6.0f : 7.0f;
        if (d < frames * animationFPSDivide * ball.horizontalSpeed) {
          fielders_.SetCanTakeRun(false);
          r.stored = 10000;
          r.state = runners_.runOut() ? "collectTheThrowAndStump" : "collectTheThrow";
          r.clipTime = 0;
        }
      }
      if (r.state == "collectTheThrow" || r.state == "collectTheThrowAndStump") {
        r.clipTime += dt;
        bool away = !(d < r.stored);
        r.stored = away ? -1 : d;
        if (d < 0.5f || away) {
          fielders_.SetPauseTheBall(true);
          fielders_.SetBallStatus("");
          if (r.state == "collectTheThrow") {
            r.state = "end";
            r.stateTime = t;
          }
        }
        float breakAt = (r.keeper ? 8 : 9) * animationFPSDivide;
        if (r.state == "collectTheThrowAndStump" && r.clipTime > breakAt) {
          r.isRunOut = runners_.IsOutOfGround();
          r.savedRuns = runners_.currentBallNoOfRuns();
          if (!r.keeper) {
            RunOutCall call = IsTightRunoutCall(runners_.BatEdgeZ());
            r.tight = RefersRunOut(call.tight, false, true, 0);
            r.veryTight = call.veryTight;
          }
          runOutJudged = r.isRunOut;
          r.state = "runOutAppeal";
          r.stateTime = t;
        }
      } else if (r.state == "end" && t > r.stateTime + 1 + tbb) {
        finish(FieldingEnding::ReturnGathered, runners_.currentBallNoOfRuns(), 0);
      } else if (r.state == "runOutAppeal" && t > r.stateTime + 1 + tbb) {
        r.state = r.tight ? "waitForThirdUmpireSignal" : "waitForResult";
        r.stateTime = t;
      } else if (r.state == "waitForThirdUmpireSignal" &&
                 t > r.stateTime + 4 + ThirdUmpirePendingSeconds(r.veryTight) + 1) {
        int out = RunOutScenario('b', runners_.batsmanPosition().z, setup.striker, setup.nonStriker);
        ReportValues v{r.savedRuns, r.savedRuns, setup.striker, setup.bowler, out, 0};
        result.report = ReportFor(r.isRunOut ? FieldingEnding::ReferralUpheld
                                             : FieldingEnding::ReferralTurnedDown, v);
        result.end = r.isRunOut ? "run out" : "runs";
        result.reported = true;
      } else if (r.state == "waitForResult" && t > r.stateTime + 3 + tbb) {
        int out = RunOutScenario(r.keeper ? 'w' : 'b', runners_.batsmanPosition().z, setup.striker,
                                 setup.nonStriker);
        if (r.isRunOut) {
          finish(r.keeper ? FieldingEnding::RunOutKeeperEnd : FieldingEnding::RunOutBowlerEnd,
                 r.savedRuns, out);
        } else {
          ReportValues v{r.savedRuns, r.savedRuns, setup.striker, setup.bowler, 0, 0};
          result.report = ReportFor(FieldingEnding::NotOutAfterReplay, v);
          result.end = "runs";
          result.reported = true;
        }
      }
    }
  }
  result.gameSeconds = t;
  return result;
}

}  // namespace crease
