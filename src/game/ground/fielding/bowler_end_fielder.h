#pragma once
// The bowler's-end fielder, `fielder10`, as a figure with his own state. Once the bowler has
// handed the ball over to him he either takes up a waiting spot beside the non-striker's
// stumps for the return, or walks in and picks up a defensive stroke (or a ball off the pads)
// himself. He gathers a throw aimed at him, breaks the wicket when a batsman is short of his
// ground, appeals, and has the main umpire decide or refer the call to the third umpire.
// Every ball he ends has exactly one report; an overstep's no-ball and a turned-down appeal
// carry the deferral with which the replay logic makes that report once the replay is over.
#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/math/vec3.h"
#include "engine/scene/scene.h"
#include "game/ground/delivery/ball_flight.h"
#include "game/ground/delivery/replay_hook.h"
#include "game/ground/fielding/fielding_reports.h"

namespace crease {

// His spots, from the scene's markers.
struct BowlerEndSpots {
  engine::Vec3 fielderStraightBallStumping{0, 0, -10.6f};
  engine::Vec3 fielderOffSideBallStumping{-0.8f, 0, -10.4f};
  engine::Vec3 fielderLegSideBallStumping{0.8f, 0, -10.4f};
  engine::Vec3 stump2Spot{0, 0, -9.95f};
  engine::Vec3 stump2Crease{0, 0, -8.73f};
  engine::Vec3 umpireLeftSideSpot{-3.5f, 0, -9.5f};
  engine::Vec3 umpireRightSideSpot{3.5f, 0, -9.5f};
  float fastInitX = 1.6f, spinInitX = 1.2f;  // "Fielder10FastInit", "Fielder10SpinInit"
  // SceneError naming the marker when one is missing.
  static BowlerEndSpots FromScene(const engine::Scene& scene);
};

// What he asks of the figures and views around him: the main umpire, the cameras, the crowd,
// the big screen and the replay. The defaults do nothing: no umpire figure, no camera, no
// third umpire's replay.
class BowlerEndCalls {
 public:
  virtual ~BowlerEndCalls() = default;
  virtual void PlayGameSound(const std::string& /*sound*/) {}
  // The main umpire's signal clip, cross-faded when `crossFade`.
  virtual void PlayMainUmpire(const std::string& /*clip*/, bool /*crossFade*/) {}
  // The umpire camera on at `camera` (it rises to a height drawn from [1.4, 1.8] over 2 s);
  // the main umpire at `spot` facing `heading`, the camera turned to `cameraHeading`.
  virtual void ShowMainUmpireForRunOut(const engine::Vec3& /*camera*/, const engine::Vec3& /*spot*/,
                                       float /*heading*/, float /*cameraHeading*/) {}
  virtual void showMainUmpireForNoBallAction() {}
  // The preview inset, the main and both side cameras off.
  virtual void CamerasOffForDecision() {}
  // The big screen: picture 1 pending, 2 not out, 3 out; `spring` shrinks it and springs it
  // back to its normal size over 0.4 s.
  virtual void ShowBigScreen(int /*picture*/, bool /*spring*/) {}
  virtual void CanPauseGame(bool /*on*/) {}
  virtual void MakeFieldersToCelebrate() {}
  // The third umpire's replay of a referred run-out ("thirdUmpireRunoutReplay"): true when
  // it runs (it calls ShowThirdUmpireRunoutDecisionPendingScreen when it is over), false when
  // the decision follows at once.
  virtual bool ShowThirdUmpireRunoutReplay() { return false; }
  // The decision-pending view: normal game speed, no stumping replay running, the replay
  // camera off and the intro camera on at (-76, 17, -3.8) facing heading -90.
  virtual void ShowThirdUmpireDecisionView() {}
  virtual void HideReplay() {}
  // Ends the replay running now (the skip button).
  virtual void SkipReplay() {}
  // The replay's slow motion at the broken wicket.
  virtual void UltraSlowMotion() {}
};

// The ball and the match as he starts a ball.
struct BowlerEndBall {
  std::string bowlerType = "fast";
  std::string shotPlayed;                  // the stroke; empty when none
  std::string ballStatus = "shotSuccess";  // at the contact: "shotSuccess", "onPads", ...
  bool lbwAppeal = false;
  bool overStepBall = false, lineFreeHit = false, freeHit = false, isFreeHit = false;
  bool isLineFreeHitBallCompleted = true;
  int playModeSelected = 0;  // 6: online multiplayer, no referrals
  std::string matchType = "oneday";
  float timeBetweenBalls = 1.0f;
  int striker = 0, nonStriker = 1, bowler = 10;
  int umpireRunDirection = 1;  // 1 when the hit goes to the leg side half, else -1
  // Whether this ball would finish the match with these runs and wickets added.
  std::function<bool(int runs, int wickets)> checkForMatchComplete;
  // A replay played from his records, which replace the live tests. (The ground's replay plays
  // the ball again from its taped draws and input, and leaves this off.)
  bool replay = false;
};

// The replay's records of his part of a ball.
struct BowlerEndRecords {
  std::string savedThrowAction;  // "collectTheThrow" or "collectTheThrowAndStump"
  bool savedIsRunOut = false;
  int savedCurrentBallNoOfRuns = 0;
  bool savedRunOutAppeal = false;
};

// What he reads of the rest of the ball's play in one frame: the fielders' return and the
// batsmen's running (filled by whoever plays the ball).
struct BowlerEndPlay {
  bool throwInAir = false;          // `ballStatus` "throw"
  bool thrownToHim = false;         // `isFielderthrown` with `savedThrowTo` "Fielder10"
  bool caught = false;              // `ballResult` "wicket"
  bool takenByFielder = false;      // a fielder has picked the ball up or thrown it
  float fielderSpeed = 7;
  bool ballOnboundaryLine = false;
  engine::Vec3 focus;               // `fielder10FocusGObjToCollectTheBall`
  bool runInProgress = false;       // `runOut` of the running
  bool outOfGround = false;         // `isBatsmanRunOut`: the striker's figure short of both creases
  float batEdgeZ = 8.9f;            // z of the striker's bat edge
  float batsmanZ = 8.9f;            // z of the striker's figure
  int currentBallNoOfRuns = 0;
};

// What he asks of the fielders after a frame.
struct BowlerEndRequests {
  bool closeRunning = false;     // `canTakeRun` false, the run and cancel buttons withdrawn
  bool ballGathered = false;     // held (`pauseTheBall`), hidden, `ballStatus` cleared
  bool stopTheFielders = false;  // he has picked it up himself: every chaser stops
};

// His one report of the ball. An ending left to the replay logic carries how it waits: the
// report is then the one the replay logic makes when the replay ends or is skipped, which is
// made at once when no replay is shown.
struct BowlerEndReport {
  bool made = false;
  FieldingEnding ending = FieldingEnding::ReturnGathered;
  FieldingReport report;
  std::string end;  // the nets' name of the ending
  BallDeferral deferral;
};

class BowlerEndFielder {
 public:
  BowlerEndFielder(const engine::ClipTable& clips, BowlerEndSpots spots);

