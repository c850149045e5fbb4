/*
 * Plays a match by alternating between Deliver, which hands one report to the model, and Pump,
 * which runs whatever the model then set going. The model's requests come back as calls owed by
 * the ground, a pending animation or delayed calls on the clock. Pump works through them until the
 * ground is asked for a ball, the caller must act or the match ends.
 */
#include "game/match/scripted_match.h"

#include "game/core/controller.h"

namespace crease {

using C = CONTROLLER;

void QueuedMatchClock::Queue(float seconds, std::function<void()> call) {
  // The order number breaks ties, so calls due at the same time run in the order they were queued.
  calls_.emplace(std::make_pair(now_ + seconds, order_++), std::move(call));
}

bool QueuedMatchClock::RunNext() {
  if (calls_.empty()) return false;
  auto it = calls_.begin();
  // Time never runs backwards, even if a call was queued with a negative delay.
  now_ = std::max(now_, it->first.first);
  std::function<void()> call = std::move(it->second);
  // Taken out of the queue before it runs, because the call may queue others or run the queue
  // itself.
  calls_.erase(it);
  call();
  return true;
}

bool ScriptedGround::RunNext() {
  if (owed_.empty()) return false;
  std::function<void()> call = std::move(owed_.front());
  owed_.pop_front();
  call();
  return true;
}

// model_ is the last member declared, so the ground, screens and clock it refers to are built
// before it and outlive it.
ScriptedMatch::ScriptedMatch(engine::KeyValueStore& store, engine::AdService* ads)
    : model_(std::make_unique<GameModel>(ground_, screens_, clock_, store, ads)) {
  ground_.Attach(model_.get());
  screens_.keepCalls = false;
}

// With recording_ false, Pump ends no animations; the given screens must call AnimationCompleted
// themselves.
ScriptedMatch::ScriptedMatch(engine::KeyValueStore& store, engine::AdService* ads,
                             MatchScreens& screens)
    : recording_(false), model_(std::make_unique<GameModel>(ground_, screens, clock_, store, ads)) {
  ground_.Attach(model_.get());
  screens_.keepCalls = false;
  autoContinue = false;
  runClockWaits = true;
}

bool ScriptedMatch::Start(uint64_t seed) {
  if (!model_->StartScene(seed)) return false;
  Pump();
  return true;
}

// Each pass does one thing and starts again, as any call may owe new work. Ground calls go first,
// then the animation, then the clock, and only when all are idle is a card or screen continued.
void ScriptedMatch::Pump() {
  while (!Over()) {
    if (ground_.RunNext()) continue;
    if (recording_) {
      int animation = screens_.TakePendingAnimation();
      if (animation >= 0) {
        model_->AnimationCompleted();
        continue;
      }
    }
    // Delayed calls still queued stay there until a later Pump.
    if (ground_.awaitingBall) return;
    const bool offerWaits = model_->rebowlStatus == -1;
    // Without autoContinue the clock runs only if runClockWaits is set and no offer is open;
    // otherwise the simulated countdown would expire before the player could answer.
    if (!autoContinue && !(runClockWaits && !offerWaits)) return;
    // Waits (a celebration, the batsman views, a second-chance countdown) run out on the clock.
    if (!clock_.Idle()) {
      clock_.RunNext();
      continue;
    }
    if (!autoContinue) return;
    GameModel& m = *model_;
    if (m.TargetScreenShown()) m.TargetScreenContinue();
    else if (m.action == 0) m.BattingCardContinue();
    else if (m.action == 1) m.BowlingCardContinue();
    else return;  // nothing is owed and nobody waits: the match rests here
  }
}

int ScriptedMatch::ReportsPlayed() {
  int total = 0;
  for (int index : {C::myTeamIndex, C::opponentTeamIndex}) {
    const TeamInfo& t = C::TeamList.at(index);
    // A side with 12 legal balls, 1 no-ball and 2 wides adds 15.
    total += t.currentMatchBalls + t.currentMatchNoball + t.currentMatchWideBall;
  }
  return total;
}

// Changes nothing. Negative batsman, bowler and batsmanOut numbers pass, since Deliver fills in
// the striker or the current bowler for them.
std::string ScriptedMatch::Check(const BallReportLine& r) const {
  if (Over()) return "the match has already ended";
  if (!ground_.awaitingBall) return "the match is not waiting for a ball";
  const TeamInfo& bat = C::TeamList.at(C::BattingTeamIndex);
  const TeamInfo& bowl = C::TeamList.at(C::BowlingTeamIndex);
  int batters = static_cast<int>(bat.PlayerList.size());
  int bowlers = static_cast<int>(bowl.PlayerList.size());
  if (r.batsmanID >= 0 && r.batsmanID != C::StrikerIndex) return "batsmanID is not the striker";
  if (r.bowlerID >= bowlers) return "bowlerID is not a player of the bowling side";
  if (r.batsmanOut >= 0 && r.batsmanOut != C::StrikerIndex && r.batsmanOut != C::NonStrikerIndex) {
    return "batsmanOut is not a batsman at the crease";
  }
  if (r.batsmanOut >= batters) return "batsmanOut is not a player of the batting side";
  return "";
}

std::string ScriptedMatch::Deliver(const BallReportLine& r) {
  std::string problem = Check(r);
  if (!problem.empty()) return problem;
  // Cleared before the report, so that a request for the next ball made during it is not lost.
  ground_.awaitingBall = false;
  ground_.overstep = r.overstep;
  ground_.wide = r.wide;
  ground_.crossed = r.crossed;
  ground_.lastBowled = r.overstep ? "overstep" : "lineball";
  // The ground counts the batting side's no-balls and wides itself before it reports.
  TeamInfo& bat = C::TeamList.at(C::BattingTeamIndex);
  // A delivery marked both over-step and wide counts as a no-ball only.
  if (r.overstep) bat.currentMatchNoball += 1;
  else if (r.wide) bat.currentMatchWideBall += 1;
  int striker = C::StrikerIndex;
  model_->UpdateCurrentBall(r.validBall, r.canCountBall, r.runsScored, r.extraRun,
                            r.batsmanID >= 0 ? r.batsmanID : striker, r.isWicket, r.wicketType,
                            r.bowlerID >= 0 ? r.bowlerID : C::CurrentBowlerIndex, r.catcherID,
                            r.batsmanOut >= 0 ? r.batsmanOut : striker, r.isBoundary);
  // A boundary off a no-ball or a wide ends with the ground's own boundary sequence.
  if (r.isBoundary && r.validBall == 0 && !r.isWicket) {
    model_->setReplayCompletedVariable();
    if (!r.overstep) model_->ReplayCompleted();
  }
  // The report has been applied by now, so this text means a failed save and not a refusal. It is
  // checked again after Pump, which runs more of the model.
  if (!model_->SaveError().empty()) return "progress cannot be saved: " + model_->SaveError();
  Pump();
  if (!model_->SaveError().empty()) return "progress cannot be saved: " + model_->SaveError();
  return "";
}

}  // namespace crease
