/*
 * Turns the bowler's kind and the direction of the collection focus into positions, marker names
 * and clip names, holding no state. The direction string from the angle test is the key for the
 * marker and clip lookups, where an unlisted string falls through to the last return.
 */
#include "game/ground/fielding/bowler_end_rules.h"

namespace crease {

engine::Vec3 Fielder10InitPosition(const std::string& type, float fastX, float spinX) {
  if (type == "fast") return {fastX, 0, -4.01f};
  if (type == "spin") return {spinX, 0, -6.9f};
  return {spinX, 0, -5.74f};
}

// Bounds shared with "straight" or "straightDown" belong to them: 135 is "straight", while 350 and
// 20 are "legSide".
std::string PostBattingStumpFielderDirection(float a) {
  if (a >= 45 && a <= 135) return "straight";
  if (a >= 225 && a <= 315) return "straightDown";
  if (a > 135 && a < 225) return "offSide";
  return "legSide";
}

std::string Fielder10WaitingMarker(const std::string& direction) {
  if (direction == "straight") return "FielderStraightBallStumpingPos";
  if (direction == "offSide") return "FielderOffSideBallStumpingPos";
  if (direction == "legSide") return "FielderLegSideBallStumpingPos";
  return "Stump2Crease";
}

std::string Fielder10StumpClip(const std::string& direction) {
  if (direction == "straightDown") return "offSideStumping";
  if (direction == "offSide") return "fielderRunoutAway";
  if (direction == "legSide") return "fielderRunoutIn";
  return "legSideStumping";
}

bool IsDefensiveStroke(const std::string& s) {
  return s == "bt6Defense" || s == "backFootDefenseHighBall" || s == "frontFootOffSideDefense";
}

}  // namespace crease
