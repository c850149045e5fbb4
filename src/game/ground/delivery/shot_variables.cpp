/*
 * Keeps the stroke table as a constant array and answers lookups by stroke name. Lengths and
 * frames go through a string-keyed map that is filled from the array on first use, and an unknown
 * name throws. HasStroke and StrokeNames read the array directly, so they work before the map is
 * filled. Adding a stroke takes one new row.
 */
#include "game/ground/delivery/shot_variables.h"

#include <stdexcept>

namespace crease {
namespace {

// Both values are floats because the map they are copied into holds floats.
struct Row {
  const char* name;
  float length;
  float frame;
};

// Distance from the release point at which the bat should meet the ball, and the clip frame
// at which it does.
constexpr Row kRows[] = {
    {"squareDrive", 17.5f, 6},
    {"backFootDefenseHighBall", 17.6f, 17},
    {"pullShot", 17.6f, 17},
    {"frontFootOffSideDefense", 15.8f, 11},
    {"sweep", 16.2f, 14},
    {"extraCoverDrive", 15.3f, 14},
    {"bt6LateCut", 17.5f, 19},
    {"lateCutLowHeight", 17.75f, 16},
    {"bt6SquareCut", 17.4f, 10},
    {"backFootOffDrive", 17.5f, 14},
    {"bt6StraightDrive", 16.2f, 11},
    {"backFootOnDrive", 17.5f, 14},
    {"bt6ReverseSweep", 15.5f, 14},
    {"paddleSweep", 15.8f, 12},
    {"bt6CoverDrive", 17.0f, 15},
    {"lowPullShot", 17.2f, 17},
    {"bt6Defense", 15.8f, 12},
    {"straightDrivePowerShot", 16.5f, 13},
    {"bt6HookShot", 16.4f, 10},
    {"powerfulSweepShot", 16.5f, 22},
    {"bt6LegGlance", 16.3f, 14},
    {"frontFootOffDrive", 15.5f, 15},
    {"bt6OffDrive", 17.4f, 16},
    {"PitchlineLite_Switchflick_Shot", 15.75f, 17},
    {"bt6OnDrive", 16.0f, 17},
    {"PitchlineLite_BackFootPunch", 17.4f, 14},
    {"loftOffSide", 16.6f, 15},
    {"PitchlineLite_LassoShot", 17.15f, 30},
    {"loftLegSide", 16.2f, 16},
    {"PitchlineLite_HelicopterShot", 17.0f, 19},
    {"loftStraight", 16.5f, 16},
    {"PitchlineLite_LegGlanceNew", 17.0f, 15},
    {"insideOutCoverDrive", 16.7f, 11},
    {"PitchlineLite_LoftedSquareDrive", 17.2f, 14},
    {"lateSquareDrive", 17.3f, 8},
    {"PitchlineLite_YorkerLegGlanceNew", 17.2f, 14},
    {"legGlanceYorkerLength", 17.5f, 10},
    {"PitchlineLite_Paddlescoop", 16.25f, 21},
    {"backFootStraightDrive", 17.6f, 18},
    {"PitchlineLite_LoftedReverseSweep", 16.0f, 34},
    {"runDownOnDrive", 15.75f, 15},
    {"lowHookShot", 16.85f, 18},
    {"loftStraightShortBall", 16.75f, 10},
    {"reverseSweepSlowBall", 16.2f, 14},
};

// Joins stroke and suffix into one key: "sweep" with "OptimalShotFrame" looks up
// "sweepOptimalShotFrame" and returns 14.
float Lookup(std::string_view stroke, const char* suffix) {
  if (ShotVariables::optimalShotTable.empty()) ShotVariables::InitShotVariables();
  auto it = ShotVariables::optimalShotTable.find(std::string(stroke) + suffix);
  // The match is exact, so a clip name such as "lateSquareDrive_new" or the leave stroke
  // "bt6Leave" has no entry and throws. HasStroke tells beforehand.
  if (it == ShotVariables::optimalShotTable.end())
    throw std::out_of_range("no stroke named \"" + std::string(stroke) + "\" in the stroke table");
  return it->second;
}

}  // namespace

void ShotVariables::InitShotVariables() {
  // Clearing first also drops entries that did not come from the rows.
  optimalShotTable.clear();
  for (const Row& r : kRows) {
    optimalShotTable[std::string(r.name) + "OptimalShotLength"] = r.length;
    optimalShotTable[std::string(r.name) + "OptimalShotFrame"] = r.frame;
  }
}

const std::vector<std::string>& ShotVariables::StrokeNames() {
  // Built once, on the first call; the returned reference stays valid for the rest of the program.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Row& r : kRows) out.emplace_back(r.name);
    return out;
  }();
  return names;
}

bool ShotVariables::HasStroke(std::string_view stroke) {
  for (const Row& r : kRows)
    if (stroke == r.name) return true;
  return false;
}

float ShotVariables::OptimalShotLength(std::string_view stroke) {
  return Lookup(stroke, "OptimalShotLength");
}
float ShotVariables::OptimalShotFrame(std::string_view stroke) {
  return Lookup(stroke, "OptimalShotFrame");
}

// The result names a clip and is no key for the table, so look up length and frame with the
// stroke's own name. Names outside the four come back unchanged, whether or not they have a row.
std::string StrokeClipName(std::string_view stroke) {
  if (stroke == "lateSquareDrive" || stroke == "backFootStraightDrive" ||
      stroke == "backFootOnDrive" || stroke == "legGlanceYorkerLength")
    return std::string(stroke) + "_new";
  return std::string(stroke);
}

}  // namespace crease
