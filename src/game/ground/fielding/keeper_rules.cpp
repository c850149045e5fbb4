/*
 * Holds the keeper's rules as functions that work from their arguments alone and keep no state.
 * Keeper feeds them in order: geometry when he activates, then the catch clip, then whether a
 * stumping is tried, whether the striker got back, and whether the third umpire is asked. The rest
 * turn a ball angle into a side, a side into markers, times and clips, and a match situation into
 * a yes or no.
 */
#include "game/ground/fielding/keeper_rules.h"

#include <cmath>

#include "game/ground/fielding/field_geometry.h"

namespace crease {

// Theta is the angle between the line to the keeper and the ball's heading, where a ballAngle of
// 90 points along z. Opposite is how wide the ball will pass. With the keeper 1 across and 10
// ahead at ballAngle 90, theta is 5.7 degrees and opposite about 1.005; a positive theta means the
// right-hand clips.
KeeperGeometry ActivateWicketKeeper(const engine::Vec3& keeper, const engine::Vec3& ball,
                                    float ballAngle) {
  KeeperGeometry g;
  float dx = keeper.x - ball.x, dz = keeper.z - ball.z;
  g.adjacent = std::sqrt(dx * dx + dz * dz);
  g.theta = std::atan2(dx, dz) * RAD2DEG - (90 - ballAngle);
  g.hypotenuse = g.adjacent / std::cos(g.theta * DEG2RAD);
  // The same as sqrt(hyp^2 - adj^2), without the rounding that can take it below zero.
  g.opposite = g.adjacent * std::fabs(std::tan(g.theta * DEG2RAD));
  return g;
}

// False only when the ball is at him, no attempt has begun and it passes too wide. While it is
// still coming the answer is yes, whatever the distance.
bool KeeperCanTake(const engine::Vec3& keeper, const engine::Vec3& ball,
                   const std::string& status, float opposite) {
  bool arrived = std::fabs(keeper.z - ball.z) < 0.5f || ball.z > keeper.z;
  return !(arrived && status.empty() && opposite > wicketKeeprMaxCatchingDistance);
}

// L is the sideways distance from KeeperGeometry and picks a band, theta picks the side. With L
// 1.0, theta positive and no appeal the result is "rightSideCatch" with catching frame 10. The
// third value is left empty where the clip says nothing about a difficult catch.
KeeperCatchClip ChooseKeeperCatchClip(float L, float theta, bool appeal, bool spin,
                                      float spotToKeeper) {
  KeeperCatchClip c;
  if (L < 0.3f) {
    c = appeal ? KeeperCatchClip{"chestCatchAppeal", 7, false} : KeeperCatchClip{"chestCatch", 4, {}};
    if (spin && spotToKeeper < 6)
      c = appeal ? KeeperCatchClip{"spinHipCatchAppeal", 6, false}
                 : KeeperCatchClip{"spinHipCatch", 4, {}};
    return c;
  }
  bool right = theta > 0;
  if (L < 0.8f) {
    if (right) return appeal ? KeeperCatchClip{"rightCatchAppeal", 11, false} : KeeperCatchClip{"rightShortCatch", 6, {}};
    return appeal ? KeeperCatchClip{"spinLeftShortAppeal", 8, false} : KeeperCatchClip{"leftShortCatch", 6, {}};
  }
  if (L < 1.2f) {
    if (right) return appeal ? KeeperCatchClip{"rightCatchAppeal", 11, false} : KeeperCatchClip{"rightSideCatch", 10, {}};
    return appeal ? KeeperCatchClip{"spinLeftAppeal", 12, false} : KeeperCatchClip{"leftSideCatch", 10, {}};
  }
  if (L < wicketKeeprMaxCatchingDistance) {
    if (right) return appeal ? KeeperCatchClip{"diveRightAppeal", 14, true} : KeeperCatchClip{"extremeRightJump2", 8, {}};
    return appeal ? KeeperCatchClip{"diveCatchLeftAppeal", 16, true} : KeeperCatchClip{"extremeLeftJump", 8, {}};
  }
  // Out of reach: the same dives as the band before but with frame 18, so they start earlier, and
  // an appeal is ignored.
  return right ? KeeperCatchClip{"extremeRightJump2", 18, {}} : KeeperCatchClip{"extremeLeftJump", 18, {}};
}

// Expects degrees from 0 to 360: 300 gives "straight", but the same direction written as -60 would
// fall to "legSide". Exactly 210 is "offSide" and exactly 330 "legSide".
std::string PostBattingWicketKeeperDirection(float a) {
  if (a > 210 && a < 330) return "straight";
  if (a >= 90 && a <= 210) return "offSide";
  return "legSide";
}

std::string KeeperStumpingMarker(const std::string& direction) {
  if (direction == "offSide") return "WicketKeeperOffSideBallStumpingPos";
  if (direction == "legSide") return "WicketKeeperLegSideBallStumpingPos";
  return "WicketKeeperStraightBallStumpingPos";
}

float KeeperMoveToStumpsSeconds(const std::string& bowlerType, const std::string& direction) {
  if (bowlerType == "spin") {
    if (direction == "straight") return 0.3f;
    if (direction == "offSide") return 0.7f;
    return 0.4f;
  }
  return bowlerType == "medium" ? 0.7f : 1.0f;
}

std::string KeeperRunOutStumpClip(const std::string& direction) {
  if (direction == "offSide") return "fielderRunoutIn";
  if (direction == "legSide") return "fielderRunoutAway";
  return "legSideStumping";
}

bool StumpingAttempted(const StumpingChance& c) {
  if (!c.spinBowler || c.edgeCatch || c.freeHit || c.isFreeHitBall) return false;
  // After either full-length jump he is in no position to stump.
  if (c.keeperClip == "extremeLeftJump" || c.keeperClip == "extremeRightJump2") return false;
  return StumpingReturnAnimationType(c.strokeClip) != 0;
}

// Type 1 strokes are judged by IsStumpOut on clip frames, type 2 by IsStumpOut2 on the pose. Zero
// means the stroke offers no stumping, which also covers an empty name.
int StumpingReturnAnimationType(const std::string& s) {
  if (s == "bt6CoverDrive" || s == "bt6LegGlance" || s == "bt6OffDrive") return 1;
  if (s == "bt6OnDrive" || s == "loftLegSide" || s == "loftOffSide" || s == "loftStraight" ||
      s == "frontFootOffDrive")
    return 2;
  return 0;
}

float GetBatsmanReturnFrameTimeToCrease(const std::string& s) {
  if (s == "bt6CoverDrive") return 71 * animationFPSDivide;
  if (s == "bt6LegGlance" || s == "bt6OffDrive") return 61 * animationFPSDivide;
  return 0;
}

bool IsStumpOut(const std::string& s, float t) {
  // These defaults form an empty window, so a stroke not listed is never out.
  int start = 0, end = -1;
  if (s == "bt6CoverDrive") start = 22, end = 87;
  else if (s == "bt6LegGlance") start = 16, end = 83;
  else if (s == "bt6OffDrive") start = 16, end = 67;
  // Compared in frames so that a window end is exactly its frame, whatever the rounding of
  // frame x 0.04.
  float frame = t / animationFPSDivide;
  constexpr float kSlack = 1e-3f;
  return frame >= start - kSlack && frame <= end + kSlack;
}

bool IsStumpOut2(const ReturnPose& p) {
  // The bat counts only once the clip is strictly past frame 9; the legs and shoes beyond 8.7 save
  // him at any time.
  bool passedFrame9 = p.returnClipTime / animationFPSDivide > 9 + 1e-3f;
  if (passedFrame9 && std::fabs(p.batEdgeZ) >= 8.7f) return false;
  if (p.leftLegZ > 8.7f || p.rightLegZ > 8.7f || p.leftShoeZ > 8.7f || p.rightShoeZ > 8.7f)
    return false;
  return true;
}

bool RefersStumping(bool isStumped, int draw, int playModeSelected) {
  if (isStumped) return true;
  // With draws from 1 to 99, ten values pass, so roughly one not-out in ten is referred. A stumped
  // batsman is referred in any mode.
  return playModeSelected != 6 && draw >= 90;
}

std::string StumpFallClip(float x, const std::string& bowlerType) {
  float ax = std::fabs(x);
  // Both edges belong to this band, on either side of the middle. Nearer than 0.03 falls through
  // to the middle stump, and x -0.08 from a "medium" bowler gives "fastOffStump".
  if (ax >= 0.03f && ax <= 0.06f) return "allThreeStumps";
  std::string type = bowlerType == "medium" ? "fast" : bowlerType;
  if (x < -0.06f) return type + "OffStump";
  if (x > 0.06f) return type + "LegStump";
  return type + "MidStump";
}

bool checkForMatchComplete(const MatchSituation& m, int runs, int wickets) {
  if (m.playModeSelected == 4 && m.inningsCompleted) return true;
  // The runs are added before the comparison: 148 on the board, a target of 151 and 3 runs
  // complete the match. Wickets are compared as given, so the caller passes the full count.
  if (m.currentInnings == 1 && m.battingScore + runs >= m.targetToChase) return true;
  return m.totalWickets <= wickets;
}

NoBallSignal NoBallSignalFor(bool matchComplete, const std::string& matchType, float withFreeHit,
                             float without) {
  if (!matchComplete && matchType == "oneday") return {withFreeHit, true};
  return {without, false};
}

}  // namespace crease
