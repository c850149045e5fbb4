// The kit tables: the two sets keep their known rows, every team index a mode's team data
// can produce has a kit in that mode's set, and a figure takes a kit only for a known team.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/ground/scene_setup/kit_colours.h"
#include "game/sim/sim_match.h"

namespace crease {
namespace {

using engine::Rgba;

// Checks the kit colours from table to figure. A mode selects a KitTables, whose uniform, strip
// and skin columns share one team index, and ApplyKit copies one row of them into a figure's
// material. The tests that need real teams run LoadSimTeams first and compare the tables with
// CONTROLLER::TeamList. That list is static and outlives a test, so they reset CONTROLLER before
// loading and again at the end.
TEST(KitColours, TheTwoSetsKeepTheirKnownRows) {
  const KitTables worldCup = KitTablesForMode(3), other = KitTablesForMode(0);
  EXPECT_EQ(worldCup.teamUniformColor.at(0), (Rgba{6, 33, 94, 255}));
  for (const KitTables* set : {&worldCup, &other}) {
    EXPECT_EQ(set->teamUniformColor.at(1), (Rgba{113, 99, 8, 255}));
    EXPECT_EQ(set->teamStripColor.at(1), (Rgba{37, 46, 0, 255}));
  }
  // Modes 3, 4 and 5 dress the sides from the first set, every other mode from the second.
  for (int mode = 0; mode <= 6; ++mode) {
    SCOPED_TRACE(mode);
    const bool first = mode >= 3 && mode <= 5;
    EXPECT_EQ(UsesWorldCupKits(mode), first);
    // Row 0 is the one to compare here: row 1 is the same in both sets and could not tell them
    // apart.
    EXPECT_EQ(KitTablesForMode(mode).teamUniformColor.at(0), (first ? worldCup : other).teamUniformColor.at(0));
  }
  // Without this difference the loop above would pass even if each mode got the same set.
  EXPECT_NE(worldCup.teamUniformColor.at(0), other.teamUniformColor.at(0));
}

TEST(KitColours, EveryTeamOfEveryModeHasAKitInItsSet) {
  struct ModeData {
    int mode, edition;
  } modes[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}};
  for (const ModeData& m : modes) {
    SCOPED_TRACE(testing::Message() << "mode " << m.mode << " edition " << m.edition);
    // Drops the teams the previous pass left in the static list, so the sizes below belong to this
    // mode and edition.
    CONTROLLER::ResetToDefaults();
    engine::MemoryStore store;
    SimOptions o;
    o.mode = m.mode;
    o.edition = m.edition;
    LoadSimTeams(o, store);
    ASSERT_GE(CONTROLLER::TeamList.size(), 5u);
    const KitTables kits = KitTablesForMode(m.mode);
    // These are assertions because the loop below indexes all three columns without a bounds
    // check. A set may have more rows than the mode has teams, but not fewer.
    ASSERT_GE(kits.rows(), CONTROLLER::TeamList.size());
    ASSERT_EQ(kits.teamStripColor.size(), kits.rows());
    ASSERT_EQ(kits.teamSkinColor.size(), kits.rows());
    for (size_t team = 0; team < CONTROLLER::TeamList.size(); ++team) {
      const Rgba skin = kits.teamSkinColor[team];
      EXPECT_TRUE(skin.r == skin.g && skin.g == skin.b) << "team " << team << ": a skin tone is a grey level";
      EXPECT_EQ(kits.teamUniformColor[team].a, 255);
      EXPECT_EQ(kits.teamStripColor[team].a, 255);
      EXPECT_NE(kits.teamUniformColor[team], kits.teamStripColor[team]) << "team " << team;
    }
  }
  CONTROLLER::ResetToDefaults();
}

TEST(KitColours, AFigureTakesTheKitOfAKnownTeamOnly) {
  engine::Scene scene;
  engine::SceneObject& figure = scene.Create("Batsman");
  const KitTables kits = KitTablesForMode(3);
  ASSERT_TRUE(ApplyKit(figure, kits, 1));
  EXPECT_EQ(figure.material().GetColor("_Color"), (Rgba{113, 99, 8, 255}));
  EXPECT_EQ(figure.material().GetColor("_PatternColor"), (Rgba{37, 46, 0, 255}));
  EXPECT_EQ(figure.material().GetColor(kSkinProperty), kits.teamSkinColor[1]);
  // The two nearest indices outside the table: rows run from 0 to rows() - 1, so rows() itself is
  // already refused.
  for (int team : {-1, static_cast<int>(kits.rows())}) {
    engine::log::Capture log;
    EXPECT_FALSE(ApplyKit(figure, kits, team));
    EXPECT_TRUE(log.Contains("no kit for team " + std::to_string(team))) << team;
    // A refused team leaves the figure in the colours team 1 gave it above.
    EXPECT_EQ(figure.material().GetColor("_Color"), (Rgba{113, 99, 8, 255}));
  }
}

TEST(KitColours, TheSceneNamesFourteenNationalSidesOfTheWorldCup) {
  CONTROLLER::ResetToDefaults();
  engine::MemoryStore store;
  SimOptions o;
  o.mode = 3;
  LoadSimTeams(o, store);
  auto lower = [](std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for a negative char value.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const auto& names = TeamNames();
  ASSERT_EQ(names.size(), 14u);
  EXPECT_EQ(names[0], "Australia");
  EXPECT_EQ(names[1], "Bangladesh");
  for (const std::string& name : names) {
    // Only presence is checked, ignoring case; a side's position in TeamList is not compared with
    // its position in TeamNames.
    const bool playing = std::any_of(CONTROLLER::TeamList.begin(), CONTROLLER::TeamList.end(),
                                     [&](const TeamInfo& t) { return lower(t.teamName) == lower(name); });
    EXPECT_TRUE(playing) << name;
  }
  CONTROLLER::ResetToDefaults();
}

}  // namespace
}  // namespace crease
