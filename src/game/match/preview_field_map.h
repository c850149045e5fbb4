#pragma once
// The field map of the pre-ball preview: ground positions of the batsmen, the fielders and
// the ball, by the names the map's icons go by. A name that is absent hides its icon; the
// map puts each icon at its origin plus the position's (x, z), one map unit per metre.
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/math/vec3.h"

namespace crease {

struct PreviewFieldMap {
  static constexpr size_t kKeys = 14;
  // "Striker", "NonStriker", "field_01" to "field_11", "Ball".
  static const std::array<const char*, kKeys>& Keys() {
    static const std::array<const char*, kKeys> keys = {
        "Striker",  "NonStriker", "field_01", "field_02", "field_03", "field_04", "field_05",
        "field_06", "field_07",   "field_08", "field_09", "field_10", "field_11", "Ball"};
    return keys;
  }
  static constexpr size_t kStriker = 0, kNonStriker = 1, kField01 = 2, kField10 = 11, kField11 = 12, kBall = 13;

  std::array<engine::Vec3, kKeys> position{};
  std::array<bool, kKeys> present{};

  void Set(size_t key, const engine::Vec3& at) {
    position[key] = at;
    present[key] = true;
  }
  // Null when the key is absent.
  const engine::Vec3* Find(std::string_view key) const {
    for (size_t i = 0; i < kKeys; ++i)
      if (present[i] && key == Keys()[i]) return &position[i];
    return nullptr;
  }
};

}  // namespace crease
