#pragma once
// The in-ground controller's delivery side: the phase machine `action` that runs one ball
// from BowlNextBall to its report on the frame loop, with the bowler's run-up, the ball's
// flight, the striker's stroke and the hit ball. The rules themselves live in their own
// files (ball_flight, stroke_choice, shot_timing, launch, delivery_faults, batted_ball,
// computer_batsman, bowling_controls); this object holds the per-ball state and sequences.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/contacts/contacts.h"
#include "engine/input/input.h"
#include "engine/input/swipe.h"
#include "engine/random.h"
#include "engine/time/frame_loop.h"
#include "game/ground/delivery/ball_flight.h"
#include "game/ground/delivery/ball_report.h"
#include "game/ground/delivery/batted_ball.h"
#include "game/ground/delivery/broadcast_hook.h"
#include "game/ground/delivery/fielding_hook.h"
#include "game/ground/delivery/bowling_controls.h"
#include "game/ground/delivery/ground_scene.h"
#include "game/ground/delivery/launch.h"
#include "game/ground/delivery/replay_hook.h"
#include "game/ground/delivery/room_ball.h"
#include "game/ground/delivery/shot_timing.h"
#include "game/ground/delivery/stroke_choice.h"

namespace crease {

// What became of a ball, for tools and tests.
struct DeliveryOutcome {
  int ball = 0;
  float speed = 0;  // the effective speed step
  engine::Vec3 spot;
  bool wide = false, overstep = false, freeHit = false;
  std::string stroke;  // empty when no stroke was chosen
  std::optional<float> timingError;  // bat at the contact frame minus ball at the meeting length
  std::string met = "nothing";       // "bat", "pads", "stumps", "nothing"
  float direction = 0, carry = 0, launchSpeed = 0;
  std::string end;  // "four", "six", "lbw out", "lbw not out", "pads", "bowled", "keeper",
                    // "edged", "rolling", "stopped"
  bool reported = false;
  BallReport report;
  int noBalls = 0;  // the batting side's no-ball count goes up by this much with the report
  double seconds = 0;  // game time from BowlNextBall to the report (or to the cut-off)
  std::vector<std::string> umpireSignals;  // the umpires' clips before the report
  std::string camera;                      // the camera on at the report
};

class GroundController {
 public:
  struct Setup {
    uint64_t seed = 1;
    bool playerBats = false;   // the player's team bats (input and bat size)
    bool playerBowls = false;  // the player's team bowls (meters and spot)
    std::string difficultyMode = "medium";
    std::string matchType = "oneday";
    float powerFactor = 0, controlFactor = 0, agilityFactor = 0;
    int strikerID = 0, bowlerID = 0;
    float reqRunRate = 0;
    // The striker's batting and the bowler's bowling, 0 to 100 (50 an average player).
    int batsmanRating = 50, bowlerRating = 50;
    // The innings so far, for the computer batsman's aggression.
    int oversLeft = 20, oversInInnings = 20, wicketsLost = 0;
    bool newPartnership = false;  // fewer than two overs since the last wicket
    bool chasing = false;
  };

  // Registers its systems on the loop; `input` is read each frame. Everything must outlive
  // the controller.
  GroundController(GroundScene& ground, engine::FrameLoop& loop, engine::Input& input,
                   BallReportSink& sink, Setup setup);
  ~GroundController();
  GroundController(const GroundController&) = delete;
  GroundController& operator=(const GroundController&) = delete;

  // The next ball: "user" or "computer" for each side. bowlerType is the global kind number
  // (0 fast, 1 and 2 spin, 3 medium).
  void BowlNextBall(const std::string& batting, const std::string& bowling, int bowlerType,
                    const std::string& bowlerHand, const std::string& strikerHand);
  // An online room's ball for the next BowlNextBall, or none (the computer bowler chooses):
  // its side, spot, speed and turn replace the computer's. It stays for the ball's replay.
  void SetRoomBall(std::optional<RoomBall> ball) { roomBall_ = std::move(ball); }
  const std::optional<RoomBall>& roomBall() const { return roomBall_; }
  // The match's facts for the balls that follow: the striker and the bowler of the reports,
  // which side the player plays, the required rate. Set before each BowlNextBall.
  void ChangeSetup(const Setup& setup) { setup_ = setup; }
  // Numbers the balls from here: a resumed match carries on with the number of balls it has
  // played, so every ball draws from the stream it had in the uninterrupted match. The
  // take-backs count too: a ball taken back and bowled again is a new delivery.
  void ContinueBallCount(int ballsPlayed, int takeBacks = 0) {
    ballIndex_ = ballsPlayed;
    takeBacks_ = takeBacks;
  }
  // The meters' values are in: turn them into the ball.
  void StartBowling(const BowlingValues& values);
  // Run-up events.
  void FreezeTheBowlingSpot();
  void ReleaseTheBall();