  // The ball reset: no state, "idle", heading 0, at his start for the bowler's kind.
  void ResetForBall(const BowlerEndBall& ball, BowlerEndCalls* calls = nullptr);
  // Body and ball in hand shown or hidden. Showing him hands the bowler over to him: "idle",
  // the appeal of a bowled ball, or the leg-before appeal ("lbwAppeal", its hold from now + 2;
  // dropped on a free hit).
  void ShowFielder10(bool body, bool ball, double now = 0);
  bool lbwAppeal() const { return ball_.lbwAppeal; }

  // One frame of the ground's bowler step; `ball` is the match ball (he stops it once he has
  // it). What he asks of the fielders is in requests() until the next frame.
  void ActivateBowler(double now, float dt, BallFlight& ball, const BowlerEndPlay& play);
  const BowlerEndRequests& requests() const { return requests_; }

  // Called when his run to the waiting spot ends.
  void EnableFielder10ToCollectBall();
  // The closeness of the call by the z of the striker's bat edge; sets veryTightRunoutCall.
  bool IsTightRunoutCall(float batEdgeZ);
  // The referral: the decision-pending picture once its replay is over (or skipped, or none).
  void ShowThirdUmpireRunoutDecisionPendingScreen(double now);
  // The skip button during the referral's replay.
  void SkipThirdUmpireRunoutReplay(double now, BallFlight& ball);

