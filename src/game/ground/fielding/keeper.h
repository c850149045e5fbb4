#pragma once
// The wicketkeeper as a figure with his own state: he takes the delivery the batsman did not
// hit away (or an edge coming to him), and ends the ball: a clean take, a wide, a caught
// behind, a stumping with the umpires' and the third umpire's decision, or a ball that beats
// him and runs on for byes. After a hit he goes up to the stumps; the return's receiver rules
// live with the fielded ball.
#include <string>

#include "engine/animation/animator.h"
#include "engine/math/vec3.h"
#include "engine/scene/scene.h"
#include "game/ground/fielding/fielding_reports.h"
#include "game/ground/fielding/keeper_rules.h"

namespace crease {

class GroundController;

// Where the keeper starts for a bowler kind and a batsman's hand.
struct KeeperSpots {
  engine::Vec3 rhbFast{-0.4f, 0, 22}, lhbFast{0.4f, 0, 22};
  engine::Vec3 rhbSpin{-0.3f, 0, 11.2f}, lhbSpin{0.3f, 0, 11.2f};
  static KeeperSpots FromScene(const engine::Scene& scene);
  engine::Vec3 For(const std::string& bowlerType, bool leftHanded) const;
};

// What became of the keeper's part of a ball, for tools and tests.
struct KeeperRecord {
  bool activated = false;
  float opposite = 0;
  std::string clip;
  bool stumpingAttempted = false;
  bool referred = false;
  bool isStumped = false;
  int playModeSelected = 0;
};

class Keeper {
 public:
  Keeper(const engine::ClipTable& clips, KeeperSpots spots);

  void ResetForBall(const std::string& bowlerType, bool leftHanded);
  // Ground step 3 (and step 4 while an edge comes to him): one frame.
  void PreBattingFrame(GroundController& g, float dt);
  // The stroke became an edge to the keeper: a new clip is chosen for it.
  void EdgeComing(GroundController& g);
  // True once the keeper has let the ball past him (it runs on for byes or to the fielders).
  bool missed() const { return wicketKeeperStatus == "catchMissed"; }
  bool holdsBall() const { return holds_; }
  const engine::Vec3& position() const { return position_; }
  void SetPosition(const engine::Vec3& p) { position_ = p; }
  const KeeperRecord& record() const { return record_; }
  engine::Animator& animator() { return anim_; }
  const engine::Animator& animator() const { return anim_; }

  std::string wicketKeeperStatus;
  bool wicketKeeperIsActive = false;
  bool wicketKeeperCatchingAnimationSelected = false;
  std::string wicketKeeperAnimationClip;
  float wicketKeeperCatchingFrame = 0;
  bool keeperCaughtDiffCatch = false;
  KeeperGeometry geometry;
  bool isStumped = false;
  int stumpingReturnAnimationType = 0;
  float savedBatsmanReturnToCreaseSpeed = 1;
  int playModeSelected = 0;  // 6: online, no referrals
  bool isLineFreeHitBallCompleted = true;

 private:
  void Activate(GroundController& g);
  void ChooseClip(GroundController& g);
  void AfterCleanTake(GroundController& g);
  void Stumping(GroundController& g, float dt);
  void Decisions(GroundController& g);
  void Report(GroundController& g, const std::string& end, FieldingEnding ending);
  double Since(const GroundController& g) const;

  engine::Animator anim_;
  KeeperSpots spots_;
  engine::Vec3 position_;
  bool holds_ = false;
  double stayStartTime_ = 0;
  double stumpingStart_ = 0;
  float returnClipTime_ = 0;  // the striker's return to his crease, clip seconds
  float noBallHold_ = 2;
  bool wideSignalShown_ = false;
  KeeperRecord record_;
};

}  // namespace crease
