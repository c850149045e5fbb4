#pragma once
// Rotations as unit quaternions, and the Euler-angle convention of scene files: angles in
// degrees about x (pitch), y (heading) and z (roll), applied roll first, then pitch, then
// heading. A positive heading turns +z toward +x; a positive pitch turns +z toward -y.
#include <cmath>

#include "engine/math/vec3.h"

namespace engine {

struct Quat {
  float w = 1, x = 0, y = 0, z = 0;

  static Quat AxisAngle(const Vec3& axis, float degrees);
  static Quat FromEuler(const Vec3& degrees);

  Quat operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
  }
  Quat Conjugate() const { return {w, -x, -y, -z}; }
  Vec3 Rotate(const Vec3& v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
  // The Euler angles of this rotation, each in [0, 360).
  Vec3 ToEuler() const;
};

inline Quat Quat::AxisAngle(const Vec3& axis, float degrees) {
  const float half = degrees * 0.5f * static_cast<float>(M_PI / 180.0);
  const Vec3 a = axis.Normalized() * std::sin(half);
  return {std::cos(half), a.x, a.y, a.z};
}

inline Quat Quat::FromEuler(const Vec3& d) {
  return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

inline Vec3 Quat::ToEuler() const {
  // Rows of the rotation matrix that the decomposition needs.
  const float m02 = 2 * (x * z + w * y), m12 = 2 * (y * z - w * x), m22 = 1 - 2 * (x * x + y * y);
  const float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
  const float m00 = 1 - 2 * (y * y + z * z), m20 = 2 * (x * z - w * y);
  constexpr float kDeg = static_cast<float>(180.0 / M_PI);
  auto wrap = [](float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
  };
  const float sx = std::fmax(-1.0f, std::fmin(1.0f, -m12));
  Vec3 e;
  e.x = std::asin(sx) * kDeg;
  if (std::fabs(sx) < 0.99999f) {
    e.y = std::atan2(m02, m22) * kDeg;
    e.z = std::atan2(m10, m11) * kDeg;
  } else {  // Looking straight up or down: the roll folds into the heading.
    e.y = std::atan2(-m20, m00) * kDeg;
    e.z = 0;
  }
  return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

// A 3x3 matrix, rows first; used for the scaled, rotated frames of nested objects.
struct Mat3 {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  static Mat3 RotationScale(const Quat& q, const Vec3& s) {
    Mat3 r;
    const Vec3 cols[3] = {q.Rotate({s.x, 0, 0}), q.Rotate({0, s.y, 0}), q.Rotate({0, 0, s.z})};
    for (int c = 0; c < 3; ++c) {
      r.m[0][c] = cols[c].x;
      r.m[1][c] = cols[c].y;
      r.m[2][c] = cols[c].z;
    }
    return r;
  }
  Vec3 operator*(const Vec3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Mat3 operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
  }
  // The inverse, or the identity for a singular matrix (an object scaled to zero).
  Mat3 Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2],
                g = m[2][0], h = m[2][1], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    if (std::fabs(det) < 1e-20f) return {};
    const float k = 1.0f / det;
    Mat3 r;
    r.m[0][0] = (e * i - f * h) * k;
    r.m[0][1] = (c * h - b * i) * k;
    r.m[0][2] = (b * f - c * e) * k;
    r.m[1][0] = (f * g - d * i) * k;
    r.m[1][1] = (a * i - c * g) * k;
    r.m[1][2] = (c * d - a * f) * k;
    r.m[2][0] = (d * h - e * g) * k;
    r.m[2][1] = (b * g - a * h) * k;
    r.m[2][2] = (a * e - b * d) * k;
    return r;
  }
};

}  // namespace engine
