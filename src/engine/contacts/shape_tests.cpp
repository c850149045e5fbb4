/*
 * Tests one placed volume against a ray, a resting sphere and a moving sphere. Place copies the
 * collider's world pose into a WorldShape, and the tests read that alone. For a box the query is
 * rotated into the box's own frame, where Slabs clips a line against the three pairs of faces and
 * BoxDistance tells how far outside a point lies. For a sphere, ray and sweep solve a quadratic,
 * with the moving sphere's radius added to the volume's.
 */
#include "engine/contacts/shape_tests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shape_tests {
namespace {

constexpr float kTiny = 1e-12f;

float Axis(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Where a line o + s*d (in the box's frame) is inside the box of half extents h: [lo, hi].
bool Slabs(const Vec3& o, const Vec3& d, const Vec3& h, float& lo, float& hi, int& axis,
           float& side) {
  lo = -std::numeric_limits<float>::infinity();
  hi = std::numeric_limits<float>::infinity();
  axis = -1;
  side = 0;
  for (int i = 0; i < 3; ++i) {
    const float oi = Axis(o, i), di = Axis(d, i), hi_ = Axis(h, i);
    // The line runs parallel to this pair of faces: outside them it misses, between them the axis
    // sets no limit, and the division below is avoided.
    if (std::fabs(di) < kTiny) {
      if (std::fabs(oi) > hi_) return false;
      continue;
    }
    // Starting at -5 along +1 with half extent 1 gives 4 and 6, entering on the negative side.
    // Starting at 5 along -1 gives 6 and 4, which are swapped, entering on the positive side.
    float t1 = (-hi_ - oi) / di, t2 = (hi_ - oi) / di;
    float s = -1;  // entering through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > lo) {
      lo = t1;
      axis = i;
      side = s;
    }
    hi = std::min(hi, t2);
    if (lo > hi) return false;
  }
  return true;
}

float BoxDistance(const Vec3& p, const Vec3& h) {
  // Each axis adds just its excess: (4, 5, 0) against half extents of 1 leaves (3, 4, 0), a
  // distance of 5. A point inside gives 0.
  const Vec3 out{std::max(std::fabs(p.x) - h.x, 0.0f), std::max(std::fabs(p.y) - h.y, 0.0f),
                 std::max(std::fabs(p.z) - h.z, 0.0f)};
  return out.Length();
}

}  // namespace

WorldShape Place(const Collider& volume) {
  WorldShape w;
  w.shape = volume.shape();
  w.center = volume.WorldCenter();
  w.rotation = volume.WorldRotation();
  w.inverse = w.rotation.Conjugate();
  if (w.shape == ColliderShape::Sphere) {
    w.radius = volume.WorldRadius();
    w.bound = w.radius;
  } else {
    w.half = volume.WorldHalfExtents();
    // The bound must reach the corners: half extents (1, 2, 2) need 3.
    w.bound = w.half.Length();
  }
  return w;
}

bool Ray(const WorldShape& volume, const Vec3& origin, const Vec3& direction, float maxDistance,
         float& distance, Vec3& normal) {
  const Vec3& c = volume.center;
  if (volume.shape == ColliderShape::Sphere) {
    const float r = volume.radius;
    const Vec3 m = origin - c;
    const float b = Dot(m, direction), cc = Dot(m, m) - r * r;
    if (cc <= 0) {
      distance = 0;
      normal = -direction;
      return true;
    }
    // The direction must have unit length for this short form. A centre 5 ahead with radius 1
    // gives b = -5, cc = 24, disc = 1 and a hit at 5 - 1 = 4.
    const float disc = b * b - cc;
    if (b > 0 || disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = std::max(t, 0.0f);
    normal = (origin + direction * distance - c).Normalized();
    return true;
  }
  const Quat& q = volume.rotation;
  const Quat& inv = volume.inverse;
  const Vec3 o = inv.Rotate(origin - c), d = inv.Rotate(direction);
  float lo, hi, side;
  int axis;
  if (!Slabs(o, d, volume.half, lo, hi, axis, side) || hi < 0) return false;
  if (lo <= 0 || axis < 0) {  // starts inside
    distance = 0;
    normal = -direction;
    return true;
  }
  if (lo > maxDistance) return false;
  distance = lo;
  Vec3 n;
  (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = side;
  normal = q.Rotate(n);
  return true;
}

bool Overlaps(const WorldShape& volume, const Vec3& at, float radius) {
  const Vec3& c = volume.center;
  if (volume.shape == ColliderShape::Sphere) {
    const float r = volume.radius + radius;
    return (at - c).LengthSquared() <= r * r;
  }
  const Vec3 p = volume.inverse.Rotate(at - c);
  return BoxDistance(p, volume.half) <= radius;
}

bool Sweep(const WorldShape& volume, const Vec3& from, const Vec3& to, float radius,
           float& enter, float& leave) {
  const Vec3& c = volume.center;
  if (volume.shape == ColliderShape::Sphere) {
    const float r = volume.radius + radius;
    const Vec3 m = from - c, d = to - from;
    const float a = Dot(d, d), b = Dot(m, d), cc = Dot(m, m) - r * r;
    // With almost no motion the quadratic would divide by nearly zero; the spheres touch for the
    // whole step or not at all.
    if (a < kTiny) {
      if (cc > 0) return false;
      enter = 0;
      leave = 1;
      return true;
    }
    const float disc = b * b - a * cc;
    if (disc < 0) return false;
    const float root = std::sqrt(disc);
    // Moving from -4 to 4 past a centre at 0 with radii summing to 1 gives a = 64, b = -32, cc =
    // 15 and root 8, so contact lasts from 0.375 to 0.625.
    const float s1 = (-b - root) / a, s2 = (-b + root) / a;
    if (s1 > 1 || s2 < 0) return false;
    enter = std::max(s1, 0.0f);
    leave = std::min(s2, 1.0f);
    return true;
  }
  // Box: the slabs of the box grown by the radius bound the touching stretch; near edges and
  // corners the true stretch is shorter, and since the distance to a box is convex along a
  // line, its ends are found by bisection.
  const Quat inv = volume.inverse;
  const Vec3 h = volume.half;
  const Vec3 o = inv.Rotate(from - c), d = inv.Rotate(to - from);
  float lo, hi, side;
  int axis;
  if (!Slabs(o, d, h + Vec3{radius, radius, radius}, lo, hi, axis, side)) return false;
  lo = std::max(lo, 0.0f);
  hi = std::min(hi, 1.0f);
  if (lo > hi) return false;
  // Zero or less means touching. With half extents and radius 1, a point at (1.9, 1.9, 0) is
  // inside the grown box, yet it lies about 1.27 from the real one, so the gap is positive.
  auto gap = [&](float s) { return BoxDistance(o + d * s, h) - radius; };
  float inside;
  if (gap(lo) <= 0) {
    inside = lo;
  } else if (gap(hi) <= 0) {
    inside = hi;
  } else {
    float a = lo, b = hi;  // golden-section search for the closest point
    constexpr float kGolden = 0.618034f;
    for (int i = 0; i < 40 && b - a > 1e-6f; ++i) {
      const float m1 = b - (b - a) * kGolden, m2 = a + (b - a) * kGolden;
      if (gap(m1) < gap(m2)) b = m2; else a = m1;
    }
    inside = (a + b) * 0.5f;
    if (gap(inside) > 0) return false;
  }
  auto edge = [&](float outside, float in) {
    // Each round keeps one end touching and the other clear while halving the stretch between
    // them. Returning the touching end means the reported fraction is itself in contact.
    for (int i = 0; i < 40 && std::fabs(in - outside) > 1e-6f; ++i) {
      const float mid = (outside + in) * 0.5f;
      (gap(mid) <= 0 ? in : outside) = mid;
    }
    return in;
  };
  enter = gap(lo) <= 0 ? lo : edge(lo, inside);
  leave = gap(hi) <= 0 ? hi : edge(hi, inside);
  return true;
}

}  // namespace engine::shape_tests
