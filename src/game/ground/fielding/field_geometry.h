#pragma once
// The ground's plane geometry shared by fielding, running, the keeper and the umpires.
// x runs across the pitch, y is up, z along it. A direction angle h moves a point by
// (cos h, 0, sin h) per metre: 0 is +x, 90 is +z (towards the striker's end).
#include "engine/math/vec3.h"

namespace crease {

inline constexpr float RAD2DEG = 57.29578f;
inline constexpr float DEG2RAD = 0.0174533f;
// The popping creases lie at z = +creaseEdge (striker) and -creaseEdge (bowler).
inline constexpr float kCreaseEdge = 8.73f;
// The boundary rope's distance from the ground centre.
inline constexpr float kGroundRadius = 68.5f;
// Clip frames run at 25 per second: a frame is 0.04 s of clip time.
inline constexpr float animationFPSDivide = 0.04f;

// Direction angle of b seen from a, in [0, 360).
float DirectionAngle(const engine::Vec3& a, const engine::Vec3& b);
// Distance in the x-z plane only.
float HorizontalDistance(const engine::Vec3& a, const engine::Vec3& b);
// The point d metres from `from` along direction angle `angle` (height of `from` kept).
engine::Vec3 PointAlong(const engine::Vec3& from, float d, float angleDegrees);
// The smaller angle between two directions, in [0, 180].
float AngleGap(float a, float b);
// An angle brought into [0, 360).
float WrapAngle(float degrees);
// The mirror image for a left-handed batsman: x negated, y and z kept.
inline engine::Vec3 MirrorForLeftHander(const engine::Vec3& p) { return {-p.x, p.y, p.z}; }
// The scene's heading (rotation about y, degrees) that makes a figure face along a direction
// angle: heading 0 faces +z, heading 90 faces +x.
float HeadingForDirection(float directionAngle);

}  // namespace crease
