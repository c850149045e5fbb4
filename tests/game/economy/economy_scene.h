#pragma once
// A main-menu scene of the economy over the real preference stores of a temporary data
// folder, on a calendar clock the test moves. Restart() ends the process's state the way a
// kill would (everything in memory is dropped) and starts again from the stored progress.
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/local_services.h"
#include "engine/store/preference_stores.h"
#include "engine/time/frame_loop.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/ui_root.h"
#include "game/core/controller.h"
#include "game/economy/day_rewards.h"
#include "game/economy/power_ups.h"
#include "game/economy/prize_table.h"
#include "game/economy/quick_play_free_entry.h"
#include "game/economy/spin_wheel.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"
#include "support/process.h"

namespace economytest {

// 2030-01-01 00:00 UTC.
inline constexpr int64_t kStartMillis = 1893456000000;

struct Scene {
  engine::PreferenceStores stores;
  engine::LocalServices local;
  engine::FrameLoop loop;
  crease::EconomyServices services;
  engine::ui::UiRoot ui;
  crease::SpinWheel_Probability prizes;
  std::unique_ptr<crease::QuickPlayFreeEntry> timers;
  std::unique_ptr<crease::PowerUps> powerUps;
  std::unique_ptr<crease::DailyRewards> daily;
  std::unique_ptr<crease::SevenDaysRewards> sevenDays;
  std::unique_ptr<crease::SpinWheel> wheel;
  std::unique_ptr<crease::DailySpin> dailySpin;
  std::unique_ptr<crease::FreeRewards> freeRewards;
  int syncs = 0, uploads = 0;

  Scene(const std::string& dir, engine::WallClock& clock, engine::Random& random)
      : stores(engine::OpenPreferenceStores(dir)), services{clock, random, nullptr, nullptr, {}, "MainMenu", {}} {
    crease::ProgressStores::Install(stores.secure.get(), stores.plain.get());
    crease::LoadPlayerPrefs::LoadProgress();
    services.ads = &local.ads;
    services.server.SyncPoints = [this] { ++syncs; };
    services.server.UploadUpgrades = [this] { ++uploads; };
    timers = std::make_unique<crease::QuickPlayFreeEntry>(services);
    powerUps = std::make_unique<crease::PowerUps>(ui, services, *timers);
    daily = std::make_unique<crease::DailyRewards>(ui, services, *timers);
    sevenDays = std::make_unique<crease::SevenDaysRewards>(ui, services, *timers);
    wheel = std::make_unique<crease::SpinWheel>(ui, services, *timers, prizes, nullptr);
    dailySpin = std::make_unique<crease::DailySpin>(ui, services, *timers, *wheel);
    freeRewards = std::make_unique<crease::FreeRewards>(ui, services);
    timers->Attach(powerUps.get(), daily.get(), sevenDays.get());
  }
  ~Scene() {
    freeRewards.reset();
    dailySpin.reset();
    wheel.reset();
    sevenDays.reset();
    daily.reset();
    powerUps.reset();
    timers.reset();
    crease::ProgressStores::Install(nullptr, nullptr);
  }
  // One frame of the main loop: the service results, then the timers.
  void Frame() {
    local.queue.Pump();
    timers->Tick();
  }
  engine::KeyValueStore& secure() { return *stores.secure; }
};

class EconomySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    crease::CONTROLLER::ResetToDefaults();
    scene = std::make_unique<Scene>(dir.path(), clock, random);
  }
  void TearDown() override {
    scene.reset();
    crease::CONTROLLER::ResetToDefaults();
  }
  // The process ends and starts again with the same data folder.
  void Restart() {
    scene.reset();
    crease::CONTROLLER::ResetToDefaults();
    scene = std::make_unique<Scene>(dir.path(), clock, random);
  }
  void Hours(double h) { clock.AdvanceSeconds(h * 3600); }
  void GiveCoins(int coins) { crease::SavePlayerPrefs::SaveUserCoins(coins, 0, coins); }

  testsupport::TempDir dir;
  engine::ManualWallClock clock{kStartMillis};
  engine::Random random{2024};
  std::unique_ptr<Scene> scene;
};

}  // namespace economytest
