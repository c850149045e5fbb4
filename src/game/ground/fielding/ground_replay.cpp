/*
 * Records one live ball while it is played and steps it again from those records on request. The
 * ground drives both through the same hooks, and replayMode_ decides whether a hook writes or
 * reads: BallStarting snapshots the start, TapeRandom and Poll collect draws and input, StepTaken
 * files each step with a hash, and TakeEnd keeps the end. ShowReplay saves the present state,
 * rewinds to the snapshot and flips the mode. A replay that reaches its end, is skipped or
 * overruns goes through Finish, which restores the saved state and sends a report that was held
 * back.
 */
#include "game/ground/fielding/ground_replay.h"

#include <cstring>

#include "engine/log.h"
#include "engine/state_hash.h"
#include "game/ground/broadcast/broadcast.h"
#include "game/ground/fielding/field_placement.h"
#include "game/ground/fielding/ground_fielding.h"
#include "game/ground/fielding/replay_endings.h"
#include "game/ground/fielding/umpire_rules.h"

namespace crease {
namespace {

// Purposes of the replay's own draws.
constexpr uint64_t kCameraDraws = 0xca3e7aull;
constexpr uint64_t kFieldRedrawDraws = 0xf1e7dull;
// A replay that runs this many steps past the recorded ball has left it: it is ended.
constexpr size_t kGraceSteps = 120;

using engine::HashBits;
uint64_t Mix(uint64_t h, uint64_t v) { return engine::HashMix(h, v); }
uint64_t Bits(float f) { return HashBits(f); }
uint64_t Text(const std::string& s) { return engine::HashText(s); }

engine::SceneObject* ReplayCameraObject(GroundFielding* fielding) {
  return fielding ? fielding->scene().Find("Cameras/replayCamera") : nullptr;
}

}  // namespace

GroundReplay::GroundReplay(GroundController& ground, engine::FrameLoop& loop, engine::Input& input,
                           GroundFielding* fielding, uint64_t seed)
    : g_(ground),
      loop_(loop),
      input_(input),
      fielding_(fielding),
      seed_(seed),
      inner_(input.source()),
      camera_(ReplayCameraObject(fielding)) {
  g_.SetReplay(this);
  // The initialiser list has already saved the previous source in inner_; Poll forwards to it
  // during live play and the destructor puts it back.
  input_.SetSource(this);
  cameraSystem_ = loop_.AddSystem(engine::FramePhase::Late, "replay camera",
                                  [this](const engine::GameClock& c) { CameraFrame(c); });
}

GroundReplay::~GroundReplay() {
  loop_.RemoveSystem(cameraSystem_);
  // The hook and the source are given up only if they are still this object, so one installed
  // later stays in place.
  if (g_.replay() == this) g_.SetReplay(nullptr);
  if (input_.source() == this) input_.SetSource(inner_);
  // The wrapper set in BallStarting captures this, so the match's own function has to be back
  // before the object goes.
  if (ownerCompletes_) g_.wouldCompleteMatch = ownerCompletes_;
}

// --- Recording the live ball -------------------------------------------------------------------

void GroundReplay::BallStarting(GroundController& g) {
  // Finish has to run before the snapshots below, or they would capture the rewound state of the
  // replay instead of the ground as it stood after the ball.
  if (replayMode_) {
    engine::log::Warn("replay: a new ball was bowled during a replay; the replay ends");
    Finish();
  }
  atStart_ = g.SaveCarryOver();
  inputAtStart_ = input_.SaveState();
  pending_.clear();
  steps_.clear();
  completes_.clear();
  recorded_ = false;
  liveEnd_.clear();
  liveReport_ = {};
  // Clearing these drops a report still held from the last ball, so ShowReplay or SkipReplay must
  // have run Finish before the next ball starts.
  noBallRunUpdateStatus.clear();
  runsScoredInLineNoBall = 0;
  afterReplayUpdateRunForRunoutFailedAttempt = false;
  limitReplayCameraHeight = false;
  fieldRedrawn_ = false;
  // The match's answers are kept, so the replayed ball sees the match as the live one did.
  if (!ownerCompletes_ && g.wouldCompleteMatch) {
    // Wrapped once only: on a second pass ownerCompletes_ would become the wrapper itself, which
    // would then call itself without end.
    ownerCompletes_ = g.wouldCompleteMatch;
    g.wouldCompleteMatch = [this](int runs) {
      if (replayMode_) {
        // Answers are looked up by run count. If the live ball asked about 4 and got true, the
        // replay gets true for 4, and false for a count that was not asked.
        auto it = completes_.find(runs);
        return it != completes_.end() && it->second;
      }
      const bool answer = ownerCompletes_(runs);
      completes_[runs] = answer;
      return answer;
    };
  }
}

// Live play empties the source's tape before recording, while a replay leaves it whole, so the
// same ball can be shown more than once. The tapes are handed over by address and must stay where
// they are while a source uses them.
void GroundReplay::TapeRandom(engine::Random& random, BallDraws source) {
  std::vector<uint64_t>& tape = tapes_[static_cast<int>(source)];
  if (replayMode_) {
    random.PlayBack(&tape);
  } else {
    tape.clear();
    random.RecordTo(&tape);
  }
}

// Condenses the state after a step into one number, for StepTaken to compare between live ball and
// replay. Floats go in as their bits, so the smallest drift changes the hash.
uint64_t GroundReplay::CheckHash() const {
  // The offset keeps negative actions positive before the unsigned cast: the idle action -10
  // becomes 90.
  uint64_t h = Mix(0, static_cast<uint64_t>(g_.action + 100));
  for (float f : {g_.flight.position.x, g_.flight.position.y, g_.flight.position.z, g_.flight.horizontalSpeed})
    h = Mix(h, Bits(f));
  h = Mix(h, Text(g_.ballStatus));
  h = Mix(h, static_cast<uint64_t>(g_.currentBallNoOfRuns));
  h = Mix(h, const_cast<GroundController&>(g_).random().Draws());
  if (fielding_) {
    const engine::Vec3 k = fielding_->keeper().position();
    for (float f : {k.x, k.z}) h = Mix(h, Bits(f));
    if (fielding_->ballInPlay()) {
      FieldedBall& b = fielding_->fielded();
      for (float f : {b.ball().position.x, b.ball().position.z}) h = Mix(h, Bits(f));
      h = Mix(h, static_cast<uint64_t>(b.runners().currentBallNoOfRuns()));
      h = Mix(h, Text(b.runners().nonStrikerStatus()));
    }
  }
  return h;
}

void GroundReplay::Poll(int64_t frame, std::vector<engine::InputEvent>& out) {
  if (!replayMode_) {
    // The caller's vector may already hold events. With 2 present and 3 added by inner_, only the
    // last 3 are recorded.
    const size_t first = out.size();
    if (inner_) inner_->Poll(frame, out);
    pending_.insert(pending_.end(), out.begin() + static_cast<long>(first), out.end());
    return;
  }
  // In a replay the player's hands rest: the recorded events of the step this frame runs.
  if (g_.StepsThisFrame() && g_.BallActive() && replayStep_ < steps_.size()) {
    const std::vector<engine::InputEvent>& events = steps_[replayStep_].events;
    out.insert(out.end(), events.begin(), events.end());
  }
}

void GroundReplay::StepTaken(GroundController& g) {
  if (replayMode_) {
    // Once diverged_ is set the hashes are no longer compared, so a ball that drifts off early
    // counts as one divergence, not one per step.
    if (replayStep_ < steps_.size() && !diverged_ && steps_[replayStep_].check != CheckHash()) {
      diverged_ = true;
      ++divergences_;
      engine::log::Warn("replay of ball " + std::to_string(g.ballsBowled()) + " left the recorded ball at step " +
                        std::to_string(replayStep_));
    }
    ++replayStep_;
    // For a ball recorded in 300 steps the replay is cut off when replayStep_ reaches 421.
    if (replayStep_ > steps_.size() + kGraceSteps) {
      if (!diverged_) ++divergences_;
      engine::log::Warn("replay of ball " + std::to_string(g.ballsBowled()) + " did not reach the recorded end");
      Finish();
    }
    return;
  }
  // The step that shows action 10 is still filed, as the last of the record. After it recorded_
  // stays true until the next BallStarting, so steps after the end or after a replay add nothing.
  if (recorded_ || (!g.BallActive() && g.action != 10)) return;
  // Events gathered over several frames without a step all belong to this one. A moved-from vector
  // has no guaranteed content, hence the clear that follows.
  steps_.push_back({std::move(pending_), CheckHash()});
  pending_.clear();
  if (g.action == 10) {
    recorded_ = true;
    liveEnd_ = g.outcome().end;
    // If the ball was not reported, the report TakeEnd stored stays, and Finish can send it later.
    if (g.outcome().reported) liveReport_ = g.outcome().report;
  }
}

bool GroundReplay::TakeEnd(GroundController& g, const std::string& end, const BallReport& report,
                           const BallDeferral& deferral) {
  if (replayMode_) {
    // In a replay the end is only compared with the live one. The report and deferral passed in
    // are not stored, so the live ball's held values survive for Finish.
    if (end != liveEnd_) {
      if (!diverged_) ++divergences_;
      diverged_ = true;
      engine::log::Warn("replay of ball " + std::to_string(g.ballsBowled()) + " ended '" + end + "', the ball '" +
                        liveEnd_ + "'");
    }
    HideReplay();
    return true;
  }
  liveEnd_ = end;
  liveReport_ = report;
  noBallRunUpdateStatus = deferral.noBallRunUpdateStatus;
  runsScoredInLineNoBall = deferral.runs;
  afterReplayUpdateRunForRunoutFailedAttempt = deferral.runoutFailedAttempt;
  return true;
}

bool GroundReplay::BallGetsReplay() const {
  return recorded_ && (BallHeld() || liveReport_.isWicket != 0 || liveReport_.isBoundary);
}

// --- The replay --------------------------------------------------------------------------------

void GroundReplay::ShowReplay(const std::string& kind) {
  if (replayMode_) return;
  if (g_.BallActive()) {
    engine::log::Warn("replay: asked for while a ball is played; nothing replayed");
    return;
  }
  if (!recorded_) {
    engine::log::Warn("replay: no ended ball to replay");
    // Finish still runs, so onReplayCompleted fires and whoever asked for the replay can carry on.
    Finish();
    return;
  }
  // The celebrating batsman goes first (the ground idles again).
  if (fielding_) fielding_->broadcasting().destroyCelebrationBatsman(g_);
  // Both states must be saved before atStart_ is restored below, since Finish returns to them.
  afterBall_ = g_.SaveCarryOver();
  inputBeforeReplay_ = input_.SaveState();
  // Set before RestartBall, so that from here on TapeRandom plays the tapes back instead of
  // clearing them.
  replayMode_ = true;
  kind_ = kind;
  replayStep_ = 0;
  diverged_ = appealSeen_ = ultraSlow_ = false;
  ++replaysShown_;
  // The ground back to the ball's start, as for a new ball; the records survive.
  g_.RestoreCarryOver(atStart_);
  input_.RestoreState(inputAtStart_);
  // The camera has its own stream, keyed by ball index and take-backs. It takes nothing from the
  // ball's tapes, and a second replay of the ball gets the same view.
  engine::Random draw = engine::Random::Stream(
      seed_, {kCameraDraws, static_cast<uint64_t>(atStart_.ballIndex), static_cast<uint64_t>(atStart_.takeBacks)});
  camera_.Activate(DrawReplayBoundaryTurnRate(draw));
  loop_.Clock().SetTimeScale(1);
  g_.RestartBall();
  // ActivateReplayCamera: the replay camera is the one view on (after the ball's own reset).
  if (fielding_) {
    BroadcastCameras& views = fielding_->broadcasting().cameras();
    for (BroadcastCamera* view : {&views.mainCamera, &views.leftSideCamera, &views.rightSideCamera,
                                  &views.previewCamera, &views.umpireCamera, &views.closeUpCamera})
      view->SetOn(false);
  }
  // A third umpire's run-out replay takes the else branch and opens on the bowler like an ordinary
  // one.
  if (kind == kStumpingReplay) camera_.StumpingLookAt();
  else camera_.LookAtBowler(ReplayLookAtBowlerPosition(g_.currentBowlerType, g_.bowlerSide, draw));
}

void GroundReplay::SkipReplay() {
  if (!replayMode_ && g_.BallActive()) {
    engine::log::Warn("replay: skip asked for while a ball is played; nothing skipped");
    return;
  }
  if (replayMode_) StopFigures();
  Finish();
}

void GroundReplay::HideReplay() { Finish(); }

void GroundReplay::StopFigures() {
  if (fielding_) fielding_->broadcasting().cameras().StopTweens(loop_.Tweens());
  if (fielding_)
    for (int i = 1; i <= noOfFielders; ++i) fielding_->fielded().fielders().figure(i).animator->Play("idle");
  const std::string idle = "Tessel_" + g_.currentBowlerType + "Idle";
  // The bowler is left as he is when the ground has no such clip; for "spin" the name is
  // "Tessel_spinIdle".
  if (g_.ground().clips.IndexOf(idle) >= 0) g_.bowlerAnimator().Play(idle);
}

void GroundReplay::Finish() {
  const bool wasReplay = replayMode_;
  // Cleared first, so the callbacks and held reports below run outside replay mode.
  replayMode_ = false;
  loop_.Clock().SetTimeScale(1);
  camera_.Deactivate();
  // Without a replay there is nothing to return to: afterBall_ would be empty or belong to an
  // earlier ball, and restoring it would rewind the ground.
  if (wasReplay) {
    // Carry on as after the ball itself.
    g_.RestoreCarryOver(afterBall_);
    input_.RestoreState(inputBeforeReplay_);
  }
  if (!g_.BallActive()) g_.action = -10;
  // A four or six off the computer's bowling: it sets its field again.
  if (recorded_ && !fieldRedrawn_ && atStart_.bowlingBy == "computer" && liveReport_.isBoundary &&
      (liveReport_.runsScored == 4 || liveReport_.runsScored == 6)) {
    // Finish can run several times for one ball, after a replay and again on a skip; this allows
    // one redraw per ball.
    fieldRedrawn_ = true;
    engine::Random draw = engine::Random::Stream(
        seed_, {kFieldRedrawDraws, static_cast<uint64_t>(atStart_.ballIndex), static_cast<uint64_t>(atStart_.takeBacks)});
    const int set = AfterBoundaryReplayFieldIndex(draw, fieldRestriction && fieldRestriction());
    ++fieldRedraws_;
    if (onFieldRedraw) onFieldRedraw(set);
  }
  if (onReplayCompleted) onReplayCompleted();
  if (afterReplayUpdateRunForRunoutFailedAttempt) {
    // Lowered before the report goes out, so a further Finish cannot send it twice. The no-ball
    // status below is copied and cleared first for the same reason.
    afterReplayUpdateRunForRunoutFailedAttempt = false;
    g_.ReportHeldBall(liveEnd_, liveReport_, 0);
  }
  if (!noBallRunUpdateStatus.empty()) {
    const std::string status = noBallRunUpdateStatus;
    noBallRunUpdateStatus.clear();
    // Striker and bowler come from the ball's start, so a change of ends during the ball does not
    // move the report to another player.
    const HeldReport h =
        NoBallReportAfterReplay(status, atStart_.setup.strikerID, atStart_.setup.bowlerID, runsScoredInLineNoBall);
    if (h.reports) g_.ReportHeldBall(liveEnd_, h.report, h.noBallsAdded);
  }
}

void GroundReplay::UltraSlowMotion() {
  loop_.Clock().SetTimeScale(0.03f);
  ultraSlow_ = true;
  ultraSlowStart_ = loop_.Clock().Time();
}

void GroundReplay::resetUltraMotionVariables() { ultraSlow_ = false; }

void GroundReplay::CameraFrame(const engine::GameClock& clock) {
  // Tested before the replay check, so slow motion also runs out after the replay has ended. The
  // epsilon lets summed frame times that fall a hair short of 0.1 count.
  if (ultraSlow_ && clock.Time() - ultraSlowStart_ >= 0.1 - engine::GameClock::kTimeEpsilon) {
    ultraSlow_ = false;
    loop_.Clock().SetTimeScale(replayMode_ ? 0.5f : 1.0f);
  }
  if (!replayMode_) return;
  std::string& status = camera_.replayActionStatus;
  // The tests run in sequence, so a status can pass from "lookAt" through "follow" to
  // "bowledSlowDown" within one frame.
  if (status == "lookAt" && g_.ballReleased) status = "follow";
  if (status == "follow" && g_.ballStatus == "bowled") status = "bowledSlowDown";
  bool onBoundary = g_.hit.ballOnboundaryLine;
  if (fielding_ && fielding_->ballInPlay()) {
    FieldedBall& f = fielding_->fielded();
    onBoundary = f.hit().ballOnboundaryLine;
    // A fielder going for a catch keeps the camera low.
    for (const std::string& action : f.fielders().activeFielderAction())
      if (action == "goForCatch" || action == "waitToCatch" || action == "catchAttempt") limitReplayCameraHeight = true;
    // A run-out appeal at either end is shown in slow motion.
    if (!appealSeen_ && (f.keeper().state == "runOutAppeal" || f.fielder10().fielder10Action == "runOutAppeal")) {
      // Without this latch the appeal state would restart the slow motion on each frame it lasts.
      appealSeen_ = true;
      UltraSlowMotion();
    }
  }
  camera_.Update(g_.flight.position, g_.flight.ballAngle, g_.action, onBoundary, limitReplayCameraHeight,
                 clock.DeltaTime());
}

}  // namespace crease
