#pragma once
// The umpires' views and the broadcast cameras through a ball: the signalling view of the main
// umpire, his seven random views, the catch decision, the square-leg umpire's views of run-outs
// and stumpings, the zoom during the run-up, the rise to the top-down view after the shot, the
// side cameras that follow the hit, the keeper's close-up and the milestone celebration. It
// watches the ground through the BroadcastHook and the fielding side through FieldingSignals;
// its random draws come from its own stream, so watching never changes a ball.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/clip_table.h"
#include "engine/random.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/ground/broadcast/cameras.h"
#include "game/ground/broadcast/umpires.h"
#include "game/ground/delivery/broadcast_hook.h"

namespace crease {

class Fielders;
class FieldSets;
class GroundFielding;
class FieldingSignals;

// The slots of a field set standing in the slips for this striker and bowler.
std::vector<int> SlipSlots(const FieldSets& sets, int set, bool leftHanded, const engine::Vec3& keeper,
                           bool spinBowler);

inline constexpr engine::Vec3 mainCameraInitRotation{7.5f, 0, 0};
inline constexpr float kFielderHideDistance = 4;  // from the square-leg umpire

class Broadcast : public BroadcastHook {
 public:
  // SceneError / AnimationError when a camera, spot, umpire or umpire clip is missing.
  Broadcast(engine::Scene& scene, const engine::ClipTable& clips, uint64_t seed);
  ~Broadcast() override;
  Broadcast(const Broadcast&) = delete;
  Broadcast& operator=(const Broadcast&) = delete;

  // Tweens and time come from this loop (the ground's, or a test's own).
  void AttachLoop(engine::FrameLoop& loop);
  // The fielding side whose figures are hidden, readied and watched for decisions.
  void SetFielding(GroundFielding* fielding);
  // The nine fielders' figures (hidden near the square-leg umpire, slips readied).
  void SetFielders(Fielders* fielders) { fielders_ = fielders; }
  // The slots standing in the slips on this ball.
  void SetSlipFielders(std::vector<int> slots) { slips_ = std::move(slots); }
  // The fielded ball (byes: the ball that beat the keeper) is about to be reported: the
  // umpire's no-ball, wide or byes signal, or the referred run-out's verdict, comes first.
  void BeforeFieldedReport(GroundController& g, bool byes);

  // --- BroadcastHook -------------------------------------------------------------------
  void Attach(GroundController& ground) override;
  void NewBall(GroundController& ground) override;
  void ZoomCameraToPitch(GroundController& ground) override;
  void Frame(GroundController& ground, float dt) override;
  void Bowled(GroundController& ground) override;
  void MainUmpireSignal(GroundController& ground, const std::string& clip) override;
  void MainUmpireDecision(GroundController& ground, const std::string& clip) override;
  std::vector<std::string> BallSignals() const override { return umpires_.signals(); }
  std::string LiveCamera() const override { return cameras_.LiveCamera(); }

  Umpires& umpires() { return umpires_; }
  BroadcastCameras& cameras() { return cameras_; }
  engine::Random& random() { return random_; }

  // --- The views ---------------------------------------------------------------------------
  // The ground reset's part: main camera at its zoom-out spot, every other view off, the
  // umpires at their spots, hidden fielders shown, the celebration camera reset.
  void ResetForBall(bool fastBowler, bool rightHandedStriker);
  // The main umpire's signalling view (the caller then plays the signal clip).
  void showMainUmpireForNoBallAction();
  // "MainUmpire": one of the seven random views (returns the view used); "SideUmpire" only
  // puts the main umpire back at his spot (returns -1).
  int SetUmpireCameraPosition(const std::string& umpire, float batsmanZ, float runnerZ);
  // The same with the draw r (0-6) given.
  int ShowUmpireView(int r, float batsmanZ, float runnerZ);
  // The end of a caught ball: "NotOut" on a free hit, else "Out".
  void CatchDecisionView(bool freeHit);
  // The square-leg umpire gives a run-out at the keeper's end.
  void SquareLegRunOutView(const std::string& clip);
  // The square-leg umpire judges a stumping ("3rd Umpire_New" refers it: the pivot turns).
  void SquareLegStumpingView(const std::string& clip);
  // The main umpire judges a run-out at his end from the bowler's crease.
  void BowlerEndRunOutView(const engine::Vec3& stump2Crease, const std::string& clip);
  // Hides the fielders nearer than 4 m (horizontally) to the square-leg umpire, or shows all.
  void distanceBetweenUmpireAndFielder(bool showAll);
  void showPreviewCamera(bool on, bool scoreboardShowing = true);
  void ZoomCameraToPitch();
  void ZoomCameraToUmpire();
  void ZoomCameraToWicketKeeper(const engine::Vec3& keeper);
  // The umpire camera rises to a drawn height in [1.4, 1.8] over 2 s.
  void RaiseUmpireCamera();
  // The main umpire gets out of the runners' way (direction 1: leg side, -1: off side).
  void UmpireRun(int umpireRunDirection);
  // Each frame of the hit: the side cameras 25 to 90 m from the ball narrow on it and, unless
  // the ball has bounced onto the rope, look at it.
  void FollowWithSideCameras(const engine::Vec3& ball, bool ropeAfterBounce);
  // After the top-down rise: the side camera for a hit heading `ballAngle` takes over.
  void SelectSideCamera(float ballAngle);
  // The milestone celebration ("halfcentury", "century") of the striker (or the non-striker).
  void batsmanCelebration(GroundController& g, const std::string& kind, bool striker, bool raised = false);
  void destroyCelebrationBatsman(GroundController& g);
  void resetUltraMotionVariables(bool rightHanded);

  // --- Camera state of the ball (cleared by the reset) -------------------------------------
  bool cameraToKeeper = false;
  bool mainCameraOnTopDownView = false;
  bool sideCameraSelected = false;
  double topDownViewStartTime = 0;
  double stayStartTime = 0;
  int umpireView = -1;  // the last random view of the main umpire
  bool celebrating = false;

 private:
  double Now() const;
  engine::Tweener* Tweens() const;
  void LookForMainCameraTopDownView(GroundController& g, float dt);
  void CelebrationFrame(float dt);
  void SwitchOffViews();

  engine::Scene& scene_;
  Umpires umpires_;
  BroadcastCameras cameras_;
  uint64_t seed_;
  engine::Random random_;
  engine::FrameLoop* loop_ = nullptr;
  GroundFielding* fielding_ = nullptr;
  Fielders* fielders_ = nullptr;
  std::unique_ptr<FieldingSignals> signals_;
  std::vector<int> slips_;
  std::array<engine::SceneObject*, 10> fielderObjects_{};  // "Fielders/Fielder1".."9" (index 1-9)
  // The celebration: who celebrates, and his pose to put back.
  engine::SceneObject* celebrant_ = nullptr;
  engine::Vec3 celebrantAngles_;
  float circleDirection_ = 1;
  bool rightHanded_ = true;
  bool bowlerSidePlaced_ = false;  // the main umpire has been placed for this ball's bowler
};

}  // namespace crease
