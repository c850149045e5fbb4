/*
 * Puts the caller's stores in place as the global ones, then builds the menu screens on one UI
 * root, so a test can drive them by path and read the outcome from CONTROLLER, the stores and the
 * list of opened links. The links only append text, which shows where the menu went without
 * running the rest of the game. CONTROLLER is global and outlives a world, so MenuTest puts its
 * defaults back on both sides of a test.
 */
#pragma once
// The main-menu scene over the shipped team data: every menu screen built on one UI, the
// links into the rest of the game recording what they were asked to open, and the progress
// stores of the test. A second MenuWorld over the same stores is the game started again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/core/player_editor.h"
#include "game/core/squad_page.h"
#include "game/menus/entry_fees_and_rewards.h"
#include "game/menus/game_mode.h"
#include "game/menus/team_selection.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/saved_match.h"

namespace crease::testing {

class MenuWorld {
 public:
  // The stores are borrowed and must outlive this world. Without an intent service the main menu
  // is built with a null pointer.
  MenuWorld(engine::KeyValueStore& secure, engine::KeyValueStore& plain,
            engine::IntentService* intents = nullptr) {
    ProgressStores::Install(&secure, &plain);
    AutoSave::SetStore(&secure);
    // The outer call returns a closure with its own copy of the text and this world's address. A
    // MenuWorld must therefore stay where it was built, or its links would write to the old
    // object.
    auto record = [this](const std::string& what) {
      return [this, what] { opened.push_back(what); };
    };
    links.openFixtures = record("fixtures");
    links.openLeague = record("league");
    links.resetLeagueTransition = record("reset league");
    links.openLeaguePlayOff = record("league play-off");
    links.openWorldCupLeague = record("world cup groups");
    links.resetWorldCupFixturePanel = record("reset world cup");
    links.openWorldCupPlayOff = record("world cup play-off");
    links.newKnockoutDraw = record("knockout draw");
    links.loadLeagueState = record("load league");
    links.loadWorldCupState = record("load world cup");
    links.loadSuperOverLadder = record("load super over");
    links.loadChaseLadder = record("load chase");
    links.openSuperOverLevels = record("super over levels");
    links.openChaseMainMenu = record("chase levels");
    links.openChaseSubLevels = [this](int level) {
      opened.push_back("chase sub-levels " + std::to_string(level));
    };
    links.openToss = record("toss");
    links.loadScene = [this](const std::string& scene) { opened.push_back("scene " + scene); };
    links.syncPoints = record("sync");
    MenuScene scene{ui, resources, links, scheduler, clock};
    menu = &ui.AddScreen<GameModeTWO>(scene, intents);
    lengths = &ui.AddScreen<EntryFeesAndRewards>(scene);
    teams = &ui.AddScreen<TeamSelectionTWO>(scene);
    squads = &ui.AddScreen<SquadPageTWO>(scene);
    editor = &ui.AddScreen<EditPlayersTWO>(scene);
  }
  // Takes the borrowed stores out of the globals again. With two worlds alive, ending one would
  // unhook the other as well, so end the first before building the second.
  ~MenuWorld() {
    ProgressStores::Install(nullptr, nullptr);
    AutoSave::SetStore(nullptr);
  }

  // Runs both clocks for `seconds`.
  void Run(double seconds) {
    // Takes 60 steps a second, rounded to the nearest step: 0.33 s is 19.8, plus 0.5 is 20.3, cut
    // to 20. The clock moves first so the scheduler sees the new time.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      clock.Advance();
      scheduler.Update();
    }
  }
  bool Shown(const std::string& path) const {
    auto* e = ui.Find(path);
    return e && e->IsShown();
  }
  std::string Text(const std::string& path) const {
    if (auto* label = ui.root().FindAs<engine::ui::Label>(path)) return label->text();
    return ui.Get<engine::ui::Button>(path).text();
  }
  bool Opened(const std::string& what) const {
    for (const auto& o : opened)
      if (o == what) return true;
    return false;
  }
  void Click(const std::string& path) { ui.ClickOrThrow(path); }

  engine::FolderResources resources{engine::paths::AssetsDir()};
  MenuLinks links;
  std::vector<std::string> opened;
  engine::GameClock clock;
  engine::Scheduler scheduler{clock};
  // Declared after the resources, links, clock and scheduler handed to its screens, so it is
  // destroyed before them.
  engine::ui::UiRoot ui;
  GameModeTWO* menu = nullptr;
  EntryFeesAndRewards* lengths = nullptr;
  TeamSelectionTWO* teams = nullptr;
  SquadPageTWO* squads = nullptr;
  EditPlayersTWO* editor = nullptr;
};

// A fresh profile: default game state, empty memory stores, the main menu shown.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CONTROLLER::ResetToDefaults();
    AutoSave::ResetSavedOverState();
    world = std::make_unique<MenuWorld>(secure, plain);
    world->menu->Show();
  }
  // The world ends while both stores still exist; the globals follow, so the next test does not
  // inherit them.
  void TearDown() override {
    world.reset();
    CONTROLLER::ResetToDefaults();
  }
  MenuWorld& w() { return *world; }

  engine::MemoryStore secure;
  engine::MemoryStore plain;
  std::unique_ptr<MenuWorld> world;
};

}  // namespace crease::testing
