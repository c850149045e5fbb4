// The computer's spot from either side of the stumps: the ball's line from the hand through
// the moved spot crosses the striker's crease where the rectangle's line from the left of
// the stumps does.
#include <gtest/gtest.h>

#include "game/ground/delivery/delivery_faults.h"
#include "game/ground/delivery/side_aim.h"

namespace crease {
namespace {

constexpr float kReleaseZ = -9.3f, kCreaseZ = 8.73f;

float CrossesCreaseAt(float releaseX, float spotX, float spotZ) {
  return releaseX + (spotX - releaseX) * (kCreaseZ - kReleaseZ) / (spotZ - kReleaseZ);
}

TEST(SideAim, FromEitherSideTheBallCrossesTheCreaseWhereTheRectangleAims) {
  struct Case {
    bool rightArm;
    const char* type;
    float spotX, spotZ;
  } cases[] = {{true, "fast", -0.7f, 1.5f}, {true, "fast", 0.15f, 7.0f}, {true, "spin", -0.3f, 4.0f},
               {false, "medium", -0.55f, 2.0f}, {false, "spin", 0.25f, 6.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.spotX << "," << c.spotZ);
    const float left = PlacementForSide("left", c.rightArm, c.type).releaseX;
    const float right = PlacementForSide("right", c.rightArm, c.type).releaseX;
    // From the left of the stumps the spot stays where it was drawn.
    EXPECT_FLOAT_EQ(AimFromRelease(c.spotX, c.spotZ, left, left, kReleaseZ, kCreaseZ), c.spotX);
    const float moved = AimFromRelease(c.spotX, c.spotZ, right, left, kReleaseZ, kCreaseZ);
    EXPECT_NEAR(CrossesCreaseAt(right, moved, c.spotZ), CrossesCreaseAt(left, c.spotX, c.spotZ), 1e-4f);
    // From the right of the stumps the spot moves towards the bowler's side.
    EXPECT_GT(moved, c.spotX);
  }
  // A spot at or behind the hand has no line to keep.
  EXPECT_EQ(AimFromRelease(0.3f, kReleaseZ, 0.9f, -0.7f, kReleaseZ, kCreaseZ), 0.3f);
}

}  // namespace
}  // namespace crease
