/*
 * Plane trigonometry in degrees over x and z, in which height is ignored or passed through
 * unchanged.
 */
#include "game/ground/fielding/field_geometry.h"

#include <cmath>

namespace crease {

float WrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which would break the
  // half-open range.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

float DirectionAngle(const engine::Vec3& a, const engine::Vec3& b) {
  // The same value as atan2(dz, dx), written the way the ground has always computed it.
  return WrapAngle(270.0f - std::atan2(a.x - b.x, a.z - b.z) * RAD2DEG + 360.0f);
}

float HorizontalDistance(const engine::Vec3& a, const engine::Vec3& b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

engine::Vec3 PointAlong(const engine::Vec3& from, float d, float angleDegrees) {
  float r = angleDegrees * DEG2RAD;
  return {from.x + d * std::cos(r), from.y, from.z + d * std::sin(r)};
}

float AngleGap(float a, float b) {
  float d = std::fabs(WrapAngle(a) - WrapAngle(b));
  // Directions 350 and 10 differ by 340 when subtracted, but the gap is 20.
  return d > 180.0f ? 360.0f - d : d;
}

float HeadingForDirection(float directionAngle) { return WrapAngle(90.0f - directionAngle); }

}  // namespace crease
