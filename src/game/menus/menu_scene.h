#pragma once
// What every screen of the main-menu scene is built with: the scene's UI (where the screens
// find each other by type), the shipped text resources, the links into the rest of the game
// and the scene's timers. The progress keys live in ProgressStores, the saved match in AutoSave.
#include "engine/resources.h"
#include "engine/time/scheduler.h"
#include "engine/ui/ui_root.h"
#include "game/menus/menu_links.h"

namespace crease {

struct MenuScene {
  engine::ui::UiRoot& ui;
  const engine::Resources& resources;
  MenuLinks& links;
  engine::Scheduler& scheduler;
  const engine::GameClock& clock;
};

}  // namespace crease
