#pragma once
// The rules a fielder applies to the ball in front of him: which clip takes a catch or a
// pickup at which height, whether a taken catch counts, and how a return is thrown.
#include <string>

#include "engine/random.h"

namespace crease {

// The height the ball will have when it reaches a fielder waiting at the catching spot.
float ExpectedCatchHeight(float ballProjectileHeight, float ballPreCatchingDistance,
                          float horizontalSpeed, float ballProjectileAnglePerSecond);

struct ClipChoice {
  std::string clip;  // empty: no clip
  float speed = 1;
};
// Below 0.2 "lowCatch", below 1.33 "hipCatch" (at 2.5x), below 2 "sideCatch", below 2.5
// "highCatch"; higher than that no clip.
ClipChoice CatchClipForHeight(float height);

// What a taken catch comes to, in the order the rules are tested.
enum class CatchOutcome {
  TooHigh,         // 2.5 m or higher: not caught at all
  RunOn,           // overstep, line free hit or the free hit not completed: the batsmen may run
  NotOut,          // protected by a free hit, or the ball had bounced: dead, no run
  Out,
};
struct CatchContext {
  float ballHeight = 0;
  bool overStepBall = false;
  bool lineFreeHit = false;
  bool isLineFreeHitBallCompleted = true;
  bool freeHit = false;
  int ballNoOfBounce = 0;
};
CatchOutcome JudgeCatch(const CatchContext& c);
// Above this a ball that is too high still gets the reaching "highCatch" clip.
inline constexpr float kTooHighReachLimit = 4.0f;

// The pickup clip for a ball arriving at a waiting fielder.
std::string PickupClip(float nextPitchDistance, float fielderFromOrigin, float ballHeight);
// The pickup clip corrected to the ball's height from clip frame 5 on.
std::string CorrectPickupClip(const std::string& clip, float ballHeight);

// A return throw.
struct ThrowPlan {
  float length = 0;              // to where the ball first lands
  float throwingFirstBounceDistance = 0;  // 0: no bounce
  float horizontalSpeed = 24;
  float ballProjectileHeight = 0;
  float ballProjectileAngle = 0;
  float ballProjectileAnglePerSecond = 0;
};
enum class ThrowReceiver { WicketKeeper, Fielder10 };
// `distance` is the 3D distance from the release point to the target (the bowler's-end
// fielder's gets 1 m added here). Long throws (over 40 m) bounce in five of nine cases.
ThrowPlan PlanThrow(float distance, ThrowReceiver receiver, engine::Random& random);
// The arc for a throw of a known length and bounce.
ThrowPlan ThrowArc(float length, float bounce);
// After a thrown ball lands: it skims on in hops of twice the bounce distance, 0.75 m high,
// losing a fifth of its speed each time.
struct ThrowHop {
  float horizontalSpeed;
  float ballProjectileAngle;
  float ballProjectileAnglePerSecond;
  float ballProjectileHeight;
};
ThrowHop ThrowLanding(float horizontalSpeed, float throwingFirstBounceDistance);

// The release moment of a throw: 7 frames of the "throw" clip, shortened by the control
// upgrade of the player's own fielders (u = 1).
float ThrowReleaseTime(float u, float controlFactor);
float ThrowClipSpeed(float u, float controlFactor);

}  // namespace crease
