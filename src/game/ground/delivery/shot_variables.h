#pragma once
// The stroke table: for every stroke, where the ball should be met (its distance from the
// release point) and at which frame of the stroke's clip the bat arrives there.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace crease {

class ShotVariables {
 public:
  // Stroke name + "OptimalShotLength" / "OptimalShotFrame" -> value; filled by
  // InitShotVariables.
  static inline std::unordered_map<std::string, float> optimalShotTable;

  // Fills the table (again, if already filled).
  static void InitShotVariables();

  // Every stroke with a table row, in table order.
  static const std::vector<std::string>& StrokeNames();
  static bool HasStroke(std::string_view stroke);
  static float OptimalShotLength(std::string_view stroke);
  static float OptimalShotFrame(std::string_view stroke);
};

// The clip a stroke plays: its own name, but four strokes whose clips end in "_new".
std::string StrokeClipName(std::string_view stroke);

inline constexpr const char* kLeaveStroke = "bt6Leave";

}  // namespace crease
