#pragma once
// A whole match played headless from ball reports: a scripted ground that bowls whatever
// report it is handed, screens that only record, and delayed calls that run at once in order
// of their due time. The cards, the innings break and the bowler choice are continued the way
// a player who always accepts would. The tools and the tests drive matches through this.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/store/key_value_store.h"
#include "game/match/ball_report.h"
#include "game/match/game_model.h"
#include "game/match/recording_match_screens.h"

namespace crease {

// Delayed calls run in order of their due time on a simulated clock; nothing sleeps.
class QueuedMatchClock : public MatchClock {
 public:
  void After(float gameSeconds, std::function<void()> call) override { Queue(gameSeconds, std::move(call)); }
  void AfterRealTime(float realSeconds, std::function<void()> call) override { Queue(realSeconds, std::move(call)); }
  void SetTimeScale(float scale) override { scale_ = scale; }
  float TimeScale() const override { return scale_; }
  float GameTime() const override { return static_cast<float>(now_); }
  // Runs the earliest waiting call; false when none waits.
  bool RunNext();
  bool Idle() const { return calls_.empty(); }

 private:
  void Queue(float seconds, std::function<void()> call);
  std::multimap<std::pair<double, uint64_t>, std::function<void()>> calls_;
  double now_ = 0;
  uint64_t order_ = 0;
  float scale_ = 1.0f;
};

class ScriptedGround : public GroundInterface {
 public:
  void Attach(GameModel* model) { model_ = model; }
  void BowlNextBall(const std::string&, const std::string&) override {
    awaitingBall = true;
    if (onRunUp) onRunUp();
  }
  void NewOver() override {}
  void NewInnings() override {}
  void ResetFielders() override {}
  void resetNoBallVairables() override { lastBowled = "lineball"; }
  void showPreviewCamera(bool) override {}
  void SetFieldRestriction(bool) override {}
  void RestartBowlerSide(const std::string&) override {}
  void ResetAll() override { awaitingBall = false; }
  bool OverStepBall() const override { return overstep; }
  bool WideBall() const override { return wide; }
  std::string lastBowledBall() const override { return lastBowled; }
  void SetLastBowledBall(const std::string& kind) override { lastBowled = kind; }
  void SetLineFreeHit(bool) override {}
  bool CatchCrossingCounts() const override { return crossed; }
  void ShowReplay() override { Later([this] { model_->ReplayCompleted(); }); }
  void SkipReplay() override { Later([this] { model_->ReplayCompleted(); }); }
  void SkipStumpingReplay() override { Later([this] { model_->ReplayCompleted(); }); }
  void SkipThirdUmpireRunoutReplay() override { Later([this] { model_->ReplayCompleted(); }); }
  void updateBoundaryBall() override {}
  void PlayCelebration(const std::string& clip, bool) override { celebrations.push_back(clip); }
  void RemoveCelebratingBatsman() override {}
  void WalkOutgoingBatsman() override { Later([this] { model_->OutgoingWalkEnded(); }); }
  void WalkIncomingBatsman() override { Later([this] { model_->IncomingWalkEnded(); }); }
  void StartIntro() override { Later([this] { model_->IntroEnded(); }); }
  void CompleteIntro() override {}
  void GameIsPaused(bool) override {}

  // Runs the next thing the ground owes the model; false when nothing is owed.
  bool RunNext();

  // Called as each delivery's run-up starts (the real ground brings up the strip then).
  std::function<void()> onRunUp;
  bool awaitingBall = false;
  bool overstep = false, wide = false, crossed = false;
  std::string lastBowled = "lineball";
  std::vector<std::string> celebrations;

 private:
  void Later(std::function<void()> call) { owed_.push_back(std::move(call)); }
  GameModel* model_ = nullptr;
  std::deque<std::function<void()>> owed_;
};

class ScriptedMatch {
 public:
  // Uses the store for the saved match, the counters and the seed; ads may be null.
  ScriptedMatch(engine::KeyValueStore& store, engine::AdService* ads = nullptr);
  // Plays on other screens (the real ones of a UI). Nothing is continued for the caller then:
  // the cards, the target screen and the result wait for the player's presses, while the
  // waits on the clock (banners, celebrations, batsman views) run out by themselves, except
  // while a second-chance offer waits for its answer.
  ScriptedMatch(engine::KeyValueStore& store, engine::AdService* ads, MatchScreens& screens);

  // Starts (or, with CONTROLLER::GameStartsFromSave, resumes) the match set up in CONTROLLER
  // and runs it up to the first ball. False when a saved match cannot be read.
  bool Start(uint64_t seed);
  // Checks that the report can be applied now; the text says why not.
  std::string Check(const BallReportLine& report) const;
  // Applies one report (checked first) and runs the match on to the next ball or its end.
  // Returns an error text when the report was refused; nothing is changed then.
  std::string Deliver(const BallReportLine& report);
  // Runs everything that is owed until the model waits for a ball, for the player, or ends.
  void Pump();

  bool Over() const { return model_->MatchOver(); }
  bool WaitingForBall() const { return ground_.awaitingBall && !Over(); }
  // How many reports the match has taken so far (legal balls, no-balls and wides of both sides).
  static int ReportsPlayed();
  GameModel& Model() { return *model_; }
  // The recording screens (unused when the match plays on other screens).
  RecordingMatchScreens& Screens() { return screens_; }
  ScriptedGround& Ground() { return ground_; }
  QueuedMatchClock& Clock() { return clock_; }
  // When false the cards and screens wait for the caller instead of being continued.
  bool autoContinue = true;
  // While the caller continues the views, the clock's waits still run.
  bool runClockWaits = false;

 private:
  ScriptedGround ground_;
  RecordingMatchScreens screens_;
  bool recording_ = true;  // the match plays on screens_
  QueuedMatchClock clock_;
  std::unique_ptr<GameModel> model_;
};

}  // namespace crease