  // The ball is over and reported.
  bool BallFinished() const { return action == 10; }
  const DeliveryOutcome& outcome() const { return outcome_; }
  // Tells whether the match would be complete with these extra runs (the match model's
  // answer; without one a match never completes here).
  std::function<bool(int runs)> wouldCompleteMatch;
  // The fielding side, when there is one (it must outlive the controller's balls).
  void SetFielding(FieldingHook* fielding) {
    fielding_ = fielding;
    SetBroadcast(fielding ? fielding->broadcast() : nullptr);
  }
  // The umpires and cameras watching the balls (null: nobody); set with the fielding side.
  void SetBroadcast(BroadcastHook* broadcast) {
    broadcast_ = broadcast;
    if (broadcast_) broadcast_->Attach(*this);
  }
  engine::FrameLoop& loop() { return loop_; }
  // Ends the ball with its one report (a second call for the same ball does nothing). With a
  // replay on the ground, an ending that waits for the replay is held back (`deferral`).
  void EndBall(const std::string& end, BallReport report, const BallDeferral& deferral = {});
  const Setup& setup() const { return setup_; }
  engine::Random& random() { return random_; }
  // The ground's own clock: game time counted in whole frame steps of the balls themselves.
  // It stands still between balls, while the game is held and during a replay (which runs
  // the recorded steps again at their own times), so a ball plays the same whatever the game
  // clock read when it began and however slowly it is shown.
  double Now() const { return static_cast<double>(groundSteps_) / engine::GameClock::kStepsPerSecond; }
  // The time of the next step (what a bot reading the input of this frame plans against).
  double NextStepTime() const {
    return static_cast<double>(groundSteps_ + 1) / engine::GameClock::kStepsPerSecond;
  }
  // Whether this frame of the loop runs a step of the ground: one step for each 1/60 s of
  // game time the clock has given (at most one a frame). The first call in a frame decides.
  bool StepsThisFrame();
  // The player's bowling meters wait for his locks (the ball does not start without them).
  bool BowlingMetersWaiting() const { return action == -1 && bowlingInterfaceWaiting_; }
  // A ball is being played (BowlNextBall up to its end).
  bool BallActive() const { return action >= -1 && action <= 4; }

  // --- The replay's side ------------------------------------------------------------------
  void SetReplay(ReplayHook* replay) { replay_ = replay; }
  ReplayHook* replay() const { return replay_; }
  // Every random source of the ball is made through here (see ReplayHook::TapeRandom).
  void TapeRandom(engine::Random& random, BallDraws source) {
    if (replay_) replay_->TapeRandom(random, source);
  }
  // What carries over from one ball to the next: put back to run a ball again from its start
  // and, after its replay, to carry on as after the ball itself.
  struct CarryOver {
    uint64_t groundSteps = 0;
    int ballIndex = 0, takeBacks = 0;
    Setup setup;
    bool lineFreeHit = false;
    std::string lastBowledBall, bowlerSide;
    float batsmanInitXPos = 0;
    int SixDistance = 0, BowlerAnimNumber = 1;
    std::string battingBy, bowlingBy;
    int bowlerType = 0;
    std::string bowlerHand, strikerHand;
    DeliveryOutcome outcome;
    int action = -10;
    bool loftButton = false;
  };
  CarryOver SaveCarryOver() const;
  void RestoreCarryOver(const CarryOver& c);
  // The ball of the last BowlNextBall from its start again (after RestoreCarryOver).
  void RestartBall();
  // The report of an end that waited for the replay.
  void ReportHeldBall(const std::string& end, const BallReport& report, int noBalls);
  // Game time since BowlNextBall.
  double BallSeconds() const { return Now() - ballStart_; }

  // --- State the phase machine keeps (read by bots, tools and tests) -------------------
  int action = -10;
  std::string battingBy, bowlingBy;
  std::string currentBowlerType = "fast";
  int currentBowlerSpinType = 2;
  std::string currentBowlerHand = "right", currentBatsmanHand = "right";
  std::string bowlerSide = "left";
  float bowlingSpeed = 0;
  BallFlight flight;
  std::string ballStatus;
  bool ballReleased = false;
  double ballReleasedTime = 0;
  double currentBallStartTime = 0, bowlerRunupStartTime = 0;
  float batsmanWaitSeconds = 0.2f, bowlerWaitSeconds = 0.5f;
  int BowlerAnimNumber = 1;
  bool userBowlerCanMoveBowlingSpot = false, userBowlingSpotSelected = false;
  bool hideBowlingInterface = false;
  // Wides and no-balls.
  bool wideBall = false, wideBallChecked = false, overStepBall = false, noBall = false;
  bool freeHit = false, isFreeHit = false, lineFreeHit = false;
  std::string lastBowledBall = "lineball";
  float bowlerHeelPosForNoBall = 0;
  bool isNoBallSet = false;
  float noBallActionWaitTime = 0;
  // Batting.
  DirectionFlags flags;  // up/down/off/leg/power as pressed or chosen
  bool powerShot = false, touchDeviceShotInput = false, canMakeShot = false;
  bool loftButton = false;  // the player's loft button (Space): lofts every stroke while on
  std::string sideChangeText;  // the player's last change of side: "Bowling over the wicket" ...
  bool batsmanTriggeredShot = false, batsmanMadeShot = false, squareLegGlance = false;
  std::string shotPlayed, batsmanAnimation;
  ShotTiming timing;
  double shotExecutionTime = 0;
  bool batsmanCanMoveLeftRight = false;
  float batsmanStep = 0.3f, batsmanInitXPos = 0;
  float ballBatMeetingHeight = 0;
  bool ballHitTheBall = false, lbwAppeal = false, LBW = false;
  Launch launch;
  BattedBall hit;
  std::string boundaryAction;
  double stayStartTime = 0;
  int currentBallNoOfRuns = 0;
  int SixDistance = 0;

