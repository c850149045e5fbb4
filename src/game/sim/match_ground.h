#pragma once
// The ground of a match: the GroundController's phase machine on the platform's frame loop,
// with the fielding side, behind the match model's GroundInterface. The model asks it to
// bowl; the player's side is played by the bots through the input (batting keys and swipes,
// the run and cancel keys, bowling meters), the computer's side by the ground's own
// computer; the one report of each ball goes back to the
// model after the frame it was made in. The views the model waits on between balls (the
// innings intro, the batsmen's walks) take their time on the game clock; a replay runs the
// recorded ball again on the ground.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/platform.h"
#include "game/ground/delivery/ball_report.h"
#include "game/ground/delivery/delivery_bots.h"
#include "game/ground/delivery/ground_controller.h"
#include "game/ground/delivery/ground_scene.h"
#include "game/ground/fielding/ground_fielding.h"
#include "game/ground/fielding/ground_replay.h"
#include "game/ground/scene_setup/ground_scene_setup.h"
#include "game/match/game_model.h"
#include "game/match/ground_interface.h"
#include "game/sound/ground_sounds.h"

namespace crease {

// How long the views between balls take, in game seconds.
struct GroundViewTimes {
  float intro = 4.0f;
  float walkOut = 3.0f;
  float walkIn = 3.0f;
};

// The player's hands: the batting bot (with its running) while the player's side bats, the
// bowling bot while it bowls, nothing otherwise; or a person's input on every frame. Keys and
// buttons a source still holds are let go when the hands change, so no key stays down into
// the other side's balls. While the match is paused the hands rest: only Escape and the
// release of what was held before the pause pass, so nothing pressed on the pause screen
// reaches the ground. A person's press on the interface (a button of the scoreboard, a card)
// is the interface's and is kept from the ground as well.
class PlayerHands : public engine::InputSource {
 public:
  void Use(engine::InputSource* source);
  void Poll(int64_t frame, std::vector<engine::InputEvent>& out) override;
  void Hold(bool held) { held_ = held; }
  // Tells whether a screen point lies on the interface (none: nothing does).
  std::function<bool(engine::ScreenPoint)> overInterface;

 private:
  bool Passes(const engine::InputEvent& e);

  engine::InputSource* source_ = nullptr;
  std::vector<engine::Key> keysDown_;
  std::vector<engine::MouseButton> buttonsDown_;
  std::vector<int> touchesDown_;
  std::vector<engine::MouseButton> buttonsKept_;  // pressed on the interface
  std::vector<int> touchesKept_;
  bool release_ = false;
  bool held_ = false;
};

// Reports the match has taken so far, both sides: legal balls, no-balls and wides.
int ReportsPlayed();

class MatchGround : public GroundInterface, public BallReportSink {
 public:
  MatchGround(engine::Platform& platform, GroundScene& scene, uint64_t seed, float skill,
              GroundViewTimes times = {});
  ~MatchGround() override;
  void Attach(GameModel* model) { model_ = model; }

  // --- GroundInterface ---
  void BowlNextBall(const std::string& battingSide, const std::string& bowlingSide) override;
  void NewOver() override { setUp_->NewOver(preferences_); }
  void NewInnings() override { setUp_->NewInnings(); }
  void ResetFielders() override {}
  void resetNoBallVairables() override;
  void showPreviewCamera(bool on) override;
  void SetFieldRestriction(bool) override {}
  void RestartBowlerSide(const std::string& side) override;
  void ResetAll() override {}
  // Of the ball as it was played (a replay that was cut short leaves the ground's own flags
  // part way through the ball).
  bool OverStepBall() const override { return controller_->outcome().overstep; }
  bool WideBall() const override { return controller_->outcome().wide; }
  std::string lastBowledBall() const override { return controller_->lastBowledBall; }
  void SetLastBowledBall(const std::string& kind) override { controller_->lastBowledBall = kind; }
  void SetLineFreeHit(bool freeHit) override { controller_->lineFreeHit = freeHit; }
  // The ground plays the current Laws: after a catch the new batsman takes strike.
  bool CatchCrossingCounts() const override { return false; }
  // The ground's action replay of the last ball (with replays off the match model skips it).
  void ShowReplay() override;
  void SkipReplay() override { replay_->SkipReplay(); }
  void SkipStumpingReplay() override { SkipOtherReplay(); }
  void SkipThirdUmpireRunoutReplay() override { SkipOtherReplay(); }
  void updateBoundaryBall() override {}
  // The milestone celebration on the ground (its camera circles the batsman) and its end.
  void PlayCelebration(const std::string& clip, bool striker) override;
  void RemoveCelebratingBatsman() override;
  void WalkOutgoingBatsman() override;
  void WalkIncomingBatsman() override;
  void StartIntro() override;
  void CompleteIntro() override {}
  // A pause stops the ground: game time stands (the ground steps only on it, and so do the
  // fielders, figures, tweens and game-time calls) and the hands rest; a resume puts the
  // time scale back as it was, so the ball goes on exactly where it stopped.
  void GameIsPaused(bool paused) override;
  void fireworksStarted() override { setUp_->fireworksStarted(); }

