#pragma once
// One hit ball played out headless by the fielding side: the chase, the catch or pickup, the
// throw, the batsmen's running and the receiver's gathering, up to the one report that ends
// the ball. The delivery side's hop model moves the ball.
#include <string>

#include "engine/animation/clip_table.h"
#include "engine/random.h"
#include "game/ground/delivery/launch.h"
#include "game/ground/fielding/field_placement.h"
#include "game/ground/fielding/fielders.h"
#include "game/ground/fielding/fielding_reports.h"
#include "game/ground/fielding/runners.h"

namespace crease {

struct FieldedBallSetup {
  int fieldSet = 6;
  bool leftHanded = false;
  bool computerBats = true;  // the computer decides the runs
  float timeBetweenBalls = 1.0f;
  int striker = 0, nonStriker = 1, bowler = 10;
};

struct FieldedBallResult {
  bool reported = false;
  FieldingReport report;
  std::string end;       // "runs", "four", "six", "caught", "run out", ...
  float gameSeconds = 0;
  float widestFielder = 0;  // farthest any fielder got from the ground centre
};

class FieldedBall {
 public:
  FieldedBall(const engine::ClipTable& clips, const FieldSets& sets);
  // Plays one launched ball to its report (or until maxSeconds of game time).
  FieldedBallResult Play(const Launch& launch, const FieldedBallSetup& setup, engine::Random& random,
                         float maxSeconds = 60);

 private:
  const FieldSets& sets_;
  Fielders fielders_;
  Runners runners_;
};

}  // namespace crease
