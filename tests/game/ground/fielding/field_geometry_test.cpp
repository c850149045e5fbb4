#include "game/ground/fielding/field_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace crease {
namespace {

using engine::Vec3;

TEST(FieldGeometry, DirectionAngleCases) {
  const struct {
    Vec3 a, b;
    float angle;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0}, 0},      {{0, 0, 0}, {0, 0, 1}, 90},
      {{0, 0, 0}, {-1, 0, 0}, 180},   {{0, 0, 0}, {0, 0, -1}, 270},
      {{0, 0, 0}, {1, 0, 1}, 45},     {{0, 0, 0}, {1, 0, -1}, 315},
      {{5, 3, 5}, {4, -2, 6}, 135},   // heights play no part
      {{0, 0, 9}, {-20, 0, 9}, 180},  // point from the striker's end
  };
  for (const auto& c : cases) {
    float got = DirectionAngle(c.a, c.b);
    EXPECT_NEAR(got, c.angle, 1e-3) << c.b.x << "," << c.b.z;
    EXPECT_GE(got, 0.0f);
    EXPECT_LT(got, 360.0f);
    // The same as atan2 of the differences, brought into [0, 360).
    float ref = std::atan2(c.b.z - c.a.z, c.b.x - c.a.x) * RAD2DEG;
    if (ref < 0) ref += 360;
    EXPECT_NEAR(got, ref, 1e-3);
  }
}

TEST(FieldGeometry, PointAlongInvertsDirectionAngle) {
  Vec3 from{3, 1, -2};
  for (float angle : {0.0f, 33.0f, 90.0f, 179.0f, 200.0f, 359.0f}) {
    Vec3 p = PointAlong(from, 12.5f, angle);
    EXPECT_NEAR(DirectionAngle(from, p), angle, 1e-2);
    EXPECT_NEAR(HorizontalDistance(from, p), 12.5f, 1e-4);
    EXPECT_EQ(p.y, from.y);
  }
}

TEST(FieldGeometry, AngleGapTakesTheShorterWay) {
  const struct {
    float a, b, gap;
  } cases[] = {{10, 350, 20}, {350, 10, 20}, {0, 180, 180}, {90, 300, 150}, {45, 45, 0}, {-30, 30, 60}};
  for (const auto& c : cases) EXPECT_NEAR(AngleGap(c.a, c.b), c.gap, 1e-4) << c.a << " " << c.b;
}

TEST(FieldGeometry, MirrorForLeftHanderNegatesXOnly) {
  Vec3 p = MirrorForLeftHander({-12.5f, 0.2f, 21});
  EXPECT_EQ(p, Vec3(12.5f, 0.2f, 21));
  // The slip sector of a right-hander (about 100 degrees) becomes about 80 for a left-hander.
  Vec3 stumps{0, 0, 9.95f}, slip{-2, 0, 21};
  EXPECT_NEAR(DirectionAngle(stumps, MirrorForLeftHander(slip)), 180 - DirectionAngle(stumps, slip), 1e-3);
}

TEST(FieldGeometry, HeadingFacesTheDirection) {
  // Heading 0 faces +z (angle 90); 180 faces the bowler's end (angle 270).
  EXPECT_NEAR(HeadingForDirection(90), 0, 1e-4);
  EXPECT_NEAR(HeadingForDirection(270), 180, 1e-4);
  EXPECT_NEAR(HeadingForDirection(0), 90, 1e-4);
}

}  // namespace
}  // namespace crease
