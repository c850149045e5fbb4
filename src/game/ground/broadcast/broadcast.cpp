/*
 * Directs the cameras, the umpires and the milestone celebration through each ball. NewBall
 * reseeds the random draws and resets the views; Frame then reads the ground's action and ball
 * status and leads from the main camera through the top-down rise to a side camera. The decision
 * views switch to the umpire camera and play the verdict clip on an umpire. Camera moves are
 * tweens on the attached loop; without a loop the starting poses are still set, but the moves are
 * skipped and the time reads 0.
 */
#include "game/ground/broadcast/broadcast.h"

#include <cmath>

#include "game/core/controller.h"
#include "game/ground/broadcast/fielding_signals.h"
#include "game/ground/delivery/ground_controller.h"
#include "game/ground/fielding/field_geometry.h"
#include "game/ground/fielding/field_placement.h"
#include "game/ground/fielding/fielders.h"
#include "game/ground/fielding/ground_fielding.h"

namespace crease {
namespace {

constexpr float kRad = 3.14159265358979f / 180.0f;
// Keeps this class's draws in a stream of their own; changing it changes the views chosen for a
// given seed.
constexpr uint64_t kBroadcastStream = 0xb40adca5ull;

// Turns `p` about the vertical axis through `centre` by `degrees` (positive: +z toward +x).
engine::Vec3 Orbit(const engine::Vec3& p, const engine::Vec3& centre, float degrees) {
  const float a = degrees * kRad, c = std::cos(a), s = std::sin(a);
  const float dx = p.x - centre.x, dz = p.z - centre.z;
  // The height stays as it is. A point one unit toward +z from the centre, turned by 90 degrees,
  // ends one unit toward +x.
  return {centre.x + dx * c + dz * s, p.y, centre.z - dx * s + dz * c};
}

}  // namespace

Broadcast::Broadcast(engine::Scene& scene, const engine::ClipTable& clips, uint64_t seed)
    : scene_(scene),
      umpires_(scene, clips),
      cameras_(scene),
      seed_(seed),
      random_(engine::Random::Stream(seed, {kBroadcastStream})),
      signals_(std::make_unique<FieldingSignals>()) {
  // Slots count from 1, so entry 0 stays null. A fielder that the scene lacks is null as well, and
  // users of the array must test for it.
  for (int i = 1; i <= noOfFielders; ++i) fielderObjects_[i] = scene.Find("Fielders/Fielder" + std::to_string(i));
}

Broadcast::~Broadcast() {
  if (!loop_) return;
  // The tweens act on cameras and an umpire that belong to this object, while the loop can outlive
  // it, so they must be stopped before the members are destroyed.
  cameras_.StopTweens(loop_->Tweens());
  loop_->Tweens().StopTarget(&umpires_.main().object());
}

void Broadcast::AttachLoop(engine::FrameLoop& loop) {
  // Moves begun on the former loop would otherwise keep driving the same cameras alongside those
  // of the new one.
  if (loop_ && loop_ != &loop) cameras_.StopTweens(loop_->Tweens());
  loop_ = &loop;
}

void Broadcast::SetFielding(GroundFielding* fielding) { fielding_ = fielding; }

std::vector<int> SlipSlots(const FieldSets& sets, int set, bool leftHanded, const engine::Vec3& keeper,
                           bool spinBowler) {
  std::vector<int> slots;
  // Set numbers start at 1; anything lower means that no field is chosen and yields no slips.
  if (set < 1) return slots;
  for (int i = 1; i <= noOfFielders; ++i)
    if (IsSlipPosition(PlacedPosition(sets, set, i, leftHanded), keeper, {0, 0, 9.95f}, leftHanded, spinBowler))
      slots.push_back(i);
  return slots;
}

void Broadcast::BeforeFieldedReport(GroundController& g, bool byes) {
  if (fielding_) signals_->BeforeReport(g, *fielding_, *this, byes);
}

// Without a loop the time is 0 and Tweens returns null, which is why each use of the tweener is
// guarded.
double Broadcast::Now() const { return loop_ ? loop_->Clock().Time() : 0; }
engine::Tweener* Broadcast::Tweens() const { return loop_ ? &loop_->Tweens() : nullptr; }

// --- The ground's calls ----------------------------------------------------------------------

void Broadcast::Attach(GroundController& g) {
  AttachLoop(g.loop());
  // The signalling and catch views place their camera relative to this start position, so it has
  // to be set before any of them is shown.
  umpires_.main().SetStart(g.ground().mainUmpireInitPosition->Position(), 0);
  umpires_.main().ToStart();
}

void Broadcast::NewBall(GroundController& g) {
  // Seeding from the ball and take-back counts makes a ball's draws independent of how many were
  // used on earlier balls. A ball repeated after a take-back gets a different stream.
  random_ = engine::Random::Stream(seed_, {kBroadcastStream, static_cast<uint64_t>(g.ballsBowled()),
                                           static_cast<uint64_t>(g.takeBacks())});
  // This has to precede ResetForBall, because ending a celebration puts the main camera at its
  // default pose, which would overwrite the zoom-out position set for the bowler.
  destroyCelebrationBatsman(g);
  bowlerSidePlaced_ = false;
  ResetForBall(g.currentBowlerType == "fast", g.currentBatsmanHand != "left");
  // The contact volumes switched off when the ball passed the striker come back.
  if (engine::Collider* stumps = g.ground().stump1->FindCollider("Stump1Collider")) stumps->SetEnabled(true);
  signals_->NewBall();
  // In the first camera style the broadcast-blocking objects stay out of the bowler's view
  // until the ball has met the bat, the pads or the stumps, or passed the striker.
  if (CONTROLLER::cameraType == 0) g.ground().hideableObjects->SetActive(false);
}

void Broadcast::ResetForBall(bool fastBowler, bool rightHandedStriker) {
  // Moves left from the last ball are stopped first; otherwise they would pull the cameras and the
  // umpire away from the poses set below.
  if (engine::Tweener* t = Tweens()) {
    cameras_.StopTweens(*t);
    t->StopTarget(&umpires_.main().object());
  }
  cameraToKeeper = mainCameraOnTopDownView = sideCameraSelected = false;
  topDownViewStartTime = 0;
  umpireView = -1;
  // A stumping view leaves this camera attached to the pivot beside the square-leg umpire, so it
  // is detached before the next ball.
  cameras_.umpireCamera.object().SetParent(nullptr, true);
  SwitchOffViews();
  showPreviewCamera(false);
  resetUltraMotionVariables(rightHandedStriker);
  cameras_.mainCamera.SetPose({fastBowler ? fastBowlerZoomOutPosition : mainCameraZoomOutPosition,
                               mainCameraInitRotation, 45});
  cameras_.mainCamera.SetOn(true);
  umpires_.ResetForBall();
  distanceBetweenUmpireAndFielder(true);
}

// The preview camera is left out because showPreviewCamera switches it together with its panel.
void Broadcast::SwitchOffViews() {
  for (BroadcastCamera* c : cameras_.all())
    if (c != &cameras_.previewCamera) c->SetOn(false);
}

void Broadcast::ZoomCameraToPitch(GroundController&) { ZoomCameraToPitch(); }

void Broadcast::ZoomCameraToPitch() {
  if (engine::Tweener* t = Tweens())
    t->Move(cameras_.mainCamera.PositionTarget(), mainCameraZoomInPosition, 5, {.ease = engine::Ease::InOutQuad});
  umpires_.main().Play("IdleGetReady");
  // The camera and the umpire get ready even when no fielders are set; only the slips need the
  // figures.
  if (!fielders_) return;
  for (int slot : slips_) {
    engine::Animator& a = *fielders_->figure(slot).animator;
    a.Play("getReadyInSlip");
    // Each slip fielder draws speed 1 or 2, so neighbours do not have to move in step.
    a.SetSpeed("getReadyInSlip", static_cast<float>(random_.RangeInclusive(1, 2)));
  }
}

void Broadcast::Frame(GroundController& g, float dt) {
  umpires_.Update(dt);
  // The flag limits this to the first frame of the ball with action 0 to 2, so later frames do not
  // pull the umpire back once he has moved.
  if (!bowlerSidePlaced_ && g.action >= 0 && g.action <= 2) {
    // The bowler's side is set once the meters are in.
    bowlerSidePlaced_ = true;
    umpires_.main().object().SetPosition(MainUmpireSpotForBowler(
        g.currentBowlerType, g.currentBowlerHand != "left", g.bowlerSide, umpires_.main().start()));
  }
  if (g.action == 3 || g.action == 4) LookForMainCameraTopDownView(g, dt);
  // Ends the hiding begun by NewBall as soon as the ball has met the pads, the stumps or the bat.
  // A ball that passes the striker is handled in LookForMainCameraTopDownView.
  if (g.ballStatus == "onPads" || g.ballStatus == "bowled" || g.ballStatus == "shotSuccess")
    g.ground().hideableObjects->SetActive(true);
  if (g.action == -11) CelebrationFrame(dt);
  if (fielding_ && g.action != 10) signals_->Watch(g, *fielding_, *this);
}

void Broadcast::Bowled(GroundController& g) {
  // On a no-ball or a free hit the broken wicket does not count, so the umpire plays the not-out
  // clip.
  umpires_.PlayMain(g.overStepBall || g.lineFreeHit ? "Crouch_toNotOut_New" : "Out");
  ZoomCameraToUmpire();
}

void Broadcast::MainUmpireSignal(GroundController&, const std::string& clip) {
  showMainUmpireForNoBallAction();
  umpires_.PlayMain(clip);
}

void Broadcast::MainUmpireDecision(GroundController& g, const std::string& clip) {
  // This also returns the umpire to his spot, so it comes before the clip. The z positions of both
  // batsmen influence which view is chosen.
  SetUmpireCameraPosition("MainUmpire", g.ground().striker->Position().z, g.ground().nonStriker->Position().z);
  umpires_.PlayMain(clip, 1, 0.2f);
}

// --- Umpire views ----------------------------------------------------------------------------

void Broadcast::showMainUmpireForNoBallAction() {
  showPreviewCamera(false);
  UmpireFigure& u = umpires_.main();
  // UmpireRun may have mirrored the figure, and a signal has to be shown unmirrored.
  u.object().SetLocalScale({1, 1, 1});
  stayStartTime = Now();
  cameras_.mainCamera.SetOn(false);
  cameras_.leftSideCamera.SetOn(false);
  cameras_.rightSideCamera.SetOn(false);
  cameras_.closeUpCamera.SetOn(false);
  BroadcastCamera& cam = cameras_.umpireCamera;
  cam.object().SetParent(nullptr, true);
  cam.SetOn(true);
  const engine::Vec3 s = u.start();
  // The camera stands 3 in front of the umpire and looks back at him with a yaw of 180; the draw
  // tilts it down by 5 to 9 degrees.
  cam.SetPosition({s.x, 2, s.z + 3});
  cam.SetRotation({5.0f + static_cast<float>(random_.RangeInclusive(0, 4)), 180, 0});
}

int Broadcast::SetUmpireCameraPosition(const std::string& umpire, float batsmanZ, float runnerZ) {
  if (umpire != "MainUmpire") {
    umpires_.main().ToStart();
    return -1;
  }
  return ShowUmpireView(random_.RangeInclusive(0, 6), batsmanZ, runnerZ);
}

int Broadcast::ShowUmpireView(int r, float batsmanZ, float runnerZ) {
  umpires_.main().ToStart();
  // The draw is only a proposal: the view used, stored and returned is the one ChooseUmpireView
  // gives back for these batsman positions.
  const int view = ChooseUmpireView(r, batsmanZ, runnerZ);
  umpireView = view;
  const CameraPose& p = UmpireView(view);
  BroadcastCamera& cam = cameras_.umpireCamera;
  // An earlier rise or pan of this camera would go on moving it away from the new pose.
  if (engine::Tweener* t = Tweens()) t->StopTarget(&cam);
  cam.object().SetParent(nullptr, true);
  cameras_.mainCamera.SetOn(false);
  cameras_.leftSideCamera.SetOn(false);
  cameras_.rightSideCamera.SetOn(false);
  cameras_.closeUpCamera.SetOn(false);
  cam.SetOn(true);
  cam.SetPose(p);
  if (UmpireViewRises(view))
    if (engine::Tweener* t = Tweens())
      t->Move(cam.PositionTarget(), p.position + engine::Vec3{0, 0.2f, 0}, 2, {.ease = engine::Ease::InOutQuad});
  return view;
}

void Broadcast::CatchDecisionView(bool freeHit) {
  UmpireFigure& u = umpires_.main();
  u.ToStart();
  u.object().SetEulerAngles({0, 0, 0});
  cameras_.leftSideCamera.SetOn(false);
  cameras_.rightSideCamera.SetOn(false);
  cameras_.mainCamera.SetOn(false);
  showPreviewCamera(false);
  BroadcastCamera& cam = cameras_.umpireCamera;
  cam.object().SetParent(nullptr, true);
  cam.SetOn(true);
  const engine::Vec3 s = u.start();
  cam.SetPosition({s.x, 2, s.z + 3});
  cam.SetRotation({5, 180, 0});
  // The draws are made before the test for a tweener, so the random stream advances equally with
  // and without a loop. With draws of 8, 2 and -7 the camera glides to 8 left of the umpire's
  // start, height 2 and z -7, while its yaw turns from 180 to 140.
  const float u1 = random_.Range(6.0f, 10.0f), u2 = random_.Range(1.4f, 4.0f), u3 = random_.Range(-8.0f, -6.0f);
  if (engine::Tweener* t = Tweens()) {
    t->Move(cam.PositionTarget(), {s.x - u1, u2, u3}, 4.5);
    t->Rotate(cam.RotationTarget(), {5, 140, 0}, 4.5);
  }
  umpires_.PlayMain(freeHit ? "NotOut" : "Out");
}

void Broadcast::SquareLegRunOutView(const std::string& clip) {
  BroadcastCamera& cam = cameras_.umpireCamera;
  cam.object().SetParent(nullptr, true);
  SwitchOffViews();
  showPreviewCamera(false);
  cam.SetOn(true);
  engine::Vec3 p = cameras_.sideUmpireCameraSpot->Position();
  p.y = 1.5f;
  cam.SetPosition(p);
  cam.SetRotation({0, 90, 0});
  if (engine::Tweener* t = Tweens())
    t->Move(cam.PositionTarget(), p + engine::Vec3{3, 0, 0}, 2, {.ease = engine::Ease::InOutQuad});
  // Fielders close to the umpire would stand in this view. They stay hidden until ResetForBall
  // shows everyone again.
  distanceBetweenUmpireAndFielder(false);
  umpires_.PlaySide(clip, 1, 0.2f);
}

void Broadcast::SquareLegStumpingView(const std::string& clip) {
  BroadcastCamera& cam = cameras_.umpireCamera;
  engine::SceneObject& pivot = *cameras_.umpireCameraPivot;
  cam.object().SetParent(nullptr, true);
  SwitchOffViews();
  showPreviewCamera(false);
  cam.SetOn(true);
  engine::Vec3 p = cameras_.sideUmpireCameraSpot->Position();
  p.x = 21;
  p.y = 1.5f;
  cam.SetPosition(p);
  // The pivot is put on the umpire and its angles cleared before the camera is attached, so that
  // the camera hangs from a pivot centred on him.
  pivot.SetPosition(umpires_.side().object().Position());
  pivot.SetEulerAngles({0, 0, 0});
  cam.SetRotation({0, 90, 0});
  cam.object().SetParent(&pivot, true);
  if (clip == "3rd Umpire_New")
    if (engine::Tweener* t = Tweens()) {
      engine::SceneObject* o = &pivot;
      engine::TweenTarget<engine::Vec3> turn{o, [o] { return o->EulerAngles(); },
                                             [o](const engine::Vec3& e) { o->SetEulerAngles(e); }};
      t->Rotate(std::move(turn), {0, 0, 0}, 1.5, {.delay = 1.5, .ease = engine::Ease::InOutQuad});
    }
  umpires_.PlaySide(clip, 1, 0.2f);
  distanceBetweenUmpireAndFielder(false);
  // With this name the call only returns the main umpire to his spot; the view set up above is not
  // touched.
  SetUmpireCameraPosition("SideUmpire", 0, 0);
}

void Broadcast::BowlerEndRunOutView(const engine::Vec3& crease, const std::string& clip) {
  BroadcastCamera& cam = cameras_.umpireCamera;
  cam.object().SetParent(nullptr, true);
  SwitchOffViews();
  showPreviewCamera(false);
  cam.SetOn(true);
  cam.SetPosition({crease.x, 1.5f, crease.z});
  // Has to follow SetPosition, because the rise takes its x and z from where the camera stands
  // now.
  RaiseUmpireCamera();
  umpires_.PlayMain(clip, 1, clip == "Crouch_toNotOut_New" ? 0.2f : 0);
}

void Broadcast::RaiseUmpireCamera() {
  BroadcastCamera& cam = cameras_.umpireCamera;
  const float h = random_.Range(1.4f, 1.8f);
  engine::Vec3 to = cam.object().Position();
  to.y = h;
  if (engine::Tweener* t = Tweens()) t->Move(cam.PositionTarget(), to, 2);
}

void Broadcast::distanceBetweenUmpireAndFielder(bool showAll) {
  const engine::Vec3 umpire = umpires_.side().object().Position();
  for (int i = 1; i <= noOfFielders; ++i) {
    engine::SceneObject* o = fielderObjects_[i];
    if (!o) continue;
    if (showAll) {
      o->SetVisible(true);
      continue;
    }
    // The simulated position is preferred; the scene object's own position serves only when no
    // fielders are set.
    const engine::Vec3 at = fielders_ ? fielders_->figure(i).position : o->Position();
    // A fielder at exactly 4 stays visible. Those farther away are shown again if an earlier call
    // had hidden them.
    o->SetVisible(HorizontalDistance(at, umpire) >= kFielderHideDistance);
  }
}

void Broadcast::showPreviewCamera(bool on, bool scoreboardShowing) {
  BroadcastCamera& c = cameras_.previewCamera;
  c.SetOn(on);
  cameras_.previewPanel->SetActive(on);
  // Size and viewport matter only while the preview is on, so they are set anew at each switch-on.
  if (!on) return;
  c.orthographicSize = scoreboardShowing ? 5.6f : 4.2f;
  c.viewport = {0.46f, scoreboardShowing ? -0.15f : -0.22f, 0.6f, 0.6f};
}

void Broadcast::UmpireRun(int direction) {
  // Only the first call takes effect until the flag is cleared, so a further run does not restart
  // or reverse the clip.
  if (umpires_.mainUmpireMoved) return;
  umpires_.mainUmpireMoved = true;
  UmpireFigure& u = umpires_.main();
  // Mirroring the figure on x lets one run clip serve both directions.
  u.object().SetLocalScale({direction >= 0 ? 1.0f : -1.0f, 1, 1});
  umpires_.PlayMain("UmpireRun_New", 2);
}

// --- Cameras through a ball ------------------------------------------------------------------

void Broadcast::ZoomCameraToUmpire() {
  if (engine::Tweener* t = Tweens())
    t->Move(cameras_.mainCamera.PositionTarget(), mainCameraZoomInPosition - engine::Vec3{0, 0.5f, 0}, 1);
}

void Broadcast::ZoomCameraToWicketKeeper(const engine::Vec3& keeper) {
  BroadcastCamera& c = cameras_.closeUpCamera;
  cameras_.mainCamera.SetOn(false);
  c.SetOn(true);
  // Stands 8 behind the keeper on the -z side at height 2 and, with no rotation, looks along +z at
  // him.
  c.SetPosition({keeper.x, 2, keeper.z - 8});
  c.SetRotation({0, 0, 0});
}

void Broadcast::LookForMainCameraTopDownView(GroundController& g, float dt) {
  const engine::Vec3 ball = g.flight.position;
  BroadcastCamera& main = cameras_.mainCamera;
  // Runs once per ball, in the first frame in which the bowled ball lies beyond the striker. From
  // then on the bat, the leg and the stump colliders are off, so they can no longer register a
  // contact.
  if (!cameraToKeeper && g.ballStatus == "bowling" && ball.z > outOfPitchZPos) {
    cameraToKeeper = true;
    const GroundScene& s = g.ground();
    s.batCollider->SetEnabled(false);
    for (const char* leg : {"LeftLowerLeg", "RightLowerLeg", "LeftUpperLeg", "RightUpperLeg"})
      if (engine::SceneObject* o = s.striker->Find(leg))
        if (engine::Collider* c = o->FindCollider(leg)) c->SetEnabled(false);
    if (engine::Collider* stumps = s.stump1->FindCollider("Stump1Collider")) stumps->SetEnabled(false);
    s.hideableObjects->SetActive(true);
    const std::string clip = g.batsmanAnimation.empty() ? "PitchlineLite_BatsmanTapLoop" : g.batsmanAnimation;
    g.batsmanAnimator().SetSpeed(clip, 1);
    // Without a fielding side this is 0, which fails the test below and so also protects the use
    // of fielding_ there.
    const float opposite = fielding_ ? fielding_->keeper().geometry.opposite : 0;
    // The draw is made only when the keeper stands more than 1 to the side; values 6 to 9 of 0 to
    // 9 give the close-up, four chances in ten.
    if (std::fabs(opposite) > 1 && random_.RangeInclusive(0, 9) >= 6)
      ZoomCameraToWicketKeeper(fielding_->KeeperPosition());
  }
  const bool hit = g.ballStatus == "shotSuccess";
  // The rise starts once per hit. A slip shot does not get it and keeps the main camera on the
  // ball instead.
  if (hit && !mainCameraOnTopDownView && !g.launch.slipShot) {
    mainCameraOnTopDownView = true;
    topDownViewStartTime = Now();
    // The run-up's zoom gives way to the rise.
    if (engine::Tweener* t = Tweens()) t->StopTarget(&main, engine::TweenKind::Move);
  }
  if (hit && g.launch.slipShot) {
    const bool picked = fielding_ && fielding_->ballInPlay() && fielding_->fielded().fielders().ballPickedByFielder();
    // Follows a slip shot by 3 per second toward +z, and backs away at the same rate once a
    // fielder has picked the ball up.
    main.SetPosition(main.object().Position() + engine::Vec3{0, 0, (picked ? -3.0f : 3.0f) * dt});
    main.LookAt(ball);
  }
  if (mainCameraOnTopDownView && main.on()) {
    if (Now() - topDownViewStartTime < topDownViewZoomingSecs) {
      // All steps are rates per second: a frame of 0.02 s lifts the camera by 0.06, carries it
      // 0.56 forward, tilts it 0.34 degrees and widens the view by 0.5.
      main.SetPosition(main.object().Position() + engine::Vec3{0, 3 * dt, 28 * dt});
      engine::Vec3 e = main.object().EulerAngles();
      e.x += 17 * dt;
      main.SetRotation(e);
      main.fieldOfView += 25 * dt;
    } else if (hit && !sideCameraSelected) {
      // The rise is over. Selecting the side camera switches the main one off, which also ends
      // this block for the rest of the ball.
      SelectSideCamera(g.launch.ballAngle);
    }
  }
  if (g.action == 4 && sideCameraSelected) {
    bool rope = false;
    if (fielding_ && fielding_->ballInPlay()) {
      const BattedBall& h = fielding_->fielded().hit();
      rope = h.ballOnboundaryLine && fielding_->fielded().ball().ballNoOfBounce > 0;
    }
    FollowWithSideCameras(ball, rope);
  }
}

void Broadcast::SelectSideCamera(float ballAngle) {
  sideCameraSelected = true;
  const bool left = LeftSideCameraFollows(ballAngle);
  cameras_.mainCamera.SetOn(false);
  (left ? cameras_.leftSideCamera : cameras_.rightSideCamera).SetOn(true);
}

void Broadcast::FollowWithSideCameras(const engine::Vec3& ball, bool ropeAfterBounce) {
  // Both side cameras are updated, not just the one that is on.
  for (BroadcastCamera* c : {&cameras_.leftSideCamera, &cameras_.rightSideCamera}) {
    const float d = engine::Distance(c->object().Position(), ball);
    // The limits are exclusive: at 25 or nearer, or at 90 or farther, a camera keeps its aim and
    // field of view.
    if (!(d > 25 && d < 90)) continue;
    c->fieldOfView = SideCameraFieldOfView(d, c->fieldOfView);
    // After a bounce onto the rope the camera holds its direction, although its field of view
    // still adapts.
    if (!ropeAfterBounce) c->LookAt(ball);
  }
}

// --- The milestone celebration ---------------------------------------------------------------

void Broadcast::resetUltraMotionVariables(bool rightHanded) {
  BroadcastCamera& c = cameras_.ultraMotionCamera;
  c.SetOn(false);
  c.SetPosition(rightHanded ? engine::Vec3{-9, 2, 9} : engine::Vec3{9, 2, 9});
  c.SetRotation({7, rightHanded ? 90.0f : -90.0f, 0});
}

void Broadcast::batsmanCelebration(GroundController& g, const std::string& kind, bool striker, bool raised) {
  // If a celebration is already running, its batsman gets his angles back first, because the saved
  // angles are overwritten just below.
  if (celebrating && celebrant_) celebrant_->SetLocalEulerAngles(celebrantAngles_);
  showPreviewCamera(false);
  SwitchOffViews();
  if (engine::SceneObject* replay = scene_.Find("Cameras/replayCamera")) replay->SetActive(false);
  const GroundScene& s = g.ground();
  rightHanded_ = g.currentBatsmanHand != "left";
  celebrant_ = striker ? s.striker : s.nonStriker;
  celebrantAngles_ = celebrant_->localEulerAngles();
  BroadcastCamera& c = cameras_.ultraMotionCamera;
  c.SetOn(true);
  c.SetPosition({rightHanded_ ? -9.0f : 12.0f, raised ? 2.5f : 1.0f, celebrant_->Position().z});
  celebrant_->SetEulerAngles({0, rightHanded_ ? 270.0f : 90.0f, 0});
  circleDirection_ = rightHanded_ ? 1 : -1;
  umpires_.main().Play("Idle");
  umpires_.side().Play("Idle");
  if (striker) g.batsmanAnimator().Play(kind == "century" ? "HundredCelebration" : "FiftyCelebration");
  c.LookAt(celebrant_->Position());  // his reference point (hip height) lowered by 1
  celebrating = true;
  // This value makes Frame call CelebrationFrame, and destroyCelebrationBatsman looks for it when
  // the celebration ends.
  g.action = -11;
}

void Broadcast::CelebrationFrame(float dt) {
  if (!celebrant_) return;
  BroadcastCamera& c = cameras_.ultraMotionCamera;
  const engine::Vec3 centre = celebrant_->Position();
  // Circles at 20 degrees per second, a full turn in 18 seconds, with the direction set by the
  // batsman's hand. Distance and height do not change.
  c.SetPosition(Orbit(c.object().Position(), centre, circleDirection_ * 20 * dt));
  c.LookAt(centre);
}

void Broadcast::destroyCelebrationBatsman(GroundController& g) {
  // NewBall calls this for every ball, so it must do nothing when no celebration is running.
  if (!celebrating) return;
  celebrating = false;
  cameras_.mainCamera.SetPose(MainCameraDefaultPose());
  cameras_.mainCamera.SetOn(true);
  cameras_.ultraMotionCamera.SetOn(false);
  if (celebrant_) {
    celebrant_->SetLocalEulerAngles(celebrantAngles_);
    celebrant_->SetVisible(true);
    // Only the striker was given a celebration clip, so only he is put back into the tapping loop.
    if (celebrant_ == g.ground().striker) g.batsmanAnimator().Play("PitchlineLite_BatsmanTapLoop");
  }
  celebrant_ = nullptr;
  // An action that has meanwhile moved on from the celebration is left as it is.
  if (g.action == -11) g.action = -10;
}

}  // namespace crease
