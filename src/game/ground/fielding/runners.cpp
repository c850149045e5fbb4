/*
 * Advances both batsmen frame by frame through the states run, reachTheCrease, comeToHalt and
 * backToCrease, with the non-striker's state driving the pair. InitRun leaves a request that
 * RunnerActions picks up when a run may start, and touchCancelRun turns both runners round. The
 * parity of the run count decides which figure plays striker, so the roles change as soon as a run
 * is counted.
 */
#include "game/ground/fielding/runners.h"

#include <cmath>
#include <utility>

#include "game/ground/fielding/field_geometry.h"
#include "game/ground/fielding/running_rules.h"

namespace crease {

Runners::Runners(RunnerSpots spots) : spots_(spots) {}

// targetToWin is left alone, so a chase carries on from ball to ball.
void Runners::ResetForBall(const engine::Vec3& batsmanAt, const engine::Vec3& runnerAt) {
  batsman_ = batsmanAt;
  runner_ = runnerAt;
  strikerStatus_ = nonStrikerStatus_ = "backToCrease";
  strikerSpeed_ = nonStrikerSpeed_ = 0;
  direction_ = 1;
  facing_ = -1;  // at the crease, facing the bowler
  takeRun_ = cancel_ = runOut_ = takingRun_ = closed_ = false;
  runs_ = 0;
}

void Runners::InitRun(bool on, float now) {
  takeRun_ = on;
  takeRunTime_ = now;
}

bool Runners::IsOutOfGround() const { return IsBatsmanRunOut(LeftShoeZ(), RightShoeZ(), BatEdgeZ()); }

// The lane is an angle from +x towards +z, so 90 runs up the pitch; a cancelled run goes back
// along the same lane by the sign of direction_ alone.
void Runners::Move(engine::Vec3& p, float lane, float speed, float dt) const {
  float a = lane * DEG2RAD;
  p.x += dt * speed * direction_ * std::cos(a);
  p.z += dt * speed * direction_ * std::sin(a);
}

// A second cancel is refused until the runners have stopped or a new run has begun, because
// cancel_ stays set until then.
bool Runners::touchCancelRun(bool ballOnRope) {
  if (nonStrikerStatus_ != "run" || cancel_ || ballOnRope || closed_) return false;
  if (!InCancelWindow(runs_, batsman_.z)) return false;
  cancel_ = true;
  direction_ = -1;
  return true;
}

void Runners::RunnerActions(float now, float dt, bool canTakeRun, bool runOutJudged,
                            bool ballOnRope, float agilityFactor, bool playerBatting) {
  if (takeRun_ && now - takeRunTime_ > 1) takeRun_ = false;  // the request expires
  // Who is the striker for this run: the batsman figure after an even number of runs.
  engine::Vec3& striker = runs_ % 2 == 0 ? batsman_ : runner_;
  engine::Vec3& nonStriker = runs_ % 2 == 0 ? runner_ : batsman_;
  bool nonStrikerIsBatsman = runs_ % 2 == 1;

  // A request made during a run can still start the next one if the halt begins before it expires;
  // the runners need not stop first.
  if (canTakeRun && !closed_ && takeRun_ &&
      (nonStrikerStatus_ == "backToCrease" || nonStrikerStatus_ == "comeToHalt")) {
    takeRun_ = false;
    runOut_ = takingRun_ = true;
    strikerSpeed_ = nonStrikerSpeed_ = RunnerSpeed(playerBatting, agilityFactor);
    strikerStatus_ = nonStrikerStatus_ = "run";
    cancel_ = false;
    direction_ = 1;
    // Each aim point keeps the runner's own x, so he runs straight along z, and lies 1 beyond the
    // reach line, at -10.3 for the default -9.3.
    strikerLane_ = DirectionAngle(striker, {striker.x, 0, spots_.strikerReachZ - 1});
    nonStrikerLane_ = DirectionAngle(nonStriker, {nonStriker.x, 0, spots_.nonStrikerReachZ + 1});
  }

  if (nonStrikerStatus_ == "run" || nonStrikerStatus_ == "reachTheCrease" ||
      nonStrikerStatus_ == "comeToHalt") {
    // Taken before either move, since the batsman figure may be the striker or the non-striker.
    const float batsmanZ = batsman_.z;
    if (nonStrikerSpeed_ > 0) Move(nonStriker, nonStrikerLane_, nonStrikerSpeed_, dt);
    if (strikerSpeed_ > 0) Move(striker, strikerLane_, strikerSpeed_, dt);
    if (batsman_.z != batsmanZ) facing_ = batsman_.z > batsmanZ ? 1.0f : -1.0f;
  }

  if (nonStrikerStatus_ == "run") {
    bool forward = direction_ > 0;
    if (forward && nonStriker.z > spots_.nonStrikerNearCreaseZ) {
      // Three runs are complete and the fourth is nearly made: it still counts, but no fifth can
      // start.
      if (runs_ >= 3) closed_ = true;
      nonStrikerStatus_ = "reachTheCrease";
    } else if (!forward && nonStriker.z < spots_.strikerNearCreaseZ) {
      // A cancelled run skips reachTheCrease, so it is never counted.
      nonStrikerStatus_ = "comeToHalt";
      runOut_ = false;
    }
  }
  if (nonStrikerStatus_ == "reachTheCrease") {
    // With the default spots the batsman figure is already past 7.28 when he crosses 7.9, so his
    // run counts in that same frame, while the runner must go on to 9.3.
    float completeZ = nonStrikerIsBatsman ? 7.28f : spots_.nonStrikerReachZ;
    if (nonStriker.z > completeZ) {
      runOut_ = false;
      if (!runOutJudged && !ballOnRope) {
        ++runs_;
        if (targetToWin > 0 && --targetToWin == 0) closed_ = true;
      }
      nonStrikerStatus_ = "comeToHalt";
      strikerStatus_ = "comeToHalt";
      // The ends swap with the count: each runner keeps his own lane and speed.
      std::swap(strikerLane_, nonStrikerLane_);
      std::swap(strikerSpeed_, nonStrikerSpeed_);
      return;  // the ends swap with the count; the halt runs from the next frame
    }
  }
  if (nonStrikerStatus_ == "comeToHalt") {
    nonStrikerSpeed_ = ComeToHaltSpeed(nonStrikerSpeed_, dt);
    strikerSpeed_ = ComeToHaltSpeed(strikerSpeed_, dt);
    if (nonStrikerSpeed_ == 0) {
      // Cleared only at a standstill: until then the runners of a cancelled run are still slowing
      // in the backward direction.
      cancel_ = false;
      direction_ = 1;
    }
  }
}

}  // namespace crease
