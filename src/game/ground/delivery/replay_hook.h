#pragma once
// The seam through which the ground's action replay takes part in a ball: it taps every
// random source of the ball and every frame step, and it takes the ends of balls whose report
// waits for the replay (an overstep's no-ball, a turned-down run-out) and the end the replayed
// ball reaches again. The ground without a replay reports every ball as it ends.
#include <cstdint>
#include <string>

#include "engine/random.h"
#include "game/ground/delivery/ball_report.h"

namespace crease {

class GroundController;

// How the end of a ball waits for its replay. Empty: it is reported as it ends.
struct BallDeferral {
  // The no-ball ending reported when the replay ends or is skipped ("beatenball",
  // "bowlercollectsdotball", "lbwappeal", "cleanbowled", "wideboundary",
  // "keepercollectstheball", "bowlercollectstheball", "bowlerrunoutappealsandnotout",
  // "keeperrunoutappealsandnotout").
  std::string noBallRunUpdateStatus;
  // A run-out turned down: its runs are reported when the replay ends or is skipped.
  bool runoutFailedAttempt = false;
  int runs = 0;  // runsScoredInLineNoBall, or currentBallNoOfRuns for a turned-down appeal
  bool waits() const { return runoutFailedAttempt || !noBallRunUpdateStatus.empty(); }
};

// The random sources of a ball.
enum class BallDraws : int { Delivery = 0, Fielding = 1 };

class ReplayHook {
 public:
  virtual ~ReplayHook() = default;
  // BowlNextBall is starting a new ball (before anything of it is drawn or reset).
  virtual void BallStarting(GroundController& ground) = 0;
  // A random source of the ball has just been made: outside a replay it records what it
  // hands out, in a replay it hands out the records.
  virtual void TapeRandom(engine::Random& random, BallDraws source) = 0;
  // A frame step of the ball has run (outside a replay: it is recorded; in one: checked).
  virtual void StepTaken(GroundController& ground) = 0;
  // The ball ends. True when the replay takes the end: in a replay the replayed ball has
  // reached its end; outside one the report waits for the replay (`deferral`).
  virtual bool TakeEnd(GroundController& ground, const std::string& end, const BallReport& report,
                       const BallDeferral& deferral) = 0;
  // A replay runs: the ground steps the recorded ball and reports nothing.
  virtual bool replayMode() const = 0;

  // --- For the tools that run the ground's balls one after another ---
  // The ball that just ended gets a replay: a wicket, a boundary, or a report that waits.
  virtual bool BallGetsReplay() const = 0;
  // Replays the last ball; ends at once when there is none.
  virtual void ShowReplay(const std::string& kind) = 0;
  // Ends the replay (or the replay logic of a ball not replayed) and makes the waiting report.
  virtual void SkipReplay() = 0;
  // Replay steps that left the recorded ball, and replays that missed its end.
  virtual int divergences() const = 0;
};

}  // namespace crease
