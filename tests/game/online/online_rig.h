#pragma once
// The game's online client as a scene would hold it, on in-memory stores, against a server
// on loopback: what the hooks were asked to show is recorded for the test to read.
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/services/local_sign_in.h"
#include "engine/store/memory_store.h"
#include "engine/time/wall_clock.h"
#include "game/core/controller.h"
#include "game/economy/achievements.h"
#include "game/online/google_sign_in.h"
#include "game/online/server_connection.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"

namespace onlinetest {

// The two stores of one device, kept across several starts of the game.
struct Device {
  engine::MemoryStore secure, plain;
};

class OnlineRig {
 public:
  OnlineRig(Device& device, const std::string& url) : device_(device) {
    crease::CONTROLLER::ResetToDefaults();
    crease::Google_SignIn::guestUserID = -1;
    crease::Google_SignIn::FirstTimeGuestUser = 1;
    crease::Server_Connection::Google_Sync_status = "1";
    crease::Network_Connection::isNetworkConnected = false;
    crease::ProgressStores::Install(&device.secure, &device.plain);
    crease::LoadPlayerPrefs::LoadProgress();
    achievements = std::make_unique<crease::AchievementsSyncronizer>(device.secure);
    crease::OnlineHooks hooks;
    hooks.popup = [this](const std::string& p) { popups.push_back(p); };
    hooks.loading = [this](bool shown) { loading.push_back(shown); };
    hooks.signInButton = [this](const std::string& label) { button = label; };
    hooks.registered = [this](bool ok) { registered.push_back(ok); };
    hooks.retrieveAchievements = [this] { achievements->RetriveAchievements(*server, server->Uid()); };
    hooks.sendAchievements = [this] { achievements->SendAchievementsAndKits(*server, server->Uid()); };
    hooks.achievementsSignOut = [this] { achievements->OnSignOut(); };
    server = std::make_unique<crease::Server_Connection>(*http, clock, crease::ServerEndpoints::Under(url), hooks);
    account = std::make_unique<crease::Google_SignIn>(*server, platform, hooks);
  }
  ~OnlineRig() {
    account.reset();
    server.reset();
    http.reset();
    crease::ProgressStores::Install(nullptr, nullptr);
  }

  // Runs the main loop until nothing is waiting (or 15 s pass).
  void Pump() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    do {
      queue.Pump();
      server->Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while ((http->InFlight() > 0 || queue.Pending() > 0 || server->Pending() > 0) &&
             std::chrono::steady_clock::now() < until);
  }
  // The game's start-up, the first-run prompt answered.
  void Start() {
    server->Start();
    account->Start();
    if (account->firstTimeSignIn == 0) account->PermissionAnswered();
    Pump();
  }
  bool Popped(const std::string& p) const {
    return std::find(popups.begin(), popups.end(), p) != popups.end();
  }
  int SecureInt(const std::string& key) const { return static_cast<int>(device_.secure.GetInt(key, -1)); }

  Device& device_;
  engine::MainLoopQueue queue;
  std::unique_ptr<engine::HttpClient> http = engine::MakeCurlHttpClient(queue);
  engine::ManualWallClock clock{1'780'000'000'000};
  engine::LocalSignIn platform{queue};
  std::unique_ptr<crease::AchievementsSyncronizer> achievements;
  std::unique_ptr<crease::Server_Connection> server;
  std::unique_ptr<crease::Google_SignIn> account;
  std::vector<std::string> popups;
  std::vector<bool> loading, registered;
  std::string button;
};

}  // namespace onlinetest
