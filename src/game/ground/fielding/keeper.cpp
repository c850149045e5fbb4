/*
 * Takes the keeper through a ball as a state machine held in wicketKeeperStatus and advanced by
 * PreBattingFrame, one call per frame. ResetForBall must come first: it empties the status and
 * puts him on his spot. He then fixes the ball's geometry, picks a clip, attempts the catch, and
 * either misses or goes on through a possible stumping to the umpires' decisions. The waits share
 * stayStartTime_, which is restarted as a state is entered. Report closes the machine and ends the
 * ball on the ground.
 */
#include "game/ground/fielding/keeper.h"

#include <cmath>

#include "game/ground/delivery/ground_controller.h"
#include "game/ground/fielding/field_geometry.h"
#include "game/ground/fielding/fielding_reports.h"
#include "game/ground/fielding/replay_endings.h"

namespace crease {
namespace {

constexpr float kFrame = 0.04f;  // animationFPSDivide
// The striker's return to his crease after "ReturnToCrease2": his bat edge is this far
// short of the crease when he starts back and grounds beyond it by frame 9.
constexpr float kReturnStartZ = 8.0f, kReturnFrame9Z = 9.0f;

engine::Vec3 Marker(const engine::Scene& scene, const char* name, engine::Vec3 fallback) {
  const engine::SceneObject* o = scene.Find(name);
  return o ? o->Position() : fallback;
}

}  // namespace

KeeperSpots KeeperSpots::FromScene(const engine::Scene& scene) {
  // A marker the scene lacks leaves the default from the header in place, such as x -0.4 and z 22
  // for rhbFast.
  KeeperSpots s;
  s.rhbFast = Marker(scene, "WicketKeeperInitPos4RHBFast", s.rhbFast);
  s.lhbFast = Marker(scene, "WicketKeeperInitPos4LHBFast", s.lhbFast);
  s.rhbSpin = Marker(scene, "WicketKeeperInitPos4RHBSpin", s.rhbSpin);
  s.lhbSpin = Marker(scene, "WicketKeeperInitPos4LHBSpin", s.lhbSpin);
  return s;
}

engine::Vec3 KeeperSpots::For(const std::string& bowlerType, bool leftHanded) const {
  // Any type other than "spin", so "medium" too, uses the fast bowler's spots.
  if (bowlerType == "spin") return leftHanded ? lhbSpin : rhbSpin;
  return leftHanded ? lhbFast : rhbFast;
}

Keeper::Keeper(const engine::ClipTable& clips, KeeperSpots spots) : anim_(clips, "keeper"), spots_(spots) {}

// The empty status is the machine's start state. The saved return speed is not reset, as
// AfterCleanTake sets it before Stumping reads it; playModeSelected and isLineFreeHitBallCompleted
// also keep their values from ball to ball.
void Keeper::ResetForBall(const std::string& bowlerType, bool leftHanded) {
  wicketKeeperStatus.clear();
  wicketKeeperIsActive = wicketKeeperCatchingAnimationSelected = keeperCaughtDiffCatch = false;
  wicketKeeperAnimationClip.clear();
  wicketKeeperCatchingFrame = 0;
  geometry = {};
  isStumped = false;
  stumpingReturnAnimationType = 0;
  holds_ = wideSignalShown_ = false;
  returnClipTime_ = 0;
  record_ = {};
  position_ = spots_.For(bowlerType, leftHanded);
  anim_.Play("PitchlineLite_KeeperPreIdle01");
}

double Keeper::Since(const GroundController& g) const { return g.Now() - stayStartTime_; }

void Keeper::Activate(GroundController& g) {
  wicketKeeperIsActive = true;
  // Geometry is taken once, from where the ball is now, and not refreshed each frame. A ball that
  // changes path needs EdgeComing to measure it again.
  geometry = ActivateWicketKeeper(position_, g.flight.position, g.flight.ballAngle);
  record_.activated = true;
  record_.opposite = geometry.opposite;
}

// Emptying the status and the selection flag makes the next PreBattingFrame choose a clip afresh.
// Activating here also means an edge does not wait for the first bounce.
void Keeper::EdgeComing(GroundController& g) {
  wicketKeeperCatchingAnimationSelected = false;
  wicketKeeperStatus.clear();
  Activate(g);
}

void Keeper::ChooseClip(GroundController& g) {
  wicketKeeperCatchingAnimationSelected = true;
  // For a ball still on its way KeeperCanTake returns true, so an edge gets an appeal clip unless
  // it is already at him and out of reach.
  const bool appeal = g.hit.edgeCatch &&
                      KeeperCanTake(position_, g.flight.position, wicketKeeperStatus, geometry.opposite);
  const engine::Vec3 spot = g.ground().bowlingSpotGO->Position();
  const KeeperCatchClip c = ChooseKeeperCatchClip(geometry.opposite, geometry.theta, appeal,
                                                  g.currentBowlerType == "spin",
                                                  HorizontalDistance(spot, position_));
  wicketKeeperAnimationClip = c.clip;
  wicketKeeperCatchingFrame = c.frame;
  // Clips without a value here leave the flag as it was.
  if (c.diffCatch) keeperCaughtDiffCatch = *c.diffCatch;
  record_.clip = c.clip;
}

void Keeper::PreBattingFrame(GroundController& g, float dt) {
  if (!wicketKeeperIsActive) {
    // He follows the delivery from its first bounce (a full toss from the popping crease).
    if (g.flight.ballNoOfBounce < 1 && g.flight.position.z < 8.73f) return;
    Activate(g);
  }
  if (!wicketKeeperCatchingAnimationSelected) ChooseClip(g);
  const engine::Vec3 b = g.flight.position;
  // The ball travels towards larger z. With the keeper at z 11.2, a ball at 10.8 has arrived, and
  // so has one that jumped past him within a frame.
  const bool arrived = std::fabs(position_.z - b.z) < 0.5f || b.z > position_.z;
  if (wicketKeeperStatus.empty()) {
    const float d = HorizontalDistance(position_, b);
    // The right side is how far the ball flies before the clip reaches its catching frame. For
    // frame 10 and a speed of 20 that is 10 x 0.04 x 20 = 8, so the clip starts once the ball is
    // nearer than 8.
    if (d < wicketKeeperCatchingFrame * kFrame * g.flight.horizontalSpeed || arrived) {
      anim_.CrossFade(wicketKeeperAnimationClip, 0.1f);
      anim_.SetSpeed(wicketKeeperAnimationClip, g.currentBowlerType == "spin" ? 1.5f : 1.0f);
      wicketKeeperStatus = "catchAttempt";
      // The chest and hip takes slide him onto the ball's line.
      if (wicketKeeperAnimationClip == "chestCatch" || wicketKeeperAnimationClip == "spinHipCatch")
        position_.x += geometry.theta > 0 ? -geometry.opposite : geometry.opposite;
    }
  }
  // Not an else branch: a ball that has already arrived gets its attempt and its outcome in the
  // same frame.
  if (wicketKeeperStatus == "catchAttempt" && arrived) {
    if (geometry.opposite <= wicketKeeprMaxCatchingDistance) {
      stayStartTime_ = g.Now();
      wicketKeeperStatus = "catchEnd";
      holds_ = true;
      g.ballStatus = "keeperTake";
      g.flight.horizontalSpeed = 0;
      g.flight.position = {position_.x, 0.8f, position_.z};
      // Called last because it may replace "catchEnd" with "stumpingAttempt".
      AfterCleanTake(g);
    } else {
      g.hit.canBe4or6 = 4;
      // No branch of Decisions handles this status, so the keeper does nothing more with the ball;
      // missed() reports it.
      wicketKeeperStatus = "catchMissed";
    }
    return;
  }
  if (wicketKeeperStatus == "stumpingAttempt") {
    Stumping(g, dt);
    return;
  }
  Decisions(g);
}

void Keeper::AfterCleanTake(GroundController& g) {
  StumpingChance c;
  c.spinBowler = g.currentBowlerType == "spin";
  c.edgeCatch = g.hit.edgeCatch;
  c.freeHit = g.freeHit;
  c.keeperClip = wicketKeeperAnimationClip;
  // An empty stroke clip rules a stumping out, so a ball that was hit never leads to one here.
  c.strokeClip = g.ballHitTheBall ? "" : g.batsmanAnimation;
  if (!StumpingAttempted(c)) return;
  record_.stumpingAttempted = true;
  wicketKeeperStatus = "stumpingAttempt";
  position_.z -= 0.5f;
  anim_.CrossFade("collectStumpAppeal", 0.1f);
  stumpingReturnAnimationType = StumpingReturnAnimationType(g.batsmanAnimation);
  if (stumpingReturnAnimationType == 1) {
    // Type 1 strokes start well inside their clip: a cover drive at frame 71, which is 2.84 s,
    // then runs at 2.5 times speed. Type 2 starts at zero with a drawn speed.
    returnClipTime_ = GetBatsmanReturnFrameTimeToCrease(g.batsmanAnimation);
    savedBatsmanReturnToCreaseSpeed = 2.5f;
  } else {
    returnClipTime_ = 0;
    savedBatsmanReturnToCreaseSpeed = g.random().Range(1.0f, 1.2f);
  }
  stumpingStart_ = g.Now();
}

void Keeper::Stumping(GroundController& g, float dt) {
  returnClipTime_ += dt * savedBatsmanReturnToCreaseSpeed;
  // The verdict falls on the first frame after 8 x 0.04 = 0.32 s. At 2.5 times speed that adds at
  // least 20 clip frames, so a cover drive is past 91, beyond its window's end at 87, and he is
  // in.
  if (g.Now() - stumpingStart_ <= 8 * kFrame) return;
  if (stumpingReturnAnimationType == 1) {
    isStumped = IsStumpOut(g.batsmanAnimation, returnClipTime_);
  } else {
    ReturnPose p;
    p.returnClipTime = returnClipTime_;
    // The bat slides from 8 to 9 over nine clip frames. If the verdict comes at 0.333 s, speed 1.0
    // gives frame 8.3 and he is out, while speed 1.2 gives frame 10 and he is in. The legs reach
    // 8.4 at most, short of the 8.7 line, so the bat decides.
    const float k = std::fmin(1.0f, returnClipTime_ / (9 * kFrame));
    p.batEdgeZ = kReturnStartZ + (kReturnFrame9Z - kReturnStartZ) * k;
    p.leftLegZ = p.rightLegZ = p.leftShoeZ = p.rightShoeZ = p.batEdgeZ - 0.6f;
    isStumped = IsStumpOut2(p);
  }
  record_.isStumped = isStumped;
  stayStartTime_ = g.Now();
  // Without an appeal the status goes to "catchEnd", where isStumped is not read: a stumping off
  // an overstep ends as a no-ball.
  const bool appeal = !g.overStepBall && isLineFreeHitBallCompleted && !g.lineFreeHit;
  wicketKeeperStatus = appeal ? "stumpingAppeal" : "catchEnd";
  anim_.CrossFade("appealSpin", 0.2f);
}

void Keeper::Decisions(GroundController& g) {
  const float tbb = g.ground().settings.timeBetweenBalls;
  // This reference follows each assignment below, but the else-if chain runs one branch per call,
  // so a new status waits for the next frame.
  const std::string& s = wicketKeeperStatus;
  const auto wouldComplete = [&](int runs) { return g.wouldCompleteMatch && g.wouldCompleteMatch(runs); };
  if (s == "catchEnd") {
    if (Since(g) < 1 + tbb) return;
    stayStartTime_ = g.Now();
    // The order sets what wins: an overstep comes before a line free hit, then a catch off the
    // edge before any bounce, then a wide.
    if (g.overStepBall) {
      // The one run asked about is the no-ball's own; if it completes the match, no free hit
      // follows and the other hold time applies.
      noBallHold_ = NoBallSignalFor(wouldComplete(1), g.setup().matchType).holdSeconds;
      wicketKeeperStatus = "umpireNoBallAction";
    } else if (g.lineFreeHit) {
      if (g.wideBall) wicketKeeperStatus = "waitForWideSignal";
      else Report(g, "runs", FieldingEnding::CleanTakeOnLineFreeHit);
    } else if (g.hit.edgeCatch && g.flight.ballNoOfBounce == 0) {
      wicketKeeperStatus = "CaughtBehind";
    } else if (g.wideBall) {
      wicketKeeperStatus = "waitForWideSignal";
    } else {
      Report(g, "runs", (g.freeHit ? FieldingEnding::CleanTakeOnFreeHit
                                                   : FieldingEnding::CleanTake));
    }
  } else if (s == "umpireNoBallAction") {
    if (Since(g) >= noBallHold_ + tbb) Report(g, "no ball", FieldingEnding::CleanTakeOnOverstep);
  } else if (s == "waitForWideSignal") {
    if (Since(g) >= 2 + tbb) Report(g, "wide", FieldingEnding::Wide);
  } else if (s == "CaughtBehind") {
    stayStartTime_ = g.Now();
    wicketKeeperStatus = "waitForCaughtBehindResult";
  } else if (s == "waitForCaughtBehindResult") {
    if (Since(g) < 1 + tbb) return;
    stayStartTime_ = g.Now();
    wicketKeeperStatus = "decisionPending";
  } else if (s == "decisionPending") {
    // Caught behind takes three waits, 1, 1 and 3 seconds, each plus tbb. With tbb at 0.5 the
    // report comes about 6.5 s after the take.
    if (Since(g) < 3 + tbb) return;
    if (g.freeHit) Report(g, "runs", FieldingEnding::CaughtBehindOnFreeHit);
    else Report(g, "caught behind", FieldingEnding::CaughtBehind);
  } else if (s == "stumpingAppeal") {
    if (g.wideBall && !wideSignalShown_ && Since(g) >= 1) {
      // Marks the wide signal as done. Otherwise the return to "stumpingAppeal" would show it
      // again after a second, and the 1.5 s wait would never finish.
      wideSignalShown_ = true;
      wicketKeeperStatus = "showWideSignalBeforeStumpingResult";
      stayStartTime_ = g.Now();
      return;
    }
    if (Since(g) < 1.5) return;
    stayStartTime_ = g.Now();
    // A number is drawn only when he is not out, so the ball's random sequence depends on
    // isStumped.
    const int draw = isStumped ? 1 : g.random().RangeInclusive(1, 99);
    record_.referred = RefersStumping(isStumped, draw, playModeSelected);
    // Without a referral the 4 and 3 second waits are skipped.
    wicketKeeperStatus = record_.referred ? "waitForStumpingResult" : "Show3rdUmpireResult";
  } else if (s == "showWideSignalBeforeStumpingResult") {
    if (Since(g) < 2) return;
    wicketKeeperStatus = "stumpingAppeal";
    stayStartTime_ = g.Now();
  } else if (s == "waitForStumpingResult") {
    if (Since(g) < 4) return;
    stayStartTime_ = g.Now();
    wicketKeeperStatus = "waitFor3rdUmpireResult";
  } else if (s == "waitFor3rdUmpireResult") {
    if (Since(g) < 3) return;
    stayStartTime_ = g.Now();
    wicketKeeperStatus = "Show3rdUmpireResult";
  } else if (s == "Show3rdUmpireResult") {
    if (Since(g) < 2) return;
    using E = FieldingEnding;
    if (isStumped) Report(g, "stumped", (g.wideBall ? E::StumpedOffWide : E::Stumped));
    else if (g.wideBall) Report(g, "wide", E::NotStumpedWide);
    else Report(g, "runs", E::NotStumped);
  }
}

void Keeper::Report(GroundController& g, const std::string& end, FieldingEnding ending) {
  ReportValues v;
  v.striker = g.setup().strikerID;
  v.bowler = g.setup().bowlerID;
  v.runs = g.currentBallNoOfRuns;
  // Set before EndBall, so the ball is already closed here if the call leads back to the keeper,
  // and later frames cannot report it again.
  wicketKeeperStatus = "loopEnd";
  g.EndBall(end, ReportFor(ending, v).report, DeferralFor(ending, true, v.runs));
}

}  // namespace crease