  BowlingControls& bowlingControls() { return bowlingControls_; }
  const BowlingControls& bowlingControls() const { return bowlingControls_; }
  engine::Animator& batsmanAnimator() { return batsman_; }
  engine::Animator& bowlerAnimator() { return bowlerAnim_; }
  const GroundScene& ground() const { return g_; }
  engine::Vec3 BallPosition() const { return flight.position; }
  int ballsBowled() const { return ballIndex_; }
  int takeBacks() const { return takeBacks_; }
  // Tells one delivery from the next, a ball bowled again included (for the bots).
  uint64_t deliveryKey() const { return (static_cast<uint64_t>(takeBacks_) << 32) | static_cast<uint32_t>(ballIndex_); }
  // A hash of the ball's state, for determinism checks.
  uint64_t StateHash() const;

 private:
  double ballStart_ = 0;
  void StartBall();
  void Frame(const engine::GameClock& clock);
  void Animate(const engine::GameClock& clock);
  void AfterAnimation();
  void GetBattingInput();
  void BowlingInterfaceWaiting();
  void BatsmanWaiting();
  void BowlerWaiting();
  void RunUp();
  void BallBowled(float dt);
  void BallInPlay(float dt);
  void FindNewBowlingSpot();
  void UserChangingBowlingSpot();
  void MoveStrikerSideways(float dt);
  void checkForLineNoBall();
  void SetBowlerSide();
  // The player takes his bowler to the other side of the stumps while the meters wait.
  void BowlerSideChange(const std::string& side);
  void FindBatsmanCanMakeShot();
  void TriggerShot();
  void ExecuteTheShot();
  void BowlingBallMovement(float dt);
  void CustomRayCastForBowlingBallMovement();
  void OnCustomTriggerEnter(engine::Collider& contact);
  void BatContact();
  void PadContact(const std::string& leg);
  void BowledContact();
  void isWideBall();
  void KeeperStandIn();
  void PadEnding();
  void BoundaryStep();
  BallReport LegalBall(int runs) const;
  BallReport NoBallReport(int runs) const;
  // An overstep's ending waits for its replay under this name; other balls do not wait.
  BallDeferral NoBallWait(const char* status) const {
    return overStepBall ? BallDeferral{status, false, 0} : BallDeferral{};
  }
  bool RightHandedStriker() const { return currentBatsmanHand != "left"; }
  float HorizontalDistanceFromRelease() const;

  GroundScene& g_;
  engine::FrameLoop& loop_;
  engine::Input& input_;
  BallReportSink& sink_;
  Setup setup_;
  engine::Contacts contacts_;
  engine::Animator batsman_, bowlerAnim_, keeper_, nonStrikerAnim_;
  engine::SwipeTracker swipes_;
  BowlingControls bowlingControls_;
  engine::SystemId gameSystem_, animationSystem_;
  engine::Random random_;
  engine::Vec3 releasePoint_, spot_, ballInitPosition_, bowlerInitPosition_;
  // The stance places of the shins, and each thigh's offset from its shin (striker's frame).
  engine::Vec3 frontShinHome_, backShinHome_, frontThighOffset_, backThighOffset_;
  bool computerOverstepPending_ = false;
  std::optional<RoomBall> roomBall_;
  bool swipeTaken_ = false, triggerPressed_ = false;
  bool bowlingInterfaceWaiting_ = false;
  double hitTime_ = 0, stoppedSince_ = -1;
  std::string padEnd_;
  int ballIndex_ = 0;
  int takeBacks_ = 0;
  DeliveryOutcome outcome_;
  FieldingHook* fielding_ = nullptr;
  BroadcastHook* broadcast_ = nullptr;
  ReplayHook* replay_ = nullptr;
  // The ground clock and the frames it steps on.
  uint64_t groundSteps_ = 0;
  double stepCredit_ = 0;
  uint64_t decidedFrame_ = UINT64_MAX, steppedFrame_ = UINT64_MAX;
  bool stepThisFrame_ = false;
  // The arguments of the last BowlNextBall.
  int bowlerType_ = 0;
  std::string bowlerHand_, strikerHand_;
};

}  // namespace crease
