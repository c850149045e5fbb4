#pragma once
// The wicketkeeper's rules: where a delivery passes him, which catching clip meets it, when a
// stumping is tried and given, where he goes after a hit and how struck stumps fall.
#include <optional>
#include <string>

#include "engine/math/vec3.h"

namespace crease {

inline constexpr float wicketKeeprMaxCatchingDistance = 1.75f;

// Where the delivery will pass the keeper, worked out when he is activated.
struct KeeperGeometry {
  float adjacent = 0;  // wicketKeeperAdjacentLength
  float theta = 0;     // wicketKeeperThetaBtwAdjAndHyp: > 0 one side ("right" clips), <= 0 other
  float hypotenuse = 0;
  float opposite = 0;  // wicketKeeperOppositeLength: how far to his side the ball passes
};
KeeperGeometry ActivateWicketKeeper(const engine::Vec3& keeper, const engine::Vec3& ball,
                                    float ballAngle);

// False only when the ball is level with or past the keeper, he has not started a clip and
// the ball passes wider than he can reach.
bool KeeperCanTake(const engine::Vec3& keeper, const engine::Vec3& ball,
                   const std::string& wicketKeeperStatus, float opposite);

struct KeeperCatchClip {
  std::string clip;
  float frame = 0;                  // the clip frame at which the gloves meet the ball
  std::optional<bool> diffCatch;    // new keeperCaughtDiffCatch, when the row gives one
};
// The catching clip for a delivery passing `opposite` to the side; `appeal` is an edge the
// keeper can take. A spinner's ball that pitched within 6 m of the keeper and comes straight
// at him is taken at the hip.
KeeperCatchClip ChooseKeeperCatchClip(float opposite, float theta, bool appeal, bool spinBowler,
                                      float spotToKeeper);

// After a hit: "straight" for 210 < angle < 330, "offSide" for 90-210, else "legSide".
std::string PostBattingWicketKeeperDirection(float ballAngle);
// The post-hit spot marker of a direction.
std::string KeeperStumpingMarker(const std::string& direction);
// Seconds the keeper takes to get up to the stumps.
float KeeperMoveToStumpsSeconds(const std::string& bowlerType, const std::string& direction);
// The striker's stumps' clip when the keeper breaks them for a run-out.
std::string KeeperRunOutStumpClip(const std::string& direction);

// Stumping.
struct StumpingChance {
  bool spinBowler = false;
  bool edgeCatch = false;
  bool freeHit = false;
  bool isFreeHitBall = false;
  std::string keeperClip;
  std::string strokeClip;
};
bool StumpingAttempted(const StumpingChance& c);
// 1: the stroke clip runs on from its return frame; 2: the separate "ReturnToCrease2" clip;
// 0: no stumping after this stroke.
int StumpingReturnAnimationType(const std::string& strokeClip);
// The return frame's time of the type-1 strokes (71, 61, 61 frames), else 0.
float GetBatsmanReturnFrameTimeToCrease(const std::string& strokeClip);
// Type 1: out while the stroke clip's time is inside the stroke's window (ends included).
bool IsStumpOut(const std::string& strokeClip, float clipTime);
// Type 2: in when "ReturnToCrease2" has passed frame 9 with the bat edge grounded at
// |z| >= 8.7, or when any leg or shoe edge is beyond z = 8.7.
struct ReturnPose {
  float returnClipTime = 0;
  float batEdgeZ = 0;
  float leftLegZ = 0, rightLegZ = 0, leftShoeZ = 0, rightShoeZ = 0;
};
bool IsStumpOut2(const ReturnPose& p);
// The square-leg umpire refers a stumping when it is out, and otherwise when a uniform draw
// in 1..99 is 90 or more, never in online multiplayer.
bool RefersStumping(bool isStumped, int draw1to99, int playModeSelected);

// The stump-fall clip for a ball striking the stumps at x; empty never.
std::string StumpFallClip(float contactX, const std::string& bowlerType);

// Whether a run or a wicket would finish the match.
struct MatchSituation {
  int playModeSelected = 0;
  bool inningsCompleted = false;
  int currentInnings = 0;
  int battingScore = 0;  // the batting side's currentMatchScores
  int targetToChase = 0;
  int totalWickets = 10;
};
bool checkForMatchComplete(const MatchSituation& m, int runs, int wickets);
// The hold after a no-ball signal and whether a free hit follows: 4 s with a free hit in a
// "oneday" match that this ball does not finish, else 2 s.
struct NoBallSignal {
  float holdSeconds;
  bool freeHitNext;
};
NoBallSignal NoBallSignalFor(bool matchComplete, const std::string& matchType,
                             float withFreeHit = 4, float without = 2);

}  // namespace crease
