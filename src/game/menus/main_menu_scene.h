#pragma once
// The main-menu scene put together: every screen of the menus, the tournament and challenge
// pages and the toss page built on one UI, with the menus' links wired to them. The host
// (the desktop window, a tool, a test) is told through onLoadScene when the ground is to be
// loaded; it drives the scene's clocks with Step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/random.h"
#include "engine/resources.h"
#include "engine/services/ads.h"
#include "engine/time/game_clock.h"
#include "engine/time/scheduler.h"
#include "engine/ui/ui_root.h"
#include "game/core/player_editor.h"
#include "game/core/squad_page.h"
#include "game/menus/entry_fees_and_rewards.h"
#include "game/menus/game_mode.h"
#include "game/menus/menu_links.h"
#include "game/menus/team_selection.h"
#include "game/modes/challenge_screens.h"
#include "game/modes/mode_context.h"
#include "game/modes/tournament_screens.h"
#include "game/presentation/toss_page.h"

namespace crease {

class MainMenuScene {
 public:
  // The progress stores must be installed (ProgressStores, AutoSave) before the scene is
  // made. `seed` keys the toss and the simulated results; `ads` may be null.
  MainMenuScene(const engine::Resources& resources, uint64_t seed, engine::AdService* ads = nullptr);
  ~MainMenuScene();

  // The scene starts: the refund of interrupted entries, then the screen a finished match
  // chose (DirectLink).
  void Start();
  // One frame of 1/60 s on both clocks.
  void Step();
  // Runs frames until nothing waits on the clocks, at most `seconds` of them.
  void Settle(double seconds = 10);

  engine::ui::UiRoot& ui() { return ui_; }
  MenuLinks& links() { return links_; }
  ModeContext& context() { return context_; }

  // The ground scene is to be loaded ("Ground").
  std::function<void(const std::string& scene)> onLoadScene;

 private:
  void Wire();
  void PlayFromTournament();

  const engine::Resources& resources_;
  engine::GameClock clock_;
  engine::Scheduler scheduler_{clock_};
  engine::Random tossRandom_;
  ModeContext context_;
  MenuLinks links_;
  engine::ui::UiRoot ui_;
};

}  // namespace crease
