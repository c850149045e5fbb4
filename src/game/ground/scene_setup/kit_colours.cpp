/*
 * Holds the kit colours and paints them onto figures. KitTablesForMode picks one of two constant
 * row sets and expands it into parallel colour lists, and ApplyKit later reads one team's entry
 * from each list and writes it to the figure's material. The row order is therefore the team
 * index, and moving a row changes which side wears it.
 */
#include "game/ground/scene_setup/kit_colours.h"

#include <cstdint>

#include "engine/log.h"

namespace crease {

namespace {

// Skin is a single level used for red, green and blue alike: 176 becomes {176, 176, 176, 255}.
struct KitRow {
  uint8_t shirt[3], trim[3], skin;
};

// National colours, by the World Cup sides' order in the team data.
const KitRow kWorldCupKits[] = {
    {{6, 33, 94}, {255, 128, 0}, 160},     {{113, 99, 8}, {37, 46, 0}, 200},
    {{0, 102, 51}, {186, 224, 160}, 176},  {{0, 51, 153}, {255, 204, 0}, 150},
    {{30, 60, 170}, {200, 16, 46}, 210},   {{0, 110, 60}, {255, 200, 40}, 170},
    {{20, 20, 20}, {120, 120, 120}, 196},  {{122, 0, 38}, {255, 200, 0}, 120},
    {{0, 106, 78}, {244, 42, 65}, 160},    {{0, 60, 150}, {210, 16, 52}, 176},
    {{0, 140, 70}, {200, 220, 40}, 216},   {{200, 16, 46}, {255, 210, 0}, 120},
    {{255, 102, 0}, {0, 40, 120}, 210},    {{90, 40, 120}, {0, 94, 184}, 210},
    {{0, 56, 147}, {220, 20, 60}, 170},    {{0, 53, 128}, {0, 150, 60}, 176},
};

// The other modes' kits: the quick match and the tournament use the World Cup sides, the
// league its clubs, so one set serves both orders.
const KitRow kOtherKits[] = {
    {{0, 70, 160}, {255, 150, 30}, 160},   {{113, 99, 8}, {37, 46, 0}, 200},
    {{20, 120, 60}, {240, 240, 240}, 176}, {{20, 60, 170}, {250, 210, 40}, 150},
    {{200, 30, 50}, {20, 40, 110}, 210},   {{10, 90, 50}, {255, 215, 60}, 170},
    {{40, 40, 40}, {200, 200, 200}, 196},  {{140, 10, 50}, {250, 190, 20}, 120},
    {{10, 120, 90}, {230, 40, 60}, 160},   {{20, 80, 170}, {220, 30, 60}, 176},
    {{30, 160, 80}, {20, 60, 40}, 216},    {{220, 40, 40}, {250, 220, 30}, 120},
    {{250, 120, 20}, {20, 50, 130}, 210},  {{110, 60, 150}, {20, 100, 190}, 210},
    {{30, 70, 160}, {230, 30, 70}, 170},   {{20, 70, 140}, {30, 160, 70}, 176},
};

// N is deduced from the array, so added rows are picked up without a count to maintain. Each row
// pushes one entry to each list, which keeps the three the same length and lets one index serve
// them all.
template <size_t N>
KitTables Fill(const KitRow (&rows)[N]) {
  KitTables t;
  for (const KitRow& r : rows) {
    t.teamUniformColor.push_back({r.shirt[0], r.shirt[1], r.shirt[2], 255});
    t.teamStripColor.push_back({r.trim[0], r.trim[1], r.trim[2], 255});
    t.teamSkinColor.push_back({r.skin, r.skin, r.skin, 255});
  }
  return t;
}

}  // namespace

bool UsesWorldCupKits(int playModeSelected) {
  return playModeSelected == 3 || playModeSelected == 4 || playModeSelected == 5;
}

// Returns a new set of tables by value, so changing one copy does not touch the constant rows or
// another caller's tables.
KitTables KitTablesForMode(int playModeSelected) {
  return UsesWorldCupKits(playModeSelected) ? Fill(kWorldCupKits) : Fill(kOtherKits);
}

bool ApplyKit(engine::SceneObject& figure, const KitTables& kits, int team) {
  // Valid teams run from 0 to rows() - 1. The negative test comes first because the cast would
  // turn -1 into a huge number.
  if (team < 0 || static_cast<size_t>(team) >= kits.rows()) {
    engine::log::Error("no kit for team " + std::to_string(team) + " (" + std::to_string(kits.rows()) +
                       " in the set); " + figure.Path() + " keeps its colours");
    // Returns before the material is touched, so a figure is never left with half a kit.
    return false;
  }
  // Taken by reference, so the three colours below land on the figure's own material.
  engine::Material& m = figure.material();
  m.SetColor(kShirtProperty, kits.teamUniformColor[team]);
  m.SetColor(kTrimProperty, kits.teamStripColor[team]);
  m.SetColor(kSkinProperty, kits.teamSkinColor[team]);
  return true;
}

const std::vector<std::string>& TeamNames() {
  // Built on the first call and shared by later ones. ApplyKit does not consult these names; it
  // goes by the team number alone.
  static const std::vector<std::string> names = {
      "Australia",   "Bangladesh", "England",  "India",        "Ireland",   "Namibia",     "Nepal",
      "Netherlands", "New Zealand", "Pakistan", "Scotland", "South Africa", "Sri Lanka", "West Indies",
  };
  return names;
}

}  // namespace crease