  // --- BallReportSink: the ground's report, handed to the model after this frame ---
  void UpdateCurrentBall(const BallReport& report) override { pending_ = report; }

  // A person plays the player's side with this input from now on, on every frame; the bots
  // rest. `overInterface` tells the presses that belong to the interface.
  void UsePerson(engine::InputSource* person, std::function<bool(engine::ScreenPoint)> overInterface);
  bool PersonPlays() const { return person_ != nullptr; }
  // The ball waits for the person: his bowling meters are running.
  bool WaitsForPerson() const { return person_ && controller_->BowlingMetersWaiting(); }
  // The ball's watch starts again now (while it waits for the person nothing can hang).
  void RestartBallWatch() { askedAt_ = platform_.Clock().Time(); }
  bool Paused() const { return pausedScale_.has_value(); }

  // A ball has been asked for and not yet reported (a replay it waits on is not counted).
  bool BallOwed() const { return owed_ && !replay_->replayMode(); }
  double BallAskedAt() const { return askedAt_; }
  GroundController& Controller() { return *controller_; }
  const GroundController& Controller() const { return *controller_; }
  const GroundFielding& Fielding() const { return *fielding_; }
  const GroundReplay& Replay() const { return *replay_; }
  GroundFielding& Fielding() { return *fielding_; }
  GroundSceneSetup& SceneSetup() { return *setUp_; }
  // The plain preference store the ground forgets the chase's "CTBowler" in (none: nothing
  // is forgotten).
  void UsePreferences(engine::KeyValueStore* store) { preferences_ = store; }

  // Called as each ball is asked for, before the ground starts it.
  std::function<void()> onBowl;
  // Called with each report just before the model applies it.
  std::function<void(const BallReport&)> onReport;
  std::vector<std::string> celebrations;

 private:
  void DeliverPending();
  void SkipOtherReplay();
  void Soon(std::function<void()> call) { platform_.Timers().After(0, std::move(call)); }
  void Later(float seconds, std::function<void()> call) {
    platform_.Timers().After(seconds, std::move(call));
  }

  engine::Platform& platform_;
  GroundScene& scene_;
  GroundViewTimes times_;
  GameModel* model_ = nullptr;
  std::unique_ptr<GroundController> controller_;
  std::unique_ptr<BattingBot> battingBot_;
  std::unique_ptr<BowlingBot> bowlingBot_;
  std::unique_ptr<GroundFielding> fielding_;
  std::unique_ptr<RunningBot> runningBot_;
  std::unique_ptr<GroundSceneSetup> setUp_;
  engine::KeyValueStore* preferences_ = nullptr;
  engine::SystemId sceneSystem_;
  PlayerHands hands_;
  engine::InputSource* person_ = nullptr;
  std::optional<float> pausedScale_;  // the time scale before the pause
  std::unique_ptr<GroundReplay> replay_;
  std::unique_ptr<GroundSounds> sounds_;
  bool replayCompletedDue_ = false;  // ReplayCompleted goes to the model before the report
  bool heldBallRouted_ = false;      // the waiting report of the ball went to the replay logic
  engine::SystemId deliverySystem_;
  std::optional<BallReport> pending_;
  bool owed_ = false;
  // An online room's ball: the legal ball it was for and how often it has been bowled again.
  int roomBallIndex_ = -1, roomRebowls_ = 0;
  double askedAt_ = 0;
  uint64_t seed_;
};

}  // namespace crease
