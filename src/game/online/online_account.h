#pragma once
// The online account as a scene host holds it: the HTTP client, the server connection, the
// account flow and the achievement sync, started as the game starts and stepped once a
// frame. The command line and the window both build one; the hooks say what they show.
#include <memory>
#include <string>

#include "engine/net/http_client.h"
#include "engine/services/main_loop_queue.h"
#include "engine/services/sign_in.h"
#include "engine/time/wall_clock.h"
#include "game/economy/achievements.h"
#include "game/online/google_sign_in.h"
#include "game/online/online_hooks.h"
#include "game/online/server_connection.h"

namespace crease {

class OnlineAccount {
 public:
  // `server_url` is the game server's address ("http://127.0.0.1:8470"). The progress stores
  // must be installed first; the achievement hooks of `hooks` are filled in here.
  OnlineAccount(engine::MainLoopQueue& queue, engine::WallClock& clock,
                engine::SignInService& platform, const std::string& server_url, OnlineHooks hooks);
  // The owner lets Busy() turn false (pumping the queue) before it ends the account: answers
  // still in the queue would find it gone.
  ~OnlineAccount();

  // Start-up: the settings file, the push check, the registration. `first_run_answered`:
  // the first-run prompt counts as answered (the command line has none to show).
  void Start(bool first_run_answered);
  // Once a frame: the 20-second guard.
  void Update() { server_->Update(); }
  // Requests or answers still on their way.
  bool Busy() const;

  Server_Connection& Server() { return *server_; }
  Google_SignIn& Account() { return *account_; }
  AchievementsSyncronizer& Achievements() { return achievements_; }

 private:
  engine::MainLoopQueue& queue_;
  std::unique_ptr<engine::HttpClient> http_;
  AchievementsSyncronizer achievements_;
  std::unique_ptr<Server_Connection> server_;
  std::unique_ptr<Google_SignIn> account_;
};

}  // namespace crease
