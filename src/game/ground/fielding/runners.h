#pragma once
// The two batsmen running between the wickets: `batsman` (who faced the ball, starts at the
// +z end) and `runner` (starts at the -z end). Runs are called and cancelled from outside
// (the player's keys, the computer's decision); the runners count the completed runs.
#include <string>

#include "engine/math/vec3.h"

namespace crease {

struct RunnerSpots {
  float strikerNearCreaseZ = -7.9f, nonStrikerNearCreaseZ = 7.9f;
  float strikerReachZ = -9.3f, nonStrikerReachZ = 9.3f;
  engine::Vec3 strikerLane{1.2f, 0, -10.5f};     // RHBStickerRunningSpot
  engine::Vec3 nonStrikerLane{-1.2f, 0, 10.5f};  // RHBNonStickerRunningSpot
};

class Runners {
 public:
  explicit Runners(RunnerSpots spots = {});
  void ResetForBall(const engine::Vec3& batsmanAt, const engine::Vec3& runnerAt);

  // The Run request (button, key, computer); it expires after 1 s.
  void InitRun(bool on, float now);
  // The Cancel request: accepted only inside the cancel window. True when accepted.
  bool touchCancelRun(bool ballOnRope);
  // One frame. `canTakeRun` comes from the fielding side; `stopAtRuns` > 0 ends running when
  // that many runs are completed (a chase that is won).
  void RunnerActions(float now, float dt, bool canTakeRun, bool runOutJudged, bool ballOnRope,
                     float agilityFactor, bool playerBatting);

  int currentBallNoOfRuns() const { return runs_; }
  bool runOut() const { return runOut_; }  // a run is in progress
  bool takingRun() const { return takingRun_; }
  bool runningClosed() const { return closed_; }
  const std::string& strikerStatus() const { return strikerStatus_; }
  const std::string& nonStrikerStatus() const { return nonStrikerStatus_; }
  const engine::Vec3& batsmanPosition() const { return batsman_; }
  const engine::Vec3& runnerPosition() const { return runner_; }
  // The out-of-ground points of the `batsman` figure: shoe edges just behind and ahead of
  // him, the bat edge stretched a metre ahead along his run.
  float LeftShoeZ() const { return batsman_.z - 0.12f * Facing(); }
  float RightShoeZ() const { return batsman_.z + 0.12f * Facing(); }
  float BatEdgeZ() const { return batsman_.z + 1.0f * Facing(); }
  bool IsOutOfGround() const;
  int targetToWin = 0;  // 0: no chase

 private:
  float Facing() const { return facing_; }  // +1 when the batsman figure runs towards +z, -1 towards -z
  void Move(engine::Vec3& p, float lane, float speed, float dt) const;

  RunnerSpots spots_;
  engine::Vec3 batsman_, runner_;
  std::string strikerStatus_, nonStrikerStatus_;
  float strikerSpeed_ = 0, nonStrikerSpeed_ = 0;
  float strikerLane_ = 270, nonStrikerLane_ = 90;
  int direction_ = 1;  // cancelRunDirectionFactor
  // The way the batsman figure last moved: he still faces the way he ran while he comes to a
  // halt past the crease, before he sets off on the next run.
  float facing_ = -1;
  bool takeRun_ = false;
  float takeRunTime_ = 0;
  bool cancel_ = false;
  bool runOut_ = false;
  bool takingRun_ = false;
  bool closed_ = false;
  int runs_ = 0;
};

}  // namespace crease
