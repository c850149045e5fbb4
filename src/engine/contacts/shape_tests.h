#pragma once
// Geometric tests of one contact volume in world space: a ray against it, and a moving sphere
// swept along a segment through it.
#include "engine/contacts/collider.h"

namespace engine::shape_tests {

// A volume as placed in the world at one moment.
struct WorldShape {
  ColliderShape shape = ColliderShape::Box;
  Vec3 center;
  Quat rotation;
  Quat inverse;   // the rotation undone
  Vec3 half;      // box half extents
  float radius = 0;  // sphere
  float bound = 0;   // radius of a sphere around the whole volume
};
WorldShape Place(const Collider& volume);

// A ray from `origin` along the unit `direction`, up to `maxDistance`. A ray that starts
// inside the volume hits it at distance 0 with the normal facing back along the ray.
bool Ray(const WorldShape& volume, const Vec3& origin, const Vec3& direction, float maxDistance,
         float& distance, Vec3& normal);

// A sphere of `radius` moving from `from` to `to`: whether it touches the volume on the way,
// and the first and last touching fractions of the segment (0 = from, 1 = to).
bool Sweep(const WorldShape& volume, const Vec3& from, const Vec3& to, float radius,
           float& enter, float& leave);

// Whether a sphere of `radius` at `at` touches the volume.
bool Overlaps(const WorldShape& volume, const Vec3& at, float radius);

}  // namespace engine::shape_tests
