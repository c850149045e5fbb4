/*
 * Fixed tables and thresholds that turn positions, angles and draws into camera poses and
 * decisions. Nothing is kept between calls, and the only randomness comes from the generator
 * passed in.
 */
#include "game/ground/fielding/umpire_rules.h"

#include <array>
#include <cmath>

#include "game/ground/fielding/field_geometry.h"

namespace crease {

const CameraPose& UmpireView(int view) {
  static const std::array<CameraPose, 7> kViews = {{
      {{-4.5f, 3, -10}, {15, 144, 0}, 20},
      {{4.5f, 3, -10}, {15, 215, 0}, 20},
      {{0.8f, 1, -11}, {358, 188, 0}, 18},
      {{-0.8f, 1, -11}, {358, 170, 0}, 18},
      {{-5, 2, -13}, {6, 120, 0}, 20},
      {{5, 2, -13}, {6, 237, 0}, 20},
      {{0, 1.3f, -12}, {0, 180, 0}, 25},
  }};
  // An index outside 0 to 6 falls back to view 6, so -1 or 7 cannot read past the table.
  return kViews[view < 0 || view > 6 ? 6 : view];
}

int ChooseUmpireView(int r, float batsmanZ, float runnerZ) {
  // The test is strict: a batsman at exactly z = -10 still leaves views 0 and 1 in use.
  if (r <= 1 && (batsmanZ < -10 || runnerZ < -10)) return 6;
  return r;
}

bool HiddenBySquareLegUmpire(const engine::Vec3& fielder, const engine::Vec3& umpire) {
  return HorizontalDistance(fielder, umpire) < 4;
}

bool LeftSideCameraFollows(float a) { return a >= 90 && a <= 270; }

float SideCameraFieldOfView(float d, float current) {
  // At 40 m the result is 55 - 20 = 35.
  return d > 25 && d < 90 ? 55 - d / 2 : current;
}

RunOutCall IsTightRunoutCall(float z) {
  float a = std::fabs(z);
  // A z of -8.7 sets both flags, 9.5 only the first.
  return {a > 4 && a < 10.8f, a > 8.4f && a < 9};
}

bool RefersRunOut(bool tight, bool overStepBall, bool completed, int playModeSelected) {
  return tight && !overStepBall && completed && playModeSelected != 6;
}

float DrawReplayBoundaryTurnRate(engine::Random& random) {
  // Whole tens plus 5 cannot cancel out: -1 gives -5 and 0 gives 5.
  return 10.0f * random.RangeInclusive(-2, 2) + 5;
}

CameraPose MainCameraDefaultPose() { return {{-30, 6.8f, 0}, {10, 90, 0}, 45}; }

}  // namespace crease
