#pragma once
// What the economy's screens and timers are handed by the scene that creates them: the
// calendar clock, the one random source, the rewarded videos, the clock-offset service, the
// connectivity check and the game-server calls (the online client fills those in later).
#include <functional>
#include <string>

#include "engine/random.h"
#include "engine/services/ads.h"
#include "engine/services/clock_offset.h"
#include "engine/time/wall_clock.h"

namespace crease {

// The game-server requests the economy starts. Each may be empty (offline tools, tests).
struct EconomyServer {
  std::function<void()> SyncPoints;        // the points sync after a balance changed
  std::function<void()> UploadUpgrades;    // the upgrade state after a start or completion
  std::function<void(int remaining)> SevenDayBonus;  // "SDBU" with the days left
  std::function<void()> FullSync;          // the full points sync after a seven-day claim

  void Sync() const { if (SyncPoints) SyncPoints(); }
  void Upgrades() const { if (UploadUpgrades) UploadUpgrades(); }
};

struct EconomyServices {
  engine::WallClock& clock;
  engine::Random& random;
  engine::AdService* ads = nullptr;
  // Only the Android build has a native clock service; elsewhere the offset stays 0.
  engine::ClockOffsetService* clockOffset = nullptr;
  std::function<bool()> internet = [] { return true; };
  // The scene the screens live in: "MainMenu" or "Ground".
  std::string scene = "MainMenu";
  EconomyServer server;

  bool Online() const { return !internet || internet(); }
  bool InMainMenu() const { return scene == "MainMenu"; }
};

}  // namespace crease
