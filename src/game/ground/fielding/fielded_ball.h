#pragma once
// One hit ball played out by the fielding side, frame by frame: the chase, the catch or
// pickup, the throw, the batsmen's running and the receiver's gathering at either end with
// the run-out judgement (the third umpire's at the bowler's end), up to the one report that
// ends the ball. The ground's frame loop drives it through Step; Play runs it headless.
#include <functional>
#include <string>

#include "engine/animation/clip_table.h"
#include "engine/random.h"
#include "game/ground/delivery/launch.h"
#include "game/ground/delivery/replay_hook.h"
#include "game/ground/fielding/bowler_end_fielder.h"
#include "game/ground/fielding/field_placement.h"
#include "game/ground/fielding/fielders.h"
#include "game/ground/fielding/running_rules.h"
#include "game/ground/fielding/fielding_reports.h"
#include "game/ground/fielding/runners.h"

namespace crease {

// Seconds a fielder stands reading the stroke before he goes for the ball.
inline constexpr float kFielderReactionSeconds = 0.45f;

struct FieldedBallSetup {
  int fieldSet = 6;
  bool leftHanded = false;
  bool computerBats = true;  // the computer decides the runs
  bool playerFielding = false;
  float timeBetweenBalls = 1.0f;
  float groundFriction = kDefaultGroundFriction;  // the outfield's, percent of speed per second
  int striker = 0, nonStriker = 1, bowler = 10;
  std::string bowlerType = "fast";
  engine::Vec3 keeperStart{-0.4f, 0, 22};
  bool overStepBall = false, lineFreeHit = false, freeHit = false;
  int playModeSelected = 0;
  // The stroke and the ball's status at the contact: the three defences have the bowler's-end
  // fielder walk in, and the batsmen do not run off them.
  std::string shotPlayed;
  std::string ballStatus = "shotSuccess";
  std::string matchType = "oneday";
  // Whether the ball would finish the match with these runs and wickets added.
  std::function<bool(int runs, int wickets)> checkForMatchComplete;
  BowlerEndCalls* bowlerEndCalls = nullptr;  // the umpires, views and replay around him
};

struct FieldedBallResult {
  bool reported = false;
  BallReport report;
  std::string end;       // "runs", "four", "six", "caught", "run out", ...
  float gameSeconds = 0;
  float widestFielder = 0;  // farthest any fielder got from the ground centre
  bool referred = false;    // the run-out went to the third umpire
  bool bowlerEnd = false;   // the bowler's-end fielder ended the ball
  BallDeferral deferral;    // the report waits for the ball's replay
};

// The keeper as the receiver of a return at his end.
struct Receiver {
  bool keeper = true;
  engine::Vec3 start, spot, position;
  float moveSeconds = 1;
  std::string state;  // "", "waitForBall", "waitToCollect", "collectTheThrow", ...
  float stored = 10000;
  float stateTime = 0;
  float clipTime = 0;
  bool isRunOut = false;
  int savedRuns = 0;
};

class FieldedBall {
 public:
  FieldedBall(const engine::ClipTable& clips, const FieldSets& sets, BowlerEndSpots spots = {});

  // The bat has launched the ball from `ball` (position, angle, speeds and hop) with `hit`.
  void Begin(const BallFlight& ball, const BattedBall& hit, const FieldedBallSetup& setup);
  // One frame; true once the ball has its report.
  bool Step(float dt, engine::Random& random);
  const FieldedBallResult& result() const { return result_; }

  // A ball off the pads with no appeal, which the bowler's-end fielder walks in to; the
  // ground moves `ball`, PadsStep reads it each frame and holds it once he has it.
  void BeginOffThePads(const BallFlight& ball, const FieldedBallSetup& setup);
  bool PadsStep(float dt, BallFlight& ball);

  // The bowler gives way to the bowler's-end fielder at a ball on the stumps or the pads
  // (setup.ballStatus "bowled" or "onPads"), before anything of the ball is fielded: the
  // appeal of a bowled ball, or the leg-before appeal (dropped on a free hit), from `now`.
  void HandOverToFielder10(const FieldedBallSetup& setup, bool lbwAppeal, double now);

  // Plays one launched ball to its report (or until maxSeconds of game time).
  FieldedBallResult Play(const Launch& launch, const FieldedBallSetup& setup, engine::Random& random,
                         float maxSeconds = 60);

  BallFlight& ball() { return ball_; }
  const BattedBall& hit() const { return hit_; }
  Fielders& fielders() { return fielders_; }
  Runners& runners() { return runners_; }
  const Receiver& keeper() const { return keeper_; }
  const BowlerEndFielder& fielder10() const { return f10_; }
  BowlerEndFielder& fielder10() { return f10_; }
  float time() const { return t_; }
  // How long until the ball is back with a receiver at either end, as the batsmen read it
  // from where the ball and the fielders are.
  float SecondsUntilReturn() const;
  // What a batsman at the crease sees for his next run call: the computer batsman and the
  // player's running bot judge from the same view, each with his own margin.
  ComputerRunView RunView(float margin, bool stopped) const;

 private:
  void Finish(FieldingEnding e, int runs, int out, bool keeperEnd = true);
  void ComputerRunning(engine::Random& random);
  void Receive(Receiver& r);
  BowlerEndBall BowlerEndBallFor(const FieldedBallSetup& setup) const;
  void FromFielder10();
  void Fielder10Frame(float dt, BallFlight& ball, bool pads);

  const FieldSets& sets_;
  Fielders fielders_;
  Runners runners_;
  FieldedBallSetup setup_;
  FieldedBallResult result_;
  BallFlight ball_;
  BattedBall hit_;
  HitBall hb_;
  Receiver keeper_;
  BowlerEndFielder f10_;
  GroundLimits limits_;
  bool computerNewRunAttempt_ = true;
  bool aiCancelRun_ = false;
  bool runOutJudged_ = false;
  float ropeTime_ = -1;
  float gatheredAt_ = -1;       // when a fielder gathered the ball (-1: not yet)
  bool gatherHurried_ = false;  // the striker had left his ground: the pickup was hurried
  float t_ = 0;
  float riskMargin_ = 0;  // the computer batsman's margin on this ball's runs
  bool riskDrawn_ = false;
};

}  // namespace crease
