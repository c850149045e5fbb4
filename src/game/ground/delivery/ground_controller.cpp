/*
 * Runs one ball of a match from the bowler's meters to its report, as a state machine on action.
 * StartBall resets the state and waits on the meters; StartBowling sets 0, two timed waits lead to
 * the run-up at 2, the bowler clip's release event moves it to 3, and bat contact to 4. Frame
 * advances the active state in fixed steps, and Animate moves the figures with those steps. The
 * flight field holds the ball's motion and ballStatus what has become of it. EndBall closes the
 * ball at 10 and passes the report on.
 */
#include "game/ground/delivery/ground_controller.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/state_hash.h"
#include "game/ground/delivery/batting_input.h"
#include "game/ground/delivery/computer_batsman.h"
#include "game/ground/delivery/delivery_faults.h"
#include "game/ground/delivery/shot_variables.h"
#include "game/ground/delivery/side_aim.h"

namespace crease {
namespace {

constexpr float kDeg = 3.14159265358979f / 180.0f;
constexpr int kRayLayerSkipped = 8;
// A hit ball that is neither fielded nor over the rope is given up after this long.
constexpr double kRollingLimit = 20.0;

using engine::HashBits;
uint64_t Mix(uint64_t h, uint64_t v) { return engine::HashMix(h, v); }
uint64_t Bits(float f) { return HashBits(f); }

}  // namespace

GroundController::GroundController(GroundScene& ground, engine::FrameLoop& loop,
                                   engine::Input& input, BallReportSink& sink, Setup setup)
    : g_(ground),
      loop_(loop),
      input_(input),
      sink_(sink),
      setup_(std::move(setup)),
      contacts_(*ground.scene),
      batsman_(ground.clips, "striker"),
      bowlerAnim_(ground.clips, "bowler"),
      keeper_(ground.clips, "keeper"),
      nonStrikerAnim_(ground.clips, "non-striker") {
  ShotVariables::InitShotVariables();
  // The scene's starting places are read once here, before any ball moves them. StartBall puts the
  // ball and bowler back on them, so the scene must already be laid out when the controller is
  // built.
  ballInitPosition_ = g_.ball->Position();
  bowlerInitPosition_ = g_.bowler->Position();
  batsmanInitXPos = g_.striker->Position().x;
  frontShinHome_ = g_.frontShin->localPosition();
  backShinHome_ = g_.backShin->localPosition();
  // Each thigh is kept as an offset from its shin, so AfterAnimation can place both from one leg
  // track and the leg stays in one piece.
  frontThighOffset_ = g_.frontThigh->localPosition() - frontShinHome_;
  backThighOffset_ = g_.backThigh->localPosition() - backShinHome_;
  // The bowler's clip drives the delivery through its events. RunUp has no timer of its own for
  // the release: without the ReleaseTheBall event the ball would stay in action 2.
  bowlerAnim_.SetEventHandler([this](const engine::Clip&, const engine::ClipEvent& e) {
    if (e.name == "FreezeTheBowlingSpot") FreezeTheBowlingSpot();
    if (e.name == "ReleaseTheBall") ReleaseTheBall();
    if (e.name == "ZoomCameraToPitch" && broadcast_) broadcast_->ZoomCameraToPitch(*this);
  });
  // Frame must run before Animate within a frame, because Animate compares steppedFrame_, which
  // Frame sets, with the current frame number to learn whether the ball took a step.
  gameSystem_ = loop_.AddSystem(engine::FramePhase::Game, "ground",
                                [this](const engine::GameClock& c) { Frame(c); });
  animationSystem_ = loop_.AddSystem(engine::FramePhase::Animation, "ground figures",
                                     [this](const engine::GameClock& c) { Animate(c); });
}

// Both callbacks capture this, so they have to leave the loop before the controller goes;
// otherwise the next frame would call into a destroyed object.
GroundController::~GroundController() {
  loop_.RemoveSystem(gameSystem_);
  loop_.RemoveSystem(animationSystem_);
}

// --- Preparing the ball ----------------------------------------------------------------

void GroundController::BowlNextBall(const std::string& batting, const std::string& bowling,
                                    int bowlerType, const std::string& bowlerHand,
                                    const std::string& strikerHand) {
  // The index goes into the seed of the ball's random stream, so it must move on before StartBall.
  // The arguments are stored as members because RestartBall sets up the same ball again from them.
  ++ballIndex_;
  battingBy = batting;
  bowlingBy = bowling;
  bowlerType_ = bowlerType;
  bowlerHand_ = bowlerHand;
  strikerHand_ = strikerHand;
  // The replay is told while the last ball's flight, outcome and flags are still in place;
  // StartBall wipes them on the next line.
  if (replay_) replay_->BallStarting(*this);
  StartBall();
}

// The ball index is left alone, so with takeBacks_ also unchanged the ball gets the same random
// stream and the same draws as before.
void GroundController::RestartBall() { StartBall(); }

// Sets up a ball from the stored arguments: random stream and clock first, then bowler and striker
// kinds, the per-ball reset, the figures' places, and last the hooks and the meters. lineFreeHit
// is deliberately absent from the reset, since EndBall sets it on one ball for the next.
void GroundController::StartBall() {
  const int bowlerType = bowlerType_;
  const std::string& bowlerHand = bowlerHand_;
  const std::string& strikerHand = strikerHand_;
  // Every draw of this ball comes from its own stream, so any ball can be played again.
  random_ = engine::Random::Stream(setup_.seed, {0x6ba11ull, static_cast<uint64_t>(ballIndex_),
                                                 static_cast<uint64_t>(takeBacks_)});
  TapeRandom(random_, BallDraws::Delivery);
  loop_.Clock().SetTimeScale(1);
  // The ground clock counts from each ball's start: a ball plays the same however many balls
  // came before it (a resumed match has played none of them in this process).
  groundSteps_ = 0;
  // Each ball's figures start from their rest pose, however long the ground stood between
  // balls or how far a replay of the last one got.
  for (engine::Animator* a : {&batsman_, &bowlerAnim_, &keeper_, &nonStrikerAnim_}) a->Reset();
  currentBatsmanHand = strikerHand == "left" ? "left" : "right";
  currentBowlerHand = bowlerHand == "left" ? "left" : "right";
  // Bowler kind; a number outside 0-3 keeps the previous kind.
  if (bowlerType == 0) {
    currentBowlerType = "fast";
  } else if (bowlerType == 1 || bowlerType == 2) {
    currentBowlerType = "spin";
    currentBowlerSpinType = bowlerType;
    // A left-armer's spin types are swapped: kind 1 is stored as 2 and kind 2 as 1. StartBowling
    // negates the turn for type 1, so the same kind turns the opposite way from the other arm.
    if (currentBowlerHand == "left") currentBowlerSpinType = bowlerType == 1 ? 2 : 1;
  } else if (bowlerType == 3) {
    currentBowlerType = "medium";
  }
  if (roomBall_) bowlerSide = roomBall_->bowlerSide == "right" ? "right" : "left";
  // The bat's contact volume: bigger for the computer and on the easier levels.
  const float u = setup_.playerBats ? 1.0f : 0.0f;
  // The power factor widens the bat only when the player's side bats. With a factor of 0.1, s is
  // 1.5: a user on hard gets a scale of 1.5, 1.8, 1.5, and on other levels 3, 2.25, 3. With u at
  // 0, s is 1 whatever the factor.
  const float s = 1 + 5 * u * setup_.powerFactor;
  if (battingBy == "user" && setup_.difficultyMode == "hard")
    g_.bat->SetLocalScale({s, 1.2f * s, s});
  else
    g_.bat->SetLocalScale({2 * s, 1.5f * s, 2 * s});

  // ResetAll: the per-ball state back to its reset values.
  flight.Reset();
  ballStatus.clear();
  ballReleased = false;
  userBowlerCanMoveBowlingSpot = userBowlingSpotSelected = hideBowlingInterface = false;
  wideBall = wideBallChecked = overStepBall = noBall = freeHit = isFreeHit = false;
  isNoBallSet = false;
  bowlerHeelPosForNoBall = 0;
  noBallActionWaitTime = 0;
  computerOverstepPending_ = false;
  flags = {};
  powerShot = touchDeviceShotInput = canMakeShot = false;
  batsmanTriggeredShot = batsmanMadeShot = squareLegGlance = false;
  shotPlayed.clear();
  batsmanAnimation.clear();
  timing = {};
  batsmanCanMoveLeftRight = false;
  batsmanStep = 0.3f;
  ballHitTheBall = lbwAppeal = LBW = false;
  launch = {};
  hit = {};
  boundaryAction.clear();
  currentBallNoOfRuns = 0;
  swipeTaken_ = triggerPressed_ = false;
  sideChangeText.clear();
  swipes_.Cancel();
  // A negative value means the ball has not stopped yet. BallInPlay writes the time over it on the
  // first step without speed.
  stoppedSince_ = -1;
  padEnd_.clear();
  outcome_ = {};
  outcome_.ball = ballIndex_;
  ballStart_ = Now();
  outcome_.freeHit = lineFreeHit;

  // The striker: a left-hander is the same figure mirrored about his stance.
  const engine::Vec3 home = g_.striker->Position();
  // batsmanInitXPos may be negative after a left-hander, as it is rewritten below for each ball.
  // Taking the magnitude first lets the sign follow the hand: 0.3 becomes -0.3 for a left-hander
  // and 0.3 again for the next right-hander.
  const float x0 = std::fabs(batsmanInitXPos);
  g_.striker->SetPosition({RightHandedStriker() ? x0 : -x0, home.y, home.z});
  g_.striker->SetLocalScale({RightHandedStriker() ? 1.0f : -1.0f, 1, 1});
  batsmanInitXPos = g_.striker->Position().x;
  batsman_.Play("PitchlineLite_BatsmanTapLoop");
  g_.ball->SetPosition(ballInitPosition_);
  flight.position = ballInitPosition_;
  // The bowler runs in from his mark: an overstep's forward landing ends with its ball.
  g_.bowler->SetPosition(bowlerInitPosition_);
  g_.bowlingSpotGO->SetVisible(false);
  for (const char* leg : {"LeftLowerLeg", "RightLowerLeg", "LeftUpperLeg", "RightUpperLeg"})
    g_.striker->Require(leg).FindCollider(leg)->SetEnabled(true);
  // Contact with bat, stumps or pads switches the bat's collider off for the rest of the ball, so
  // it has to come back on here.
  g_.batCollider->SetEnabled(true);

  // The state is -1 before the hooks are called, so the fielding side and the broadcast see a ball
  // that has been reset but not yet started.
  action = -1;
  if (fielding_) fielding_->NewBall(*this);
  if (broadcast_) broadcast_->NewBall(*this);
  bowlingInterfaceWaiting_ = true;
  const bool rightArm = currentBowlerHand != "left";
  // Spin passes its own type, 1 or 2, as the meter kind, between 0 for fast and 3 for medium.
  int meterKind = currentBowlerType == "fast" ? 0 : currentBowlerType == "medium" ? 3 : currentBowlerSpinType;
  bowlingControls_.ActivateBowlingControls(bowlingBy == "user", meterKind, rightArm, false, Now(),
                                           random_);
  // When the controls are finished as soon as they are activated, bowling starts within this call.
  // Otherwise bowlingInterfaceWaiting_ stays set and BowlingInterfaceWaiting starts it from a
  // later step. The overstep flag must be set before StartBowling, which reads it.
  if (bowlingControls_.Done()) {
    bowlingInterfaceWaiting_ = false;
    if (bowlingControls_.values().computerOverstep) computerOverstepPending_ = true;
    StartBowling(bowlingControls_.values());
  }
}

void GroundController::BowlingInterfaceWaiting() {
  // While the meters wait the bowler stands at his mark: the arrows take him to the other
  // side of the stumps, A steps the swing.
  if (input_.GetKeyDown(engine::Key::Left) && bowlerSide == "right") BowlerSideChange("left");
  else if (input_.GetKeyDown(engine::Key::Right) && bowlerSide == "left") BowlerSideChange("right");
  if (input_.GetKeyDown(engine::Key::A)) bowlingControls_.ChangeSwing();
  // The player stops the meters with S (or a tap).
  const bool lock = input_.GetKeyDown(engine::Key::S) || input_.GetButtonDown(engine::MouseButton::Left);
  if (!lock) return;
  // One press locks one meter. The else keeps the press that locks the speed from locking the
  // angle as well, so the player needs a second press in a later step.
  if (bowlingControls_.action == 0) {
    bowlingControls_.LockSpeed(Now());
  } else if (bowlingControls_.action == 1) {
    bowlingControls_.LockAngle(Now());
  }
  if (bowlingControls_.Done()) {
    bowlingInterfaceWaiting_ = false;
    StartBowling(bowlingControls_.values());
  }
}

void GroundController::BowlerSideChange(const std::string& side) {
  // A change is refused once the meters are done, for a bowler the user does not control, and when
  // he is already on that side, so the strip text appears for real changes.
  if (!BowlingMetersWaiting() || bowlingBy != "user" || side == bowlerSide) return;
  bowlerSide = side;
  // SetBowlerSide reads bowlerSide, so the new side has to be stored first.
  SetBowlerSide();
  const bool rightArm = currentBowlerHand != "left";
  sideChangeText = (side == "left") == rightArm ? "Bowling over the wicket" : "Bowling round the wicket";
}

// Turns the meter values into the ball's speed, spin, swing and overstep, places the bowler and
// starts the clock of the two waits. The user, a room ball and the computer each have their own
// branch for speed and overstep; the spin and swing sums below are shared.
void GroundController::StartBowling(const BowlingValues& v) {
  const bool userBowls = bowlingBy == "user";
  float k = 4;
  if (userBowls) {
    // k scales the spin. A user with a power factor of 0.5 gets 6 in place of 4, and his pace
    // speeds grow by the same half, while a spinner's speed is taken as it is.
    k = 4 * (1 + setup_.powerFactor);
    bowlingSpeed = currentBowlerType == "spin" ? static_cast<float>(v.BowlingSpeed)
                                               : (1 + setup_.powerFactor) * v.BowlingSpeed;
    if (ArrowOversteps(v.arrowX)) {
      overStepBall = noBall = true;
      bowlerHeelPosForNoBall = DrawHeelPosForNoBall(random_);
    }
  } else if (roomBall_) {
    // The room's ball: its speed, no swing and no overstep; its turn is set at the release.
    bowlingSpeed = static_cast<float>(roomBall_->speed);
  } else {
    bowlingSpeed = static_cast<float>(v.BowlingSpeed);
    if (computerOverstepPending_) {  // computerCanNowBowlNoBall
      overStepBall = true;
      bowlerHeelPosForNoBall = DrawHeelPosForNoBall(random_);
    }
  }
  // For the current ball noBall becomes the two free hit flags. overStepBall stays set, and that
  // is the flag the umpire's signals and the reports go by.
  if (noBall) {
    isFreeHit = freeHit = true;
    noBall = false;
  }
  // The angle gives only the size of the turn and the spin type its direction: an angle of 5 with
  // k at 4 makes 2, or -2 for type 1.
  flight.spinValue = std::fabs(v.BowlingAngle) * 0.1f * k;
  if (currentBowlerSpinType == 1) flight.spinValue = -flight.spinValue;
  if ((currentBowlerType == "fast" || currentBowlerType == "medium") && !(roomBall_ && !userBowls)) {
    // A swing setting of 2 is straight. A setting of 4 gives a swing of 1.5 and replaces the spin
    // with -3, so a swinging ball turns back against its swing at the bounce; a setting of 2 keeps
    // the spin from the angle.
    flight.swingValue = (v.BowlingSwing - 2) * 0.75f;
    flight.swingingBall = flight.swingValue != 0;
    if (flight.swingingBall) flight.spinValue = -2 * flight.swingValue;
  }
  flight.position = ballInitPosition_;
  SetBowlerSide();
  // Both BatsmanWaiting and BowlerWaiting measure from this one moment, so their waits overlap and
  // do not add up.
  currentBallStartTime = Now();
  action = 0;
  outcome_.speed = bowlingSpeed;
  outcome_.overstep = overStepBall;
}

// Moves the release point, bowler, non-striker and ball to suit bowlerSide, arm and bowler kind.
// For the release point and bowler only x changes. It reads the current type and hand, so
// StartBall must have set those. BowlerSideChange calls it while the meters wait and StartBowling
// calls it again.
void GroundController::SetBowlerSide() {
  const SidePlacement p = PlacementForSide(bowlerSide, currentBowlerHand != "left", currentBowlerType);
  engine::Vec3 r = g_.ballOriginGO->Position();
  g_.ballOriginGO->SetPosition({p.releaseX, r.y, r.z});
  engine::Vec3 b = g_.bowler->Position();
  g_.bowler->SetPosition({p.bowlerX, b.y, b.z});
  const engine::Vec3 runner = g_.runnerInitPosition->Position();
  // The non-striker takes the marker's x when the bowler is on the left and its mirror image when
  // he is on the right, so he changes side with the bowler.
  g_.nonStriker->SetPosition({bowlerSide == "left" ? runner.x : -runner.x, runner.y, runner.z});
  // The release point is read back after the move, and both the flight and the scene ball are set
  // on it so that they agree.
  releasePoint_ = g_.ballOriginGO->Position();
  flight.position = releasePoint_;
  g_.ball->SetPosition(releasePoint_);
}

// --- The frame ---------------------------------------------------------------------------

bool GroundController::StepsThisFrame() {
  const uint64_t frame = loop_.Frame();
  if (frame == decidedFrame_) return stepThisFrame_;
  decidedFrame_ = frame;
  // In units of steps: at scale 1 every frame gives exactly one.
  constexpr double kStepDelta = static_cast<float>(engine::GameClock::kStepSeconds);
  // Slow motion saves up part steps. At scale 0.4 the credit runs 0.4, 0.8, 1.2, so the third
  // frame steps and carries 0.2 over. The step size goes through float to match DeltaTime, and the
  // small tolerance below accepts a sum that rounding leaves just under 1.
  stepCredit_ += static_cast<double>(loop_.Clock().DeltaTime()) / kStepDelta;
  stepThisFrame_ = stepCredit_ >= 1 - 1e-6;
  // At most one step is taken per frame and at most one is carried over: at scale 3 the credit of
  // 3 falls to 2 and is cut to 1, so no long backlog can build up.
  if (stepThisFrame_) stepCredit_ = std::min(stepCredit_ - 1, 1.0);
  return stepThisFrame_;
}

void GroundController::Animate(const engine::GameClock& clock) {
  // The figures of a ball move with its steps; between balls they play on with the clock.
  float dt = 0;
  // The figures advance by the same fixed step as the ball. This keeps clip times, which the
  // no-ball check turns into frames, tied to the ground's steps at every time scale.
  if (steppedFrame_ == loop_.Frame()) dt = static_cast<float>(engine::GameClock::kStepSeconds);
  else if (!BallActive() && !(replay_ && replay_->replayMode())) dt = clock.DeltaTime();
  if (dt <= 0) return;
  bowlerAnim_.Update(dt);
  batsman_.Update(dt);
  keeper_.Update(dt);
  nonStrikerAnim_.Update(dt);
  // The bat and legs are sampled from the striker's clip, so this has to follow his update.
  AfterAnimation();
}

void GroundController::Frame(const engine::GameClock& clock) {
  // StepsThisFrame comes first in the test so that its credit is kept up between balls too.
  if (!StepsThisFrame() || !BallActive()) {
    // The umpires and cameras go on between the ball's steps and between balls.
    if (broadcast_) broadcast_->Frame(*this, clock.DeltaTime());
    return;
  }
  ++groundSteps_;
  steppedFrame_ = loop_.Frame();
  const float dt = static_cast<float>(engine::GameClock::kStepSeconds);
  // Input is read before the state runs, so a press counts in this very step. triggerPressed_
  // lives for one step and would otherwise be cleared before use.
  GetBattingInput();
  // The states are -1 meters, 0 batsman's wait, 1 bowler's wait, 2 run-up, 3 ball delivered and 4
  // ball hit. EndBall leaves 10, which does nothing here.
  switch (action) {
    case -1:
      if (bowlingInterfaceWaiting_) BowlingInterfaceWaiting();
      break;
    case 0: BatsmanWaiting(); break;
    case 1: BowlerWaiting(); break;
    case 2: RunUp(); MoveStrikerSideways(dt); break;
    case 3: BallBowled(dt); break;
    case 4: BallInPlay(dt); break;
    default: break;
  }
  if (broadcast_) broadcast_->Frame(*this, dt);
  // The replay comes last so that it sees the step complete, with the ball, figures' states and
  // cameras already handled.
  if (replay_) replay_->StepTaken(*this);
}

void GroundController::AfterAnimation() {
  // The bat follows its clip's path, in the striker's own frame.
  engine::Vec3 p;
  // A clip without a bat track leaves the bat where it was, unlike the legs below, which fall back
  // to the stance.
  if (batsman_.SampleTrack("bat", p)) g_.bat->SetLocalPosition(p);
  if (batsman_.SampleTrack("batAngles", p)) g_.bat->SetLocalEulerAngles(p);
  // The legs follow the stroke's footwork; a clip without it leaves them in the stance.
  engine::Vec3 front = frontShinHome_, back = backShinHome_;
  batsman_.SampleTrack(GroundScene::kFrontLegTrack, front);
  batsman_.SampleTrack(GroundScene::kBackLegTrack, back);
  g_.frontShin->SetLocalPosition(front);
  g_.frontThigh->SetLocalPosition(front + frontThighOffset_);
  g_.backShin->SetLocalPosition(back);
  g_.backThigh->SetLocalPosition(back + backThighOffset_);
}

void GroundController::GetBattingInput() {
  triggerPressed_ = false;
  if (battingBy != "user") {
    // With the computer batting the swipes are still followed but their result is dropped, so the
    // recogniser does not fall behind.
    swipes_.Update(input_);
    return;
  }
  // Movement speeds up while the primary pointer is held.
  batsmanStep = input_.PrimaryHeld() ? 1.0f : 0.3f;
  // Once a swipe has chosen the shot, the keyboard no longer overwrites the flags for the rest of
  // the ball.
  if (!touchDeviceShotInput) flags = KeyboardFlags(input_, RightHandedStriker());
  // Space is the batting panel's loft button: it stays as set until pressed again.
  if (input_.GetKeyDown(engine::Key::Space)) loftButton = !loftButton;
  if (input_.GetKeyDown(engine::Key::S)) triggerPressed_ = true;
  auto swipe = swipes_.Update(input_);
  // A swipe counts once per ball, and only after the release with the ball beyond z 2.5. An
  // earlier one is used up by Update without effect.
  if (swipe && action == 3 && flight.position.z > 2.5f && !swipeTaken_) {
    swipeTaken_ = true;
    // The swipe sets the direction but passes the current power flag on, and it pulls the trigger
    // as well, so no key is needed to play the shot.
    flags = SectorFlags(SwipeSector(swipe->angle_degrees), flags.power, RightHandedStriker());
    touchDeviceShotInput = true;
    triggerPressed_ = true;
  }
}

void GroundController::BatsmanWaiting() {
  if (Now() < currentBallStartTime + batsmanWaitSeconds) return;
  batsman_.CrossFade("PitchlineLite_BatsmanStanceReady", 0.2f);
  batsman_.PlayQueued("PitchlineLite_BatsmanTapLoop");
  keeper_.CrossFade(currentBowlerType == "spin" ? "getReadyForSpin" : "getReady", 0.5f);
  action = 1;
}

// This state is reached only after the batsman's wait, so the run-up starts at the later of the
// two times. With waits of 1 and 3 seconds it starts at 3; with 3 and 1 it starts just after 3.
void GroundController::BowlerWaiting() {
  if (Now() < currentBallStartTime + bowlerWaitSeconds) return;
  const std::string clip = GroundScene::RunUpClipName(currentBowlerType, BowlerAnimNumber);
  bowlerAnim_.SetSpeed(clip, 1);
  // The clip is wound back to its start because checkForLineNoBall reads its time as the run-up's
  // progress.
  bowlerAnim_.SetTime(clip, 0);
  bowlerAnim_.Play(clip);
  batsmanCanMoveLeftRight = true;
  bowlerRunupStartTime = Now();
  FindNewBowlingSpot();
  userBowlerCanMoveBowlingSpot = bowlingBy == "user";
  action = 2;
}

// Places the marker where the ball is to pitch. The user gets a random start between his limits
// and can then drag it. The computer draws between the limits for the striker's hand, or takes the
// room's spot, and then has x adjusted for the actual release point.
void GroundController::FindNewBowlingSpot() {
  g_.bowlingSpotGO->SetVisible(true);
  g_.bowlingSpotGO->SetLocalScale({1, 1, 1});
  engine::Vec3 spot = g_.bowlingSpotGO->Position();
  if (bowlingBy != "user") {
    const bool right = RightHandedStriker();
    if (roomBall_) {
      // The room's spot for this striker's hand, raised onto the pitch's surface.
      spot = right ? roomBall_->spotR : roomBall_->spotL;
      spot.y += 0.06f;
    } else {
      const engine::Vec3 a = (right ? g_.RHBatsmanMaxBowlLimitGO : g_.LHBatsmanMaxBowlLimitGO)->Position();
      const engine::Vec3 b = (right ? g_.RHBatsmanMinBowlLimitGO : g_.LHBatsmanMinBowlLimitGO)->Position();
      // The limit markers may lie either way round, so the ends are sorted before the draw.
      spot.x = random_.Range(std::min(a.x, b.x), std::max(a.x, b.x));
      spot.z = random_.Range(std::min(a.z, b.z), std::max(a.z, b.z));
    }
    const engine::Vec3 release = g_.ballOriginGO->Position();
    const float fromLeft = PlacementForSide("left", currentBowlerHand != "left", currentBowlerType).releaseX;
    spot.x = AimFromRelease(spot.x, spot.z, release.x, fromLeft, release.z, g_.stump1Crease->Position().z);
    // From the right side to a right-hander, a spot short of z 6 and wider than -0.5 is pulled in
    // by half a unit: -0.7 becomes -0.2. The next line mirrors this for a left-hander bowled to
    // from the left.
    if (right && bowlerSide == "right" && spot.z < 6 && spot.x < -0.5f) spot.x += 0.5f;
    if (!right && bowlerSide == "left" && spot.z < 6 && spot.x > 0.5f) spot.x -= 0.5f;
  } else {
    const engine::Vec3 lo = g_.userBowlingMinLimit->Position(), hi = g_.userBowlingMaxLimit->Position();
    spot.x = random_.Range(std::min(lo.x, hi.x), std::max(lo.x, hi.x));
    spot.z = random_.Range(std::min(lo.z, hi.z), std::max(lo.z, hi.z));
  }
  g_.bowlingSpotGO->SetPosition(spot);
}

// Lets the user drag the spot during the run-up until he fixes it with S or the clip freezes it.
// Slow motion blocks it as well. Touch movement is used first, and the mouse only when the first
// touch has not moved.
void GroundController::UserChangingBowlingSpot() {
  if (!userBowlerCanMoveBowlingSpot || userBowlingSpotSelected || loop_.Clock().TimeScale() < 1) return;
  engine::Vec3 spot = g_.bowlingSpotGO->Position();
  bool moved = false;
  for (const engine::Touch& t : input_.Touches()) {
    if (t.moved) {
      spot.x += 0.02f * t.delta.x;
      spot.z += 0.06f * t.delta.y;
      moved = true;
    }
    break;  // the first touch only
  }
  // A mouse drag starts where the button went down: the pointer's way to that point is no
  // part of it.
  if (!moved && input_.GetButton(engine::MouseButton::Left) &&
      !input_.GetButtonDown(engine::MouseButton::Left)) {
    const engine::ScreenPoint d = input_.PointerDelta();
    spot.x += 0.02f * d.x;
    spot.z += 0.02f * d.y;
    moved = d.x != 0 || d.y != 0;
  }
  if (moved) {
    const engine::Vec3 lo = g_.userBowlingMinLimit->Position(), hi = g_.userBowlingMaxLimit->Position();
    spot.x = std::clamp(spot.x, lo.x, hi.x);
    // The z bounds are given the other way round from x because std::clamp needs the smaller one
    // first. The markers must therefore have lo.x no greater than hi.x, and hi.z no greater than
    // lo.z.
    spot.z = std::clamp(spot.z, hi.z, lo.z);
    g_.bowlingSpotGO->SetPosition(spot);
  }
  // The key is read after the drag, so a movement in the same step still counts before the spot is
  // fixed.
  if (input_.GetKeyDown(engine::Key::S)) userBowlingSpotSelected = true;
}

// Moves the user's striker along x until the clip's freeze event ends it. Left and right together
// cancel out, and the move is batsmanStep units per second, so 0.3 becomes 1 while the pointer is
// held.
void GroundController::MoveStrikerSideways(float dt) {
  if (!batsmanCanMoveLeftRight || battingBy != "user") return;
  engine::Vec3 p = g_.striker->Position();
  // A sideways drag moves him as the arrows do: the first touch's movement this frame, else
  // the mouse's while its button is held (a press that starts this frame has not moved yet).
  float drag = 0;
  if (!input_.Touches().empty()) {
    const engine::Touch& t = input_.Touches().front();
    if (t.moved) drag = t.delta.x;
  } else if (input_.GetButton(engine::MouseButton::Left) && !input_.GetButtonDown(engine::MouseButton::Left)) {
    drag = input_.PointerDelta().x;
  }
  const bool left = input_.GetKey(engine::Key::Left) || drag < 0;
  const bool right = input_.GetKey(engine::Key::Right) || drag > 0;
  const bool rh = RightHandedStriker();
  const float towardOff = rh ? g_.RHBatsmanForwardLimit->Position().x : g_.LHBatsmanForwardLimit->Position().x;
  const float towardLeg = rh ? g_.RHBatsmanBackwardLimit->Position().x : g_.LHBatsmanBackwardLimit->Position().x;
  // Which marker has the smaller x depends on the hand, so the two are sorted. The checks below
  // then stop him exactly on a limit when a step would carry him past it.
  const float minX = std::min(towardOff, towardLeg), maxX = std::max(towardOff, towardLeg);
  if (left && !right && p.x > minX) p.x = std::max(minX, p.x - batsmanStep * dt);
  if (right && !left && p.x < maxX) p.x = std::min(maxX, p.x + batsmanStep * dt);
  g_.striker->SetPosition(p);
}

void GroundController::RunUp() {
  UserChangingBowlingSpot();
  checkForLineNoBall();
}

void GroundController::checkForLineNoBall() {
  const std::string clip = GroundScene::RunUpClipName(currentBowlerType, BowlerAnimNumber);
  // Clip time is counted at 25 frames a second, so the front foot lands 3.12 seconds in for a fast
  // bowler (frame 78) and 6.24 for the others (frame 156). A clip that is not playing counts as
  // frame 0.
  const float f = bowlerAnim_.IsPlaying(clip) ? 25 * bowlerAnim_.Time(clip) : 0;
  if (!isNoBallSet && f >= FrontFootFrame(currentBowlerType)) {
    // The latch lets the landing be handled once. Without it an overstepping bowler would be
    // pushed forward again on every later step.
    isNoBallSet = true;
    if (overStepBall) {  // setLineNoBall: the front foot lands over the line
      engine::Vec3 b = g_.bowler->Position();
      g_.bowler->SetPosition({b.x, b.y, b.z + bowlerHeelPosForNoBall});
    }
  }
}

// Called by the run-up clip shortly before the release. It ends both the spot dragging and the
// striker's sideways movement, so neither can change once ReleaseTheBall reads the spot.
void GroundController::FreezeTheBowlingSpot() {
  batsmanCanMoveLeftRight = false;
  if (battingBy == "user") batsman_.CrossFade("PitchlineLite_BatsmanTapLoop", 0.3f);
  nonStrikerAnim_.CrossFade("getReadyNew", 0.2f);
  nonStrikerAnim_.SetSpeed("getReadyNew", 1.3f);
  userBowlingSpotSelected = true;
  userBowlerCanMoveBowlingSpot = false;
}

void GroundController::ReleaseTheBall() {
  // A release event outside the run-up is ignored, so a ball cannot be released twice.
  if (action != 2) return;
  if (overStepBall) noBallActionWaitTime = 4;
  ballReleased = true;
  ballStatus = "bowling";
  releasePoint_ = g_.ballOriginGO->Position();
  spot_ = g_.bowlingSpotGO->Position();
  flight.position = releasePoint_;
  // The flight's angle and length have to be worked out here first: the crossing markers below use
  // ballAngle, and the computer's choice and the stroke use ballSpotLength.
  FindBowlingParameters(flight, releasePoint_, spot_, bowlingSpeed);
  if (roomBall_ && bowlingBy != "user" && currentBowlerType == "spin") {
    // The room's turn: an off-spinner turns one way, a leg-spinner the other.
    flight.spinValue = 4.0f * roomBall_->angle;
    currentBowlerSpinType = roomBall_->bowlerKind == "offspin" ? 1 : 2;
    if (currentBowlerSpinType == 2) flight.spinValue = -flight.spinValue;
  }
  // The turn the ball will take at the bounce (none for a pace ball that does not swing).
  const bool turns = currentBowlerType == "spin" ||
                     ((currentBowlerType == "fast" || currentBowlerType == "medium") && flight.swingValue != 0);
  const float turn = turns ? flight.spinValue : 0;
  for (engine::SceneObject* marker : {g_.ballSpotAtCreaseLine, g_.ballSpotAtStump}) {
    engine::Vec3 m = marker->Position();
    // Each marker keeps its z and gets the x where the ball is expected to cross it. The crease
    // marker guides the choice of stroke, the stump marker the leg-before decision.
    m.x = PredictCrossingX(releasePoint_, spot_, flight.ballAngle, turn, m.z);
    marker->SetPosition(m);
  }
  ballReleasedTime = Now();
  outcome_.spot = spot_;
  if (battingBy == "computer") {
    ComputerBattingSituation s;
    s.creaseX = g_.ballSpotAtCreaseLine->Position().x;
    s.spotLength = flight.ballSpotLength;
    s.batsmanHand = currentBatsmanHand;
    s.bowlerType = currentBowlerType;
    s.lineFreeHit = lineFreeHit;
    s.reqRunRate = setup_.reqRunRate;
    s.difficulty = setup_.difficultyMode;
    s.batsmanRating = setup_.batsmanRating;
    s.oversLeft = setup_.oversLeft;
    s.oversInInnings = setup_.oversInInnings;
    s.wicketsLost = setup_.wicketsLost;
    s.newPartnership = setup_.newPartnership;
    s.chasing = setup_.chasing;
    if (fielding_)
      s.fieldersInsideRing = fielding_->FieldersWithin(g_.groundCenterPoint->Position(), kCrowdedFieldRadius);
    // The computer settles its shot once, at the release. FindBatsmanCanMakeShot plays it when the
    // ball comes into range.
    flags = GetComputerBattingKeyInput(s, random_);
  }
  action = 3;
}

// --- The ball bowled ---------------------------------------------------------------------

float GroundController::HorizontalDistanceFromRelease() const {
  const float dx = flight.position.x - releasePoint_.x, dz = flight.position.z - releasePoint_.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Runs one step of the delivered ball according to ballStatus: bowling while it is on its way,
// then onPads, keeper or bowled once something has taken it. Any other value belongs to the
// fielding side. The scene ball is moved last, after whichever branch has run.
void GroundController::BallBowled(float dt) {
  if (ballStatus == "bowling") {
    // The shot is chosen and started before the ball moves, so both use the position at the end of
    // the last step.
    FindBatsmanCanMakeShot();
    ExecuteTheShot();
    BowlingBallMovement(dt);
    if (fielding_) {
      // The status is tested again because the movement above may have ended in a contact, and the
      // keeper should not act on a ball already taken.
      if (ballStatus == "bowling") fielding_->KeeperFrame(*this, dt);
    } else {
      KeeperStandIn();
    }
  } else if (ballStatus == "onPads") {
    BallMovement(flight, dt);
    // A full half turn of the angle, from 180 to 360, is one hop. Starting the next at half the
    // height makes the ball die down off the pads.
    if (flight.ballProjectileAngle >= 360) {
      flight.ballProjectileAngle = 180;
      flight.ballProjectileHeight *= 0.5f;
    }
    // The ball loses 90 per cent of its speed per second, taken step by step: at a dt of 0.02 the
    // factor is 0.982.
    flight.horizontalSpeed *= (100 - 90 * dt) / 100;
    // The fielding side is asked only when there was no appeal. While it answers true it must end
    // the ball itself, as PadEnding is skipped.
    if (!(fielding_ && padEnd_ == "noAppeal" && fielding_->BallOffThePads(*this, dt))) PadEnding();
  } else if (ballStatus == "keeper") {
    if (Now() >= stayStartTime + g_.settings.timeBetweenBalls + 1)
      EndBall("keeper", overStepBall ? NoBallReport(0) : LegalBall(0), NoBallWait("beatenball"));
  } else if (ballStatus == "bowled") {
    if (Now() >= stayStartTime + g_.settings.timeBetweenBalls + 2) {
      // On an overstep or a free hit the umpire gives not out.
      if (overStepBall) {
        if (broadcast_) broadcast_->MainUmpireSignal(*this, "NoBallFreeHit_New");
        EndBall("bowled", NoBallReport(0), NoBallWait("cleanbowled"));
      } else if (lineFreeHit || isFreeHit) {
        EndBall("bowled", LegalBall(0));
      } else {
        BallReport r = LegalBall(0);
        r.isWicket = 1;
        r.wicketType = 1;
        r.batsmanOut = setup_.strikerID;
        EndBall("bowled", r);
      }
    }
  } else if (fielding_) {
    fielding_->KeeperFrame(*this, dt);
  }
  g_.ball->SetPosition(flight.position);
}

void GroundController::FindBatsmanCanMakeShot() {
  const float z = flight.position.z;
  // The window lies strictly between the two markers. The computer plays on the first step inside
  // it. The user has to press inside it, as a press lasts one step and an earlier one is lost.
  canMakeShot = z > g_.shotActivationMinLimit->Position().z && z < g_.shotActivationMaxLimit->Position().z &&
                !batsmanTriggeredShot;
  if (canMakeShot && (battingBy == "computer" || triggerPressed_)) TriggerShot();
  if (!batsmanTriggeredShot && z >= g_.shotActivationMaxLimit->Position().z) {
    g_.bowlingSpotGO->SetVisible(false);
    // A ball past the window without a trigger becomes a leave. Marking it as triggered lets
    // ExecuteTheShot play the leave clip and closes the window for good.
    batsmanTriggeredShot = true;
    shotPlayed = batsmanAnimation = kLeaveStroke;
  }
}

void GroundController::TriggerShot() {
  batsmanTriggeredShot = true;
  // Loft by the key held, or for the player by the batting panel's loft button.
  powerShot = flags.power || (battingBy == "user" && loftButton);
  StrokeSituation s;
  s.flags = flags;
  s.flags.power = powerShot;
  s.spotLength = flight.ballSpotLength;
  s.creaseX = g_.ballSpotAtCreaseLine->Position().x;
  // The line is judged from where the ball is expected to cross the crease, not from where it is
  // now, and relative to where the striker has moved from his first position.
  s.line = LineRelativeToStriker(RightHandedStriker(), g_.striker->Position().x, batsmanInitXPos, s.creaseX);
  s.bowlerType = currentBowlerType;
  s.computerBats = battingBy == "computer";
  StrokeChoice c = ChooseStroke(s, random_);
  shotPlayed = c.stroke;
  squareLegGlance = c.squareLegGlance;
  batsmanAnimation = StrokeClipName(c.stroke);
  // A leave needs no timing, and ExecuteTheShot returns before it would read any.
  if (shotPlayed != kLeaveStroke) timing = ComputeShotTiming(shotPlayed, flight.horizontalSpeed);
}

// Starts the stroke's clip once per ball. TriggerShot has picked the stroke; this waits until the
// best moment for it has come, and batsmanMadeShot then stops it from starting again.
void GroundController::ExecuteTheShot() {
  if (!batsmanTriggeredShot || batsmanMadeShot) return;
  // Slow motion at scale 0.4 ends as soon as a shot is triggered. The small tolerance is there
  // because the scale is a float.
  if (std::fabs(loop_.Clock().TimeScale() - 0.4f) < 1e-6f) loop_.Clock().SetTimeScale(1);
  if (shotPlayed == kLeaveStroke) {
    batsmanMadeShot = true;
    batsman_.CrossFade(batsmanAnimation, 0.1f);
    batsman_.SetSpeed(batsmanAnimation, 2);
    outcome_.stroke = shotPlayed;
    return;
  }
  if (Now() < ballReleasedTime + timing.optimalShotActivationTime) return;  // an early trigger waits
  batsmanMadeShot = true;
  // The ball has travelled on since the trigger if the shot had to wait, so the distance is
  // measured now. Both the clip's speed and the recorded lateness come from it.
  const float d = HorizontalDistanceFromRelease();
  const float speed = StrokeClipSpeed(timing, flight.horizontalSpeed, d);
  batsman_.SetTime(batsmanAnimation, 0);
  batsman_.SetSpeed(batsmanAnimation, speed);
  batsman_.CrossFade(batsmanAnimation, 0.1f);
  batsman_.PlayQueued("PitchlineLite_BatsmanIdle");
  shotExecutionTime = Now();
  outcome_.stroke = shotPlayed;
  outcome_.timingError = StrokeLateness(timing, flight.horizontalSpeed, d);
}

// Moves the ball, lets it swing and then looks for a contact. The order matters: after a contact
// the wide check and the bounce are skipped, because the ball is no longer a delivery in flight.
void GroundController::BowlingBallMovement(float dt) {
  BallMovement(flight, dt);
  BallSwingMovement(flight, dt);
  if (flight.position.z > 2.5f) CustomRayCastForBowlingBallMovement();
  if (ballStatus != "bowling") return;  // a contact took the ball
  if (!hideBowlingInterface && flight.position.z > g_.hideBowlingInterfaceSpot->Position().z)
    hideBowlingInterface = true;
  if (!wideBallChecked) isWideBall();
  BowledBallBounce(flight, currentBowlerType, random_);
}

void GroundController::CustomRayCastForBowlingBallMovement() {
  // ballAngle is in degrees in the ground plane, with 90 pointing along +z towards the striker's
  // end. The ray is level and one unit long, so a contact is taken up to one unit before the ball
  // gets there.
  const float h = flight.ballAngle * kDeg;
  const engine::Vec3 dir{std::cos(h), 0, std::sin(h)};
  auto hitObj = contacts_.RayCast(flight.position, dir, 1.0f, engine::AllLayersBut(kRayLayerSkipped));
  if (hitObj) OnCustomTriggerEnter(*hitObj->collider);
}

// Sorts a contact by the collider's name. Each branch needs the status to be bowling and changes
// it, so the first contact that counts decides the ball. With no stroke or a leave the bat is
// ignored.
void GroundController::OnCustomTriggerEnter(engine::Collider& contact) {
  const std::string& name = contact.name();
  if (name == "BatCollider" && ballStatus == "bowling") {
    if (shotPlayed.empty() || shotPlayed == kLeaveStroke) return;
    BatContact();
  } else if (name == "Stump1Collider" && ballStatus == "bowling") {
    BowledContact();
  } else if (ballStatus == "bowling" &&
             (name == "LeftLowerLeg" || name == "RightLowerLeg" || name == "LeftUpperLeg" ||
              name == "RightUpperLeg")) {
    PadContact(name);
  }
}

// Turns the delivery into a hit: gathers what the stroke, ball, striker and keeper contribute, has
// BallTiming work out the launch, and writes that over the flight. It then hands the ball to
// action 4.
void GroundController::BatContact() {
  g_.bowlingSpotGO->SetVisible(false);
  // This draw comes before BallTiming's from the same stream. Changing their order would change
  // every hit played from a given seed.
  flight.ballSpinningSpeedInZ = static_cast<float>(random_.Range(-3600, -1800));
  const engine::Vec3 at = flight.position;
  engine::Vec3 origin = g_.ballTimingOrigin->Position();
  g_.ballTimingOrigin->SetPosition({at.x, origin.y, at.z});
  ballBatMeetingHeight = at.y;
  flight.ballNoOfBounce = 0;
  ballStatus = "shotSuccess";
  // The clip ran at a speed fitted to the ball; after contact the follow-through plays at normal
  // speed.
  batsman_.SetSpeed(batsmanAnimation, 1);
  LaunchInput in;
  in.stroke = shotPlayed;
  in.squareLegGlance = squareLegGlance;
  in.powerShot = powerShot;
  in.userBats = setup_.playerBats;
  in.controlFactor = setup_.controlFactor;
  in.powerFactor = setup_.powerFactor;
  in.hard = setup_.difficultyMode == "hard";
  in.topEdge = g_.settings.topEdge;
  in.rightHanded = RightHandedStriker();
  in.ballBatMeetingHeight = ballBatMeetingHeight;
  in.deliveryAngle = flight.ballAngle;
  const float sx = g_.striker->Position().x;
  // The sign is turned for a left-hander so that the gap means the same for both hands. A
  // right-hander at 0.3 meeting the ball at 0.1 has 0.2, and so has a left-hander at -0.3 meeting
  // it at -0.1.
  in.offsideGap = RightHandedStriker() ? sx - at.x : at.x - sx;
  const engine::Vec3 st = g_.striker->Position();
  in.strikerToSpot = std::hypot(st.x - spot_.x, st.z - spot_.z);
  const engine::Vec3 keeper = fielding_ ? fielding_->KeeperPosition() : g_.keeperStandingPoint->Position();
  in.spinBowler = currentBowlerType == "spin";
  in.toKeeper = std::hypot(keeper.x - at.x, keeper.z - at.z);
  // A batsman rated 80 against a bowler rated 55 gives 0.5; a difference of 50 or more is held at
  // 1 or -1.
  in.matchup = std::clamp((setup_.batsmanRating - setup_.bowlerRating) / 50.0f, -1.0f, 1.0f);
  launch = BallTiming(in, random_);
  flight.ballAngle = launch.ballAngle;
  flight.horizontalSpeed = launch.horizontalSpeed;
  flight.ballProjectileAngle = launch.ballProjectileAngle;
  flight.ballProjectileAnglePerSecond = launch.ballProjectileAnglePerSecond;
  flight.ballProjectileHeight = launch.ballProjectileHeight;
  flight.swingValue = 0;
  hit.edgeCatch = launch.edgeCatch;
  hit.lofted = launch.lofted;
  hit.nextPitchDistance = launch.ballTimingFirstBounceDistance;
  const float D = launch.ballTimingFirstBounceDistance;
  // The marker goes the carry distance along the launch angle at the height of contact: a carry of
  // 30 at 90 degrees puts it 30 further along z.
  g_.ballTimingFirstBounce->SetPosition(
      at + engine::Vec3{D * std::cos(launch.ballAngle * kDeg), 0, D * std::sin(launch.ballAngle * kDeg)});
  g_.batCollider->SetEnabled(false);
  ballHitTheBall = true;
  hitTime_ = Now();
  outcome_.met = "bat";
  outcome_.direction = launch.ballAngle;
  outcome_.carry = D;
  outcome_.launchSpeed = launch.horizontalSpeed;
  // The new state, flight and outcome are all in place before the fielding side is told, since it
  // takes over from what it finds there.
  action = 4;
  if (fielding_) fielding_->BallHit(*this);
}

// Records the hit on the stumps and starts the wait that BallBowled ends. stayStartTime is set
// before the hook because the fielding side may move it.
void GroundController::BowledContact() {
  ballStatus = "bowled";
  g_.batCollider->SetEnabled(false);
  batsman_.SetSpeed(batsmanAnimation.empty() ? "PitchlineLite_BatsmanTapLoop" : batsmanAnimation, 1);
  stayStartTime = Now();
  outcome_.met = "stumps";
  if (broadcast_) broadcast_->Bowled(*this);
  if (fielding_) fielding_->BowlerHandedOver(*this);
}

void GroundController::PadContact(const std::string&) {
  ballStatus = "onPads";
  nonStrikerAnim_.CrossFade("BackToCreaseNew", 0.2f);
  g_.batCollider->SetEnabled(false);
  g_.bowlingSpotGO->SetVisible(false);
  const float y = flight.position.y;
  // The ball comes back the way it came, within 20 degrees either side: 90 with a draw of 15 gives
  // 285. The line below keeps a negative result in the range 0 to 360.
  flight.ballAngle = std::fmod(flight.ballAngle + 180 + static_cast<float>(random_.Range(-20, 20)), 360.0f);
  if (flight.ballAngle < 0) flight.ballAngle += 360;
  flight.ballProjectileAnglePerSecond *= 1.5f;
  flight.ballProjectileHeight *= 0.5f;
  flight.horizontalSpeed *= 0.05f;
  hit.applyBallFiction = true;
  // A full toss on the pads counts as pitched in line when it is within 0.1 of the stumps.
  if (flight.ballNoOfBounce == 0 && std::fabs(flight.position.x) <= 0.1f) flight.ballInline = true;
  // The height is the one saved at contact, and the line is the crossing at the stumps predicted
  // at the release, not the new path off the pads.
  const LegBeforeVerdict v = JudgeLegBefore(y, g_.ballSpotAtStump->Position().x, flight.ballInline);
  lbwAppeal = v.appeal;
  LBW = v.out;
  outcome_.met = "pads";
  // The bowler's-end fielder takes the appeal (none on a free hit); the keeper's handling ends
  // a ball not appealed.
  const bool appealed = lbwAppeal;
  stayStartTime = Now() + (lbwAppeal ? 2 : 0);
  if (fielding_) fielding_->BowlerHandedOver(*this);
  else if (lineFreeHit) lbwAppeal = false;
  padEnd_ = !appealed ? "noAppeal" : lbwAppeal ? "lbwAppeal" : "dropped";
}

void FieldingHook::BowlerHandedOver(GroundController& g) {
  if (g.lineFreeHit) g.lbwAppeal = false;
}

// Brings a ball off the pads to its report in timed stages held in padEnd_. Without a standing
// appeal there is one wait. With one, the umpire's signal or decision comes first, and a second
// wait lets it be seen.
void GroundController::PadEnding() {
  const double t1 = stayStartTime + g_.settings.timeBetweenBalls;
  if (padEnd_ == "noAppeal" || padEnd_ == "dropped") {
    if (Now() >= t1 + 1.5) {
      if (overStepBall && broadcast_) broadcast_->MainUmpireSignal(*this, "NoBallFreeHit_New");
      EndBall(padEnd_ == "dropped" ? "lbw not out" : "pads", overStepBall ? NoBallReport(0) : LegalBall(0),
              NoBallWait("lbwappeal"));
    }
  } else if (padEnd_ == "lbwAppeal") {
    if (Now() >= t1 + 1.5) {
      // An overstep overrides the verdict: even when LBW is set the ball ends as not out with a
      // no-ball.
      if (overStepBall) {
        padEnd_ = "umpireNoBallActionForLBW";
        if (broadcast_) broadcast_->MainUmpireSignal(*this, "NoBallFreeHit_New");
      } else {
        padEnd_ = "waitForLbwResult";
        if (broadcast_) broadcast_->MainUmpireDecision(*this, LBW ? "Out" : "NotOut");
      }
      // Restarting the time here makes the next stage count from the umpire's decision. With
      // timeBetweenBalls at 1 he decides 2.5 seconds after the old start, and the report follows 3
      // seconds later.
      stayStartTime = Now();
    }
  } else if (padEnd_ == "waitForLbwResult") {
    if (Now() >= t1 + 2) {
      if (LBW) {
        BallReport r = LegalBall(0);
        r.isWicket = 1;
        r.wicketType = 2;
        r.catcherID = 0;
        r.batsmanOut = setup_.strikerID;
        EndBall("lbw out", r);
      } else {
        EndBall("lbw not out", LegalBall(0));
      }
    }
  } else if (padEnd_ == "umpireNoBallActionForLBW") {
    if (Now() >= t1 + noBallActionWaitTime) EndBall("lbw not out", NoBallReport(0), NoBallWait("lbwappeal"));
  }
}

void GroundController::isWideBall() {
  // The check waits for the first step beyond the crease and is then latched, so the lines are
  // taken from where the striker's feet and leg are at that moment.
  if (flight.position.z <= g_.stump1Crease->Position().z) return;
  wideBallChecked = true;
  StrikerEdges e{g_.batsmanLeftShoeBackEdge->Position(), g_.batsmanRightShoeBackEdge->Position(),
                 g_.batsmanLeftLegEdge->Position()};
  WideLines w = FindWideLines(RightHandedStriker(), g_.striker->Position().x, g_.stump1Crease->Position().x,
                              g_.RHBMinWideLimit->Position().x, g_.LHBMaxWideLimit->Position().x, e);
  wideBall = IsWideAt(w, flight.position.x);
  outcome_.wide = wideBall;
}

void GroundController::KeeperStandIn() {
  // The keeper gathers a ball that got past the striker (his own handling is the fielding
  // side's); here he takes it cleanly where he stands.
  if (ballStatus != "bowling" || flight.position.z < g_.keeperStandingPoint->Position().z - 0.3f) return;
  ballStatus = "keeper";
  stayStartTime = Now();
}

// --- The ball in play after the shot -----------------------------------------------------

void GroundController::BallInPlay(float dt) {
  if (fielding_) {
    fielding_->BallInPlay(*this, dt);
    g_.ball->SetPosition(flight.position);
    return;
  }
  const GroundLimits& limits = g_.settings.limits;
  // Once the rope is reached the ball is no longer moved, and the steps that follow only wait in
  // BoundaryStep.
  if (boundaryAction.empty() && !hit.ballOnboundaryLine) {
    BattingBallMovement(flight, hit, limits, g_.settings.groundFriction, dt);
    // Boards: a short ray along the travel near them.
    const float r = DistanceFromCentre(flight.position, limits);
    // The ray is cast only within 2 units of the banner radius or beyond, and not again after a
    // rebound or when the ball has cleared the fence.
    if (!hit.ballBoundaryReflection && !hit.ballOverTheFence && r > limits.groundBannerRadius - 2) {
      const float h = flight.ballAngle * kDeg;
      auto board = contacts_.RayCast(flight.position, {std::cos(h), 0, std::sin(h)}, 0.7f,
                                     engine::AllLayersBut(kRayLayerSkipped), true);
      if (board) {
        const engine::SceneObject* parent = board->object().parent();
        if (board->collider->name() == "Board" || (parent && parent->name() == "Black Board Ad"))
          ReboundBall(flight, hit, random_);
      }
    }
    const BoundaryEvent e = ScanForBoundaryOrSix(flight, hit, limits, random_);
    if (e == BoundaryEvent::Rope) {
      // BoundaryStep measures its wait from here, so the time must be set together with
      // boundaryAction.
      stayStartTime = Now();
      boundaryAction = "boundary";
      currentBallNoOfRuns = hit.canBe4or6 == 6 ? 6 : 4;
      if (currentBallNoOfRuns == 6) SixDistance = static_cast<int>(launch.ballTimingFirstBounceDistance);
    }
  }
  g_.ball->SetPosition(flight.position);
  if (!boundaryAction.empty()) {
    BoundaryStep();
    return;
  }
  const double since = Now() - hitTime_;
  // With no fielder to take the catch, an edge ends after 1.5 seconds with no runs off the bat and
  // no wicket.
  if (hit.edgeCatch) {
    if (since >= 1.5) EndBall("edged", overStepBall ? NoBallReport(0) : LegalBall(0));
    return;
  }
  if (flight.horizontalSpeed <= 0) {
    // The stop time is noted once, so the ball ends one second after it came to rest.
    if (stoppedSince_ < 0) stoppedSince_ = Now();
    if (Now() >= stoppedSince_ + 1) EndBall("stopped", overStepBall ? NoBallReport(0) : LegalBall(0));
    return;
  }
  if (since >= kRollingLimit) EndBall("rolling", overStepBall ? NoBallReport(0) : LegalBall(0));
}

void GroundController::BoundaryStep() {
  const double t0 = stayStartTime + g_.settings.timeBetweenBalls;
  const bool six = currentBallNoOfRuns == 6;
  if (overStepBall) {
    // The umpire's no-ball signal holds before the report.
    const bool completes = wouldCompleteMatch && wouldCompleteMatch(1 + currentBallNoOfRuns);
    // The longer hold is for a one-day match that goes on, the same case in which EndBall grants a
    // free hit. With timeBetweenBalls at 1 the report comes after 5.5 seconds, otherwise after
    // 3.5.
    const double hold = (!completes && setup_.matchType == "oneday") ? 4 : 2;
    if (Now() >= t0 + 0.5 + hold) {
      BallReport r = NoBallReport(currentBallNoOfRuns);
      r.isBoundary = true;
      EndBall(six ? "six" : "four", r);
    }
    return;
  }
  const double wait = lineFreeHit ? 1.5 : 2;
  if (Now() >= t0 + wait) {
    BallReport r = LegalBall(currentBallNoOfRuns);
    r.isBoundary = true;
    EndBall(six ? "six" : "four", r);
  }
}

// --- Reports -------------------------------------------------------------------------------

BallReport GroundController::LegalBall(int runs) const {
  BallReport r;
  r.validBall = 1;
  r.canCountBall = 1;
  r.runsScored = runs;
  r.batsmanID = setup_.strikerID;
  r.bowlerID = setup_.bowlerID;
  return r;
}

// Starts from LegalBall so that the player IDs and runs are filled in, then marks the ball invalid
// and adds the one extra. Runs off the bat stay apart in runsScored.
BallReport GroundController::NoBallReport(int runs) const {
  BallReport r = LegalBall(runs);
  r.validBall = 0;
  r.extraRun = 1;
  return r;
}

// Every ending comes through here. It adjusts the report for a wide, records the outcome, settles
// whether the next ball is a free hit, and passes the report to the sink or leaves it with a
// replay that holds it back.
void GroundController::EndBall(const std::string& end, BallReport report, const BallDeferral& deferral) {
  // State 10 means the ball has ended, so a second call for the same ball is dropped and cannot
  // report it twice.
  if (action == 10) return;
  // The replayed ball has reached its end: the replay ends, nothing is reported here.
  if (replay_ && replay_->replayMode()) {
    replay_->TakeEnd(*this, end, report, deferral);
    return;
  }
  // A wide the keeper gathers is one extra and no ball of the over.
  if (wideBall && !ballHitTheBall && end == "keeper") {
    report.validBall = 0;
    report.canCountBall = 0;
    report.runsScored = 0;
    report.extraRun = 1;
  }
  outcome_.end = end;
  outcome_.report = report;
  outcome_.seconds = Now() - ballStart_;
  outcome_.reported = true;
  const bool wasFreeHit = lineFreeHit;
  // An overstep no-ball in a one-day match makes the next ball a free hit.
  if (overStepBall) {
    // The report already holds both parts here, so a no-ball hit for four asks about 5 runs. A
    // no-ball that finishes the match brings no free hit.
    const bool completes = wouldCompleteMatch && wouldCompleteMatch(report.extraRun + report.runsScored);
    if (!completes && setup_.matchType == "oneday") {
      lineFreeHit = true;
      lastBowledBall = "overstep";
    } else {
      lineFreeHit = false;
      lastBowledBall = "lineball";
    }
  } else if (wasFreeHit && !(wideBall && report.canCountBall == 0)) {
    // The free hit has been bowled; a wide is no ball of the over and keeps it for the next,
    // whoever reports the wide (the keeper's take, a stumping off it, the byes run off it).
    lineFreeHit = false;
    lastBowledBall = "lineball";
  }
  freeHit = isFreeHit = false;
  // The state is closed before the replay or the sink is called, so a call back into EndBall from
  // there finds the ball ended.
  action = 10;
  if (broadcast_) {
    outcome_.umpireSignals = broadcast_->BallSignals();
    outcome_.camera = broadcast_->LiveCamera();
  }
  outcome_.noBalls = overStepBall ? 1 : 0;
  // When the ending asks for a wait and the replay accepts it, the outcome is marked unreported
  // and its report emptied. ReportHeldBall fills both in later.
  if (replay_ && deferral.waits() && replay_->TakeEnd(*this, end, report, deferral)) {
    outcome_.reported = false;
    outcome_.report = {};
    return;
  }
  sink_.UpdateCurrentBall(report);
}

// Delivers a report that EndBall left with the replay. The free hit and last ball were settled
// there already, so only the outcome is completed before the sink is called.
void GroundController::ReportHeldBall(const std::string& end, const BallReport& report, int noBalls) {
  outcome_.end = end;
  outcome_.report = report;
  outcome_.reported = true;
  outcome_.noBalls = noBalls;
  sink_.UpdateCurrentBall(report);
}

// Copies what must outlast a single ball. The flight and random stream are not included: StartBall
// resets the one and rebuilds the other from the seed, ball index and take-backs saved here.
GroundController::CarryOver GroundController::SaveCarryOver() const {
  CarryOver c;
  c.groundSteps = groundSteps_;
  c.ballIndex = ballIndex_;
  c.takeBacks = takeBacks_;
  c.setup = setup_;
  c.lineFreeHit = lineFreeHit;
  c.lastBowledBall = lastBowledBall;
  c.bowlerSide = bowlerSide;
  c.batsmanInitXPos = batsmanInitXPos;
  c.SixDistance = SixDistance;
  c.BowlerAnimNumber = BowlerAnimNumber;
  c.battingBy = battingBy;
  c.bowlingBy = bowlingBy;
  c.bowlerType = bowlerType_;
  c.bowlerHand = bowlerHand_;
  c.strikerHand = strikerHand_;
  c.outcome = outcome_;
  c.action = action;
  c.loftButton = loftButton;
  return c;
}

// The mirror of SaveCarryOver: a field added to one has to be added to the other. It writes the
// members alone and does not move the scene's figures, which StartBall places.
void GroundController::RestoreCarryOver(const CarryOver& c) {
  groundSteps_ = c.groundSteps;
  ballIndex_ = c.ballIndex;
  takeBacks_ = c.takeBacks;
  setup_ = c.setup;
  lineFreeHit = c.lineFreeHit;
  lastBowledBall = c.lastBowledBall;
  bowlerSide = c.bowlerSide;
  batsmanInitXPos = c.batsmanInitXPos;
  SixDistance = c.SixDistance;
  BowlerAnimNumber = c.BowlerAnimNumber;
  battingBy = c.battingBy;
  bowlingBy = c.bowlingBy;
  bowlerType_ = c.bowlerType;
  bowlerHand_ = c.bowlerHand;
  strikerHand_ = c.strikerHand;
  outcome_ = c.outcome;
  action = c.action;
  loftButton = c.loftButton;
}

// Gives a number for comparing two runs of the same ball. The values are mixed in a fixed order,
// so changing the order or the list changes every hash.
uint64_t GroundController::StateHash() const {
  uint64_t h = 0;
  for (float f : {flight.position.x, flight.position.y, flight.position.z, flight.ballAngle,
                  flight.horizontalSpeed, flight.ballProjectileAngle, flight.ballProjectileHeight})
    h = Mix(h, Bits(f));
  // The offset keeps the value positive before the cast, as the state can be -1, which gives 99.
  h = Mix(h, static_cast<uint64_t>(action + 100));
  // Including the random stream shows up runs that made different draws even while the ball is
  // still in the same place.
  h = Mix(h, random_.StateHash());
  return h;
}

}  // namespace crease
