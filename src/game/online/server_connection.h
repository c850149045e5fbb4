#pragma once
// The game server's requests: every action of the protocol, sent when the game asks for it,
// each answer applied on the main loop as a whole or not at all. One instance per process.
//
// Besides the protocol's fields, every request that names an account carries "token", the
// secret the server issued at its registration, kept in the encrypted store ("guestToken"
// for the guest account, "accountToken:" + platform id for a signed-in one).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/net/http_client.h"
#include "engine/time/wall_clock.h"
#include "game/economy/achievements.h"
#include "game/online/network_connection.h"
#include "game/online/online_hooks.h"
#include "game/online/server_answers.h"

namespace crease {

struct ServerEndpoints {
  std::string api;       // the form posts
  std::string check;     // the connectivity check (204, empty)
  std::string settings;  // settings.json
  std::string prizes;    // Prize_Json.json
  // All four under one server address ("http://127.0.0.1:8470").
  static ServerEndpoints Under(const std::string& base);
};

inline constexpr const char* kWeekNumberPref = "weekNumber";
inline constexpr int64_t kGuardMillis = 20'000;

class Server_Connection : public AchievementServer {
 public:
  Server_Connection(engine::HttpClient& http, engine::WallClock& clock, ServerEndpoints endpoints,
                    OnlineHooks hooks);
  ~Server_Connection() override;
  static Server_Connection* instance;

  // Start-up: the stored week and push state; the push registration when due.
  void Start();
  // Once per frame: the 20-second guard.
  void Update();
  // Requests asked for and not yet answered (or given up by the guard).
  int Pending() const { return pending_; }

  // Algorithms of the protocol.
  void Get_User_Guest();
  void Get_User();
  void SyncPoints();            // the decision
  void Get_User_Sync();         // the "SyncPoints" request
  void Get_User_Leaderboard_Sync();
  void Get_User_Leaderboard(std::function<void(const LeaderboardAnswer&)> shown);
  void Get_User_ArcadeLeaderboard(std::function<void(const LeaderboardAnswer&)> shown);
  void Get_PushNotification();
  void Set_StoreUpgrades();
  void Get_StoreUpgrades();
  void SendSevenDayBonus(int remaining);

  // AchievementServer.
  bool Online() const override { return Network_Connection::isNetworkConnected; }
  void GetAchievements(int uid, Fetched done) override;
  void UpdateAchievements(int uid, const std::string& ach, const std::string& kit,
                          Updated done) override;

  // The uid of requests: the guest's id as a guest, else the account's.
  int Uid() const;
  // The upgrade text of the current grades, totals and running flags.
  static std::string UpgradeText();
  // Applies an upgrade text (GetStore); false when it is not three well-formed groups.
  bool ApplyUpgradeText(const std::string& text);

  bool guestUser = false;
  bool CalledGoogle_User = false;
  int weekNumber = 0;
  int ispushRegistered = 0;
  std::string updateUpgrades = "1|0|0|0*1|0|0|0*1|0|0|0*0";
  bool signOutRequested = false;
  std::string lastAnswer;
  static inline std::string Google_Sync_status = "1";

  // Runs after a successful points sync when a sign-out was asked for (Google_SignIn).
  std::function<void()> onSignOutSynced;
  // The seam of the registration answers, for the account flow.
  std::function<void(bool failed)> onRegistered;

  const ServerEndpoints& Endpoints() const { return endpoints_; }
  engine::HttpClient& Http() { return http_; }

 private:
  struct Call {
    bool guarded = false;
    int64_t deadline = 0;
    bool expired = false;
  };
  // Checks the internet, then posts; `answer` gets the result unless the guard gave up first.
  void Send(const std::string& action, engine::FormFields fields, bool guarded,
            std::function<void(const engine::HttpResult&)> answer,
            std::function<void()> offline = {});
  void AddIdentity(engine::FormFields& fields, const char* uid_field) const;
  std::string TokenFor(bool guest) const;
  void ApplyRegistration(const RegistrationAnswer& a, bool guest);
  void ApplyTotals(const RegistrationAnswer& a);
  void RegistrationFailed();
  void ApplySyncPoints(const engine::HttpResult& r);
  void ApplyLeaderboard(const engine::HttpResult& r, bool arcade,
                        const std::function<void(const LeaderboardAnswer&)>& shown);

  engine::HttpClient& http_;
  engine::WallClock& clock_;
  ServerEndpoints endpoints_;
  OnlineHooks hooks_;
  Network_Connection network_;
  std::map<int, Call> calls_;
  int next_call_ = 0;
  int pending_ = 0;
};

}  // namespace crease
