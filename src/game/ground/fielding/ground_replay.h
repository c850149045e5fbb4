#pragma once
// The ground's action replay. While a ball is played it records everything the ball takes
// from outside: the values every random source of the ball hands out (a tape per source), the
// input events of each frame step, the input state and the carried-over ground state at the
// ball's start, and the match's answers to "would these runs complete the match". A replay
// puts the ground back to the ball's start and steps the same ball again from those records:
// the same delivery, stroke, chase, throw, run and dismissal, frame step by frame step,
// reporting nothing, until it reaches the end the ball had. The ground steps on its own
// clock, so slow motion only shows the steps more slowly and the replayed ball cannot take
// another path. The report of an overstep's no-ball (and of a turned-down run-out) waits for
// the replay and is made when it ends or is skipped, whenever that is.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_source.h"
#include "engine/time/frame_loop.h"
#include "game/ground/delivery/ground_controller.h"
#include "game/ground/delivery/replay_hook.h"
#include "game/ground/fielding/replay_camera.h"

namespace crease {

class GroundFielding;

// The kinds of replay, as the match model routes its skip button.
inline constexpr const char* kReplay = "replay";
inline constexpr const char* kStumpingReplay = "stumpingReplay";
inline constexpr const char* kThirdUmpireRunoutReplay = "thirdUmpireRunoutReplay";

class GroundReplay : public ReplayHook, public engine::InputSource {
 public:
  // Puts itself on the ground and in front of the input's source; everything must outlive it.
  // `fielding` may be null (nobody in the field). `seed` keys the replay's own draws (the
  // camera's and the field redrawn after a boundary).
  GroundReplay(GroundController& ground, engine::FrameLoop& loop, engine::Input& input,
               GroundFielding* fielding, uint64_t seed);
  ~GroundReplay() override;
  GroundReplay(const GroundReplay&) = delete;
  GroundReplay& operator=(const GroundReplay&) = delete;

  // --- The replay ---------------------------------------------------------------------------
  // Starts the replay of the last ball (`kind`: kReplay, kStumpingReplay or
  // kThirdUmpireRunoutReplay). With no ended ball to replay it ends at once.
  void ShowReplay(const std::string& kind = kReplay) override;
  // Ends the replay where it stands (or the replay logic of a ball not replayed): the ground
  // idles and the ball's waiting report is made.
  void SkipReplay() override;
  // Ends the replay when the replayed ball has reached its end; the same clean-up as a skip.
  void HideReplay();
  // The run-out slow motion: 0.03 for 0.1 s of game time, then 0.5 (1 once the replay ended).
  void UltraSlowMotion();
  void resetUltraMotionVariables();

  bool replayMode() const override { return replayMode_; }
  const std::string& kind() const { return kind_; }
  // The last ball has ended and its records are complete.
  bool BallRecorded() const { return recorded_; }
  // The last ball's report waits for the replay logic.
  bool BallHeld() const { return !noBallRunUpdateStatus.empty() || afterReplayUpdateRunForRunoutFailedAttempt; }
  // The last ball gets a replay: a wicket, a boundary, or a report that waits for one.
  bool BallGetsReplay() const override;
  size_t RecordedSteps() const { return steps_.size(); }
  // Steps of the replay at which the replayed ball was not where the recorded one was, and
  // replays that did not reach the recorded end: 0 when every replay followed its ball.
  int divergences() const override { return divergences_; }
  int replaysShown() const { return replaysShown_; }
  int fieldRedraws() const { return fieldRedraws_; }
  ReplayCamera& camera() { return camera_; }

  // Called by HideReplay: the match model's ReplayCompleted (and the free-hit clean-up).
  std::function<void()> onReplayCompleted;
  // The computer's field set redrawn after a four or six off its bowling.
  std::function<void(int set)> onFieldRedraw;
  // The fielding restriction holds (the redraw then picks a close field).
  std::function<bool()> fieldRestriction;

  // Replay state read by the fielding code and the cameras.
  std::string noBallRunUpdateStatus;
  int runsScoredInLineNoBall = 0;
  bool afterReplayUpdateRunForRunoutFailedAttempt = false;
  bool limitReplayCameraHeight = false;

  // --- ReplayHook -----------------------------------------------------------------------------
  void BallStarting(GroundController& ground) override;
  void TapeRandom(engine::Random& random, BallDraws source) override;
  void StepTaken(GroundController& ground) override;
  bool TakeEnd(GroundController& ground, const std::string& end, const BallReport& report,
               const BallDeferral& deferral) override;
  // --- InputSource: the player's input of the live ball, recorded; in a replay, played back.
  void Poll(int64_t frame, std::vector<engine::InputEvent>& out) override;

 private:
  struct Step {
    std::vector<engine::InputEvent> events;  // polled for this step's frame
    uint64_t check = 0;                      // where the ball was after it
  };
  uint64_t CheckHash() const;
  void CameraFrame(const engine::GameClock& clock);
  void Finish();
  void StopFigures();

  GroundController& g_;
  engine::FrameLoop& loop_;
  engine::Input& input_;
  GroundFielding* fielding_;
  uint64_t seed_;
  engine::InputSource* inner_;
  engine::SystemId cameraSystem_;
  ReplayCamera camera_;

  // The records of the last ball.
  std::vector<uint64_t> tapes_[2];
  std::vector<Step> steps_;
  std::vector<engine::InputEvent> pending_;
  engine::Input::State inputAtStart_, inputBeforeReplay_;
  GroundController::CarryOver atStart_, afterBall_;
  std::map<int, bool> completes_;
  std::function<bool(int)> ownerCompletes_;
  bool recorded_ = false;
  std::string liveEnd_;
  BallReport liveReport_;

  bool replayMode_ = false;
  std::string kind_;
  size_t replayStep_ = 0;
  bool diverged_ = false;
  int divergences_ = 0, replaysShown_ = 0, fieldRedraws_ = 0;
  // Slow motion.
  bool ultraSlow_ = false, appealSeen_ = false, fieldRedrawn_ = false;
  double ultraSlowStart_ = 0;
};

}  // namespace crease
