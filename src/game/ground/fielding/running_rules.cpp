/*
 * Holds the running rules as functions without state, so each answer depends on the arguments
 * alone. Runners calls those for speed, the cancel window, the ground test and the halt, while the
 * computer's call weighs the ball's return against the length of a run.
 */
#include "game/ground/fielding/running_rules.h"

#include <algorithm>

#include "game/ground/fielding/field_geometry.h"

namespace crease {

float RunnerSpeed(bool playerBatting, float agilityFactor, bool replayLastRun,
                  bool ballEndedInRunOut) {
  float base = 7;
  if (replayLastRun) base = ballEndedInRunOut ? 6.6f : 7.2f;
  // The agility factor counts only for the player's side: 0.1 turns 7 into 7.7.
  return base * (1 + (playerBatting ? agilityFactor : 0.0f));
}

bool InCancelWindow(int runsCompleted, float z) {
  if (runsCompleted % 2 == 0) return z > 0 && z < 8.8f;
  return z > -8.8f && z < 0;
}

bool IsBatsmanRunOut(float leftShoeZ, float rightShoeZ, float batEdgeZ) {
  auto short_of_ground = [](float z) { return z > -kCreaseEdge && z < kCreaseEdge; };
  // One grounded point saves him: shoes near 8.6 with the bat at 9.6 is in.
  return short_of_ground(leftShoeZ) && short_of_ground(rightShoeZ) && short_of_ground(batEdgeZ);
}

int RunOutScenario(char end, float batsmanZ, int strikerIndex, int nonStrikerIndex) {
  bool inBowlersHalf = batsmanZ < 0;
  // Any end other than 'w' is judged as the bowler's.
  if (end == 'w') return inBowlersHalf ? nonStrikerIndex : strikerIndex;
  return inBowlersHalf ? strikerIndex : nonStrikerIndex;
}

float ComeToHaltSpeed(float speed, float dt) {
  float s = speed * (100 - 70 * dt) / 100;
  // Scaling alone would not bring the speed to exactly 0, which Runners tests for; at dt 0.02 a
  // speed of 7 only drops to 6.902.
  return s < 3 ? 0 : s;
}

LaneChoice RunningLanes(int runsCompleted, const std::string& bowlerSide) {
  LaneChoice c;
  if (runsCompleted % 2 == 0) {
    c.strikerMarker = "RHBStickerRunningSpot";
    if (bowlerSide == "left" || bowlerSide == "right") {
      c.nonStrikerMarker = "RunnerNonStickerRunningSpot";
      c.nonStrikerMirrored = bowlerSide == "right";
    } else {
      c.nonStrikerMarker = "RHBNonStickerRunningSpot";
    }
  } else {
    c.strikerMarker = "RunnerStickerRunningSpot";
    c.strikerMirrored = bowlerSide == "right";
    c.nonStrikerMarker = "RHBNonStickerRunningSpot";
  }
  return c;
}

bool RunIsOn(float secondsUntilReturn, float margin);

ComputerRunCall LookForRunByComputerBatsman(const ComputerRunView& v) {
  // Must come before the next test, which answers None for any gathered ball: one still 45 or more
  // from the receiver neither stops nor starts a run.
  if (v.ballPickedByFielder && v.ballToReceiver < 45) return ComputerRunCall::Stop;
  if (v.edgeToKeeper || v.aiCancelRun || v.ballPickedByFielder) return ComputerRunCall::None;
  // A margin of -0.3 accepts a return after more than 2.3 s, where a margin of 0 needs more than
  // 2.6.
  if (v.secondsSinceShot > 1 && RunIsOn(v.secondsUntilReturn, v.margin)) return ComputerRunCall::Run;
  // A call on the stroke, before the fielder gets there, takes no risk.
  if (v.meetsInsideRing && v.secondsSinceShot > kEarlyCallSeconds &&
      RunIsOn(v.secondsUntilReturn, std::max(v.margin, kEarlyCallMargin)))
    return ComputerRunCall::Run;
  return ComputerRunCall::None;
}

bool RunIsOn(float secondsUntilReturn, float margin) { return secondsUntilReturn > kRunSeconds + margin; }

}  // namespace crease
