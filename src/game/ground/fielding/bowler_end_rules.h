#pragma once
// The bowler's-end fielder's rules: where he stands before the ball, which waiting spot he
// takes for the return and how the non-striker's stumps fall when he breaks them.
#include <string>

#include "engine/math/vec3.h"

namespace crease {

// Before each ball, by the bowler's kind; only the x of the two init markers is used.
engine::Vec3 Fielder10InitPosition(const std::string& bowlerType, float fastInitX,
                                   float spinInitX);

// From the direction angle a of the collection focus seen from the non-striker's stumps:
// 45-135 "straight", 225-315 "straightDown", 135-225 "offSide", otherwise "legSide".
std::string PostBattingStumpFielderDirection(float a);
// The waiting spot marker of a direction; "straightDown" stands by the crease instead.
std::string Fielder10WaitingMarker(const std::string& direction);
// z of the "straightDown" waiting spot.
inline constexpr float kStraightDownSpotZ = -9.0f;
inline float Fielder10MoveSeconds(const std::string& bowlerType) {
  return bowlerType == "spin" ? 0.4f : 0.7f;
}
// The non-striker's stumps' clip when he breaks them.
std::string Fielder10StumpClip(const std::string& direction);

// The strokes after which he walks in and fields the ball himself.
bool IsDefensiveStroke(const std::string& shotPlayed);

}  // namespace crease
