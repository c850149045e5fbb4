#pragma once
// Geometric tests of one contact volume: a ray against it, and a moving sphere swept along a
// segment through it.
#include "engine/contacts/collider.h"

namespace engine::shape_tests {

// A ray from `origin` along the unit `direction`, up to `maxDistance`. A ray that starts
// inside the volume hits it at distance 0 with the normal facing back along the ray.
bool Ray(const Collider& volume, const Vec3& origin, const Vec3& direction, float maxDistance,
         float& distance, Vec3& normal);

// A sphere of `radius` moving from `from` to `to`: whether it touches the volume on the way,
// and the first and last touching fractions of the segment (0 = from, 1 = to).
bool Sweep(const Collider& volume, const Vec3& from, const Vec3& to, float radius,
           float& enter, float& leave);

// Whether a sphere of `radius` at `at` touches the volume.
bool Overlaps(const Collider& volume, const Vec3& at, float radius);

}  // namespace engine::shape_tests
