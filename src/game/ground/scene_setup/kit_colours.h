#pragma once
// The sides' kits on the ground: for every team index a shirt colour, a trim colour and a
// skin tone, from one of two built-in sets (the World Cup and the two challenge ladders, or
// every other mode). The figures' materials take them when an innings starts.
#include <string>
#include <vector>

#include "engine/scene/material.h"
#include "engine/scene/scene_object.h"

namespace crease {

struct KitTables {
  // Indexed by the team index (the side's place in CONTROLLER::TeamList).
  std::vector<engine::Rgba> teamUniformColor;  // shirt
  std::vector<engine::Rgba> teamStripColor;    // trim
  std::vector<engine::Rgba> teamSkinColor;     // a grey level
  size_t rows() const { return teamUniformColor.size(); }
};

// The World Cup and the challenge ladders (modes 3, 4 and 5) dress the sides in national
// colours; every other mode uses the second set.
bool UsesWorldCupKits(int playModeSelected);
// The set the mode uses, filled when the ground scene starts.
KitTables KitTablesForMode(int playModeSelected);

// The material properties a kit sets on a figure.
inline constexpr const char* kShirtProperty = "_Color";
inline constexpr const char* kTrimProperty = "_PatternColor";
inline constexpr const char* kSkinProperty = "_SkinColor";

// Dresses a figure in team `team`'s kit. A team without a row is logged and leaves the
// figure as it was (false).
bool ApplyKit(engine::SceneObject& figure, const KitTables& kits, int team);

// The national side names the ground scene uses (banners, flags), in its own order.
const std::vector<std::string>& TeamNames();

}  // namespace crease
