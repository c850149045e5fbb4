#pragma once
// The nine outfielders as figures with their own state: placed on a field set before the
// ball, chosen to go for a hit ball, then each a small state machine per frame (chase,
// catch, pickup, throw). They move the shared ball only by holding it or throwing it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/random.h"
#include "game/ground/delivery/ball_flight.h"
#include "game/ground/delivery/batted_ball.h"
#include "game/ground/fielding/chase_planner.h"
#include "game/ground/fielding/fielder_rules.h"

namespace crease {

// What the fielders read of the ball and the match for one frame.
struct FieldingBallState {
  BallFlight* ball = nullptr;
  BattedBall* hit = nullptr;
  engine::Vec3 origin;  // ballTimingOrigin
  engine::Vec3 groundCenter;
  float groundRadius = 68.5f;
  bool topEdge = false;
  bool powerShot = false;
  // The delivery's faults and protections.
  bool overStepBall = false;
  bool lineFreeHit = false;
  bool freeHit = false;
  bool isLineFreeHitBallCompleted = true;
  // The receivers of a return.
  engine::Vec3 keeperPosition;
  bool keeperReachedStumps = false;
  engine::Vec3 keeperTarget;      // his stumping spot
  engine::Vec3 fielder10Position;
  bool fielder10WaitingForBall = false;
  engine::Vec3 fielder10Target;   // his waiting spot
  float strikerZ = 8.9f;          // the facing batsman's z (has he left his ground?)
};

class Fielders {
 public:
  struct Figure {
    int slot = 0;
    engine::Vec3 position;
    float heading = 0;
    std::unique_ptr<engine::Animator> animator;
    bool ballInHand = false;
  };

  explicit Fielders(const engine::ClipTable& clips);

  // Before each ball: the slots stand on `set` (mirrored for a left-hander) or stay where
  // they are when `set` is 0; all idle, no ball in hand; the lists are cleared.
  void ResetFielders(const FieldSets& sets, int set, bool leftHanded, const engine::Vec3& faceTo);
  void ResetForBall();

  // Once when the bat meets the ball.
  void SetActiveFielders(const FieldingSide& side, const HitBall& ball);
  // Every frame of the ball in play (ground step 4), after the ball's own movement. Every
  // draw (the celebration, the throw) comes from `random`, the ball's fielding stream, which
  // the ground's replay plays back from its tape.
  void ActivateFielders(FieldingBallState& s, float now, float dt, engine::Random& random);
  // The thrown ball's flight for one frame.
  void ThrowingBallMovement(BallFlight& ball, float dt);

  // Shared state read by running and the receivers.
  const Figure& figure(int slot) const { return figures_[slot]; }
  Figure& figure(int slot) { return figures_[slot]; }
  const std::vector<int>& activeFielderNumber() const { return activeFielderNumber_; }
  const std::vector<std::string>& activeFielderAction() const { return activeFielderAction_; }
  float fielderSpeed() const { return fielderSpeed_; }
  float shortestBallPickupDistance() const { return shortestBallPickupDistance_; }
  engine::Vec3 collectFocus() const { return collectFocus_; }
  bool ballPickedByFielder() const { return ballPickedByFielder_; }
  bool stopTheFielders() const { return stopTheFielders_; }
  bool isFielderthrown() const { return isFielderthrown_; }
  const std::string& savedThrowTo() const { return savedThrowTo_; }
  // The bowler's-end fielder has picked the ball up himself: every chaser stops.
  void StopTheFielders() {
    stopTheFielders_ = true;
    fielderSpeed_ = 0;
  }
  bool pauseTheBall() const { return pauseTheBall_; }
  void SetPauseTheBall(bool on) { pauseTheBall_ = on; }
  bool canTakeRun() const { return canTakeRun_; }
  void SetCanTakeRun(bool on) { canTakeRun_ = on; }
  const std::string& ballStatus() const { return ballStatus_; }
  void SetBallStatus(std::string s) { ballStatus_ = std::move(s); }
  const std::string& ballResult() const { return ballResult_; }
  // A catch that stands: the catcher's slot once it is to be reported, else 0.
  int caughtBy() const { return caughtBy_; }
  bool catchReported() const { return catchReady_; }
  bool catchOnFreeHit() const { return catchOnFreeHit_; }
  int fielderToCatchTheBall() const { return fielderToCatchTheBall_; }

 private:
  void RunTo(Figure& f, const engine::Vec3& target, float speed, float dt);
  void Face(Figure& f, const engine::Vec3& target);
  void Play(Figure& f, const std::string& clip, float speed = 1);
  void stopOtherFielders(size_t self);
  bool GoingForTheBall(size_t i, const FieldingBallState& s) const;
  void SendSomeoneForAnUnfieldedBall(FieldingBallState& s);
  void ReleaseThrow(size_t i, FieldingBallState& s, engine::Random& random);
  void StepFielder(size_t i, FieldingBallState& s, float now, float dt, engine::Random& random);

  const engine::ClipTable& clips_;
  std::array<Figure, noOfFielders + 1> figures_;
  std::vector<int> activeFielderNumber_;
  std::vector<std::string> activeFielderAction_;
  std::vector<engine::Vec3> chasePoint_;
  std::array<bool, noOfFielders + 1> fielderNearToPitch_{};
  std::array<bool, noOfFielders + 1> runCompletePlayed_{};
  std::array<bool, noOfFielders + 1> fetching_{};  // sent after a ball nobody else fetches
  int fielderToCatchTheBall_ = 0;
  float fielderSpeed_ = 7;
  float shortestBallPickupDistance_ = 1000;
  float reactionSeconds_ = 0;
  engine::Vec3 collectFocus_;
  engine::Vec3 catchingSpot_;
  float firstBounceDistance_ = 0;
  bool stopTheFielders_ = false;
  bool ballPickedByFielder_ = false;
  std::string pickingupAnimationToPlay_;
  float fielderThrowElapsedTime_ = 0;
  bool isFielderthrown_ = false;
  std::string savedThrowTo_;
  float throwingFirstBounceDistance_ = 0;
  bool canTakeRun_ = true;
  bool pauseTheBall_ = false;
  std::string ballStatus_;
  std::string ballResult_;
  float stayStartTime_ = 0;
  int caughtBy_ = 0;
  bool catchReady_ = false;
  bool catchOnFreeHit_ = false;
  bool playerFielding_ = false;
  float controlFactor_ = 0;
 public:
  float timeBetweenBalls = 1.0f;
  void SetControl(bool playerFielding, float controlFactor) {
    playerFielding_ = playerFielding;
    controlFactor_ = controlFactor;
  }
};

}  // namespace crease