  // Where a throw to him is aimed, and whether he is waiting for one.
  engine::Vec3 ThrowTarget() const;
  bool waitingForBall() const { return fielder10Action == "waitForBall"; }
  // He has gone to a waiting spot for the return on this ball.
  bool takesPartInTheReturn() const { return !postBattingStumpFielderDirection.empty(); }
  // He has broken the wicket this ball (isRunOut is his verdict from then on).
  bool wicketBroken() const { return wicketBroken_; }

  const BowlerEndReport& report() const { return report_; }
  bool reported() const { return report_.made; }
  const BowlerEndRecords& records() const { return records_; }
  void SetRecords(const BowlerEndRecords& r) { records_ = r; }
  const engine::Vec3& position() const { return position_; }
  void SetPosition(const engine::Vec3& p) { position_ = p; }
  float heading() const { return heading_; }
  engine::Animator& animator() { return anim_; }
  engine::Animator& stump2Animator() { return stump2Anim_; }
  bool ballInHand() const { return ballInHand_; }
  bool bodyVisible() const { return bodyVisible_; }

  // --- His state (the ground controller's fields of this fielder) ---------------------
  std::string fielder10Action;
  std::string postBattingStumpFielderDirection;
  bool canActivateBowler = false;
  float distanceBtwBallAndCollectingPlayerWhileThrowing = 10000;
  bool fielderAppealForRunOut = false;
  bool tightRunoutCall = false, veryTightRunoutCall = false;
  bool runoutThirdUmpireAppeal = false;
  bool thirdUmpireRunoutReplaySkipped = false;
  bool afterReplayUpdateRunForRunoutFailedAttempt = false;
  bool isRunOut = false;
  bool runOut = false;  // a run in progress, then the out-of-ground test while he collects
  int currentBallNoOfRuns = 0;
  int batsmanOutIndex = 0;
  float noBallActionWaitTime = 0;
  int runsScoredInLineNoBall = 0;
  std::string noBallRunUpdateStatus;
  bool lineFreeHitGranted = false;  // the signal he had made grants the next ball as a free hit
  bool referred = false;            // this ball's appeal went to the third umpire
  double stayStartTime = 0;

 private:
  void TakeUpWaitingSpot(const engine::Vec3& focus);
  void Waiting();
  void Collecting(double now, BallFlight& ball);
  void Decisions(double now);
  void FieldItHimself(double now, float dt, BallFlight& ball);
  void AppealDecision(double now);
  void NoBallSignal(double now, const std::string& state, bool matchComplete, float withFreeHit,
                    float without, const char* clip);
  void LeaveToReplayLogic(const std::string& status, FieldingEnding ending);
  void Report(FieldingEnding e, int runs);
  void Turn(float toHeading, float seconds, float delay = 0);
  void UpdateFigure(float dt);
  bool MatchComplete(int runs, int wickets) const;
  double Since(double now) const { return now - stayStartTime; }

  engine::Animator anim_, stump2Anim_;
  BowlerEndSpots spots_;
  BowlerEndCalls* calls_;
  BowlerEndBall ball_;
  BowlerEndRecords records_;
  BowlerEndReport report_;
  BowlerEndPlay play_;
  BowlerEndRequests requests_;
  engine::Vec3 position_, spotTarget_, runFrom_;
  float runSeconds_ = 0.7f, runElapsed_ = 0;
  float heading_ = 0, turnFrom_ = 0, turnTo_ = 0, turnSeconds_ = 0, turnElapsed_ = 0, turnDelay_ = 0;
  bool ballInHand_ = false, bodyVisible_ = false, ballVisible_ = false;
  bool gathered_ = false;
  bool fieldingHimself_ = false;  // the "end" of a ball he picked up himself
  bool wicketBroken_ = false;
  bool lbwAppealDropped_ = false;
};

// Which stroke has him walk in: the three defences (the plain "defense" leaves him idle).
bool Fielder10FieldsItHimself(const std::string& shotPlayed, const std::string& ballStatus,
                              bool lbwAppeal);

}  // namespace crease
