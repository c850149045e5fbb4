#pragma once
// One hit ball played out by the fielding side, frame by frame: the chase, the catch or
// pickup, the throw, the batsmen's running and the receiver's gathering at either end with
// the run-out judgement (the third umpire's at the bowler's end), up to the one report that
// ends the ball. The ground's frame loop drives it through Step; Play runs it headless.
#include <string>

#include "engine/animation/clip_table.h"
#include "engine/random.h"
#include "game/ground/delivery/launch.h"
#include "game/ground/delivery/replay_hook.h"
#include "game/ground/fielding/field_placement.h"
#include "game/ground/fielding/fielders.h"
#include "game/ground/fielding/running_rules.h"
#include "game/ground/fielding/fielding_reports.h"
#include "game/ground/fielding/runners.h"

namespace crease {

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
};

struct FieldedBallResult {
  bool reported = false;
  BallReport report;
  std::string end;       // "runs", "four", "six", "caught", "run out", ...
  float gameSeconds = 0;
  float widestFielder = 0;  // farthest any fielder got from the ground centre
  bool referred = false;    // the run-out went to the third umpire
  BallDeferral deferral;    // the report waits for the ball's replay
};

// A receiver of the return at either end: the keeper or the bowler's-end fielder.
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
  bool tight = false, veryTight = false;
};

class FieldedBall {
 public:
  FieldedBall(const engine::ClipTable& clips, const FieldSets& sets);

  // The bat has launched the ball from `ball` (position, angle, speeds and hop) with `hit`.
  void Begin(const BallFlight& ball, const BattedBall& hit, const FieldedBallSetup& setup);
  // One frame; true once the ball has its report.
  bool Step(float dt, engine::Random& random);
  const FieldedBallResult& result() const { return result_; }

  // Plays one launched ball to its report (or until maxSeconds of game time).
  FieldedBallResult Play(const Launch& launch, const FieldedBallSetup& setup, engine::Random& random,
                         float maxSeconds = 60);

  BallFlight& ball() { return ball_; }
  const BattedBall& hit() const { return hit_; }
  Fielders& fielders() { return fielders_; }
  Runners& runners() { return runners_; }
  const Receiver& keeper() const { return keeper_; }
  const Receiver& fielder10() const { return f10_; }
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

  const FieldSets& sets_;
  Fielders fielders_;
  Runners runners_;
  FieldedBallSetup setup_;
  FieldedBallResult result_;
  BallFlight ball_;
  BattedBall hit_;
  HitBall hb_;
  Receiver keeper_, f10_;
  GroundLimits limits_;
  bool computerNewRunAttempt_ = true;
  bool aiCancelRun_ = false;
  bool runOutJudged_ = false;
  float ropeTime_ = -1;
  float t_ = 0;
  float riskMargin_ = 0;  // the computer batsman's margin on this ball's runs
  bool riskDrawn_ = false;
};

}  // namespace crease
