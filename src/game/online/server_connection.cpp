/*
 * Carries the game's traffic with its server: registration, points, weekly boards, upgrades and
 * achievements. Every request goes through Send, which checks the network first, posts the form
 * and passes the result to a handler that parses it and updates the CONTROLLER globals and the
 * progress stores. guestUser selects both the user id and the token, so it has to be right before
 * a request is built. Registration comes first, as it supplies the id, token and status the others
 * rely on. A guest moving to a platform account is synced first, and that answer starts the second
 * registration.
 */
#include "game/online/server_connection.h"

#include <sodium.h>

#include <array>

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/economy/upgrade_state.h"
#include "game/online/device_id.h"
#include "game/online/google_sign_in.h"
#include "game/online/points_code.h"
#include "game/online/update_settings.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/progress_texts.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {
namespace {

using C = CONTROLLER;

// stoi throws on text without a number or out of range, and stops quietly at the first foreign
// character; the length check turns "7x" into nothing too.
std::optional<int> Int(const std::string& text) {
  try {
    size_t used = 0;
    int v = std::stoi(text, &used);
    if (used != text.size()) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

// The keys of the integrity codes: drawn per field, 1 to 9. Not a game draw, so it does not
// come from (or disturb) the match's random streams.
int PointsKey() {
  // The bound of randombytes_uniform is exclusive: 9 gives 0 to 8, and adding the minimum makes 1
  // to 9.
  return kMinPointsKey + static_cast<int>(randombytes_uniform(kMaxPointsKey - kMinPointsKey + 1));
}

// Value, code and key fields of one number.
void AddCoded(engine::FormFields& f, const char* value, const char* code, const char* key, int v) {
  // The code and the key field must use the same draw. For 120 with key 3 the form carries "120",
  // "XZTg" and "3".
  int k = PointsKey();
  f.emplace_back(value, std::to_string(v));
  f.emplace_back(code, EncryptPointsSystem(v, k));
  f.emplace_back(key, std::to_string(k));
}

void StorePlainInt(const std::string& key, int v) { WriteInt(ProgressStores::Plain(), key, v); }

}  // namespace

Server_Connection* Server_Connection::instance = nullptr;

ServerEndpoints ServerEndpoints::Under(const std::string& base) {
  // Trailing slashes go first, so a base given with or without one yields the same paths, with a
  // single slash before "api".
  std::string b = base;
  while (!b.empty() && b.back() == '/') b.pop_back();
  return {b + "/api", b + "/generate_204", b + "/settings.json", b + "/Prize_Json.json"};
}

Server_Connection::Server_Connection(engine::HttpClient& http, engine::WallClock& clock,
                                     ServerEndpoints endpoints, OnlineHooks hooks)
    : http_(http), clock_(clock), endpoints_(std::move(endpoints)), hooks_(std::move(hooks)),
      network_(http, endpoints_.check) {
  // The newest connection becomes the one the economy and menu calls reach.
  instance = this;
  C::PHP_Server_Link = endpoints_.api;
}

Server_Connection::~Server_Connection() {
  // If a newer connection has already taken the place, ending this one must not clear it.
  if (instance == this) instance = nullptr;
}

void Server_Connection::Start() {
  weekNumber = ReadInt(ProgressStores::Plain(), kWeekNumberPref, 0);
  ispushRegistered = ReadInt(ProgressStores::Plain(), "prefPushRegistered", 0);
  // Registers again when the build differs from the one in the settings, even if an earlier
  // registration succeeded.
  if (ispushRegistered == 0 || C::AppVersionCode != UpdateSettings::Buildno) Get_PushNotification();
}

void Server_Connection::Update() {
  int64_t now = clock_.NowUnixMillis();
  for (auto& [id, call] : calls_) {
    // Unguarded calls also have a deadline, but it is not enforced; they wait as long as the HTTP
    // client does.
    if (!call.guarded || call.expired || now < call.deadline) continue;
    // No answer in time: the panel goes and a late answer will be dropped.
    call.expired = true;
    // The entry stays in calls_ with its mark. If it were erased here, the late answer would look
    // like a normal one, be applied, and lower pending_ a second time.
    pending_--;
    engine::log::Warn("game server: no answer within 20 seconds");
    OnlineHooks::Call(hooks_.loading, false);
    OnlineHooks::Call(hooks_.popup, popups::kServerError);
  }
}

// Runs one request from network check to answer. Exactly one of three things follows: offline when
// there is no network, answer when the transfer ends, or neither if the guard expired first. The
// handler also gets failed transfers, so it must test transport_ok or cope with a body that does
// not parse.
void Server_Connection::Send(const std::string& action, engine::FormFields fields, bool guarded,
                             std::function<void(const engine::HttpResult&)> answer,
                             std::function<void()> offline) {
  int id = next_call_++;
  // Entered before the network check, so the guard's time covers the check as well as the
  // transfer.
  calls_[id] = Call{guarded, clock_.NowUnixMillis() + kGuardMillis, false};
  pending_++;
  fields.insert(fields.begin(), {"action", action});
  // Closes a call and says whether it had expired. An expired one was already taken off pending_
  // by Update, so it is not counted down again.
  auto finish = [this](int id) {
    auto it = calls_.find(id);
    bool expired = it != calls_.end() && it->second.expired;
    if (it != calls_.end()) calls_.erase(it);
    if (!expired) pending_--;
    return expired;
  };
  // Both lambdas capture by value because they run after Send may have returned; this object must
  // still exist then.
  network_.CheckInternetConnection([=, this](bool connected) {
    if (!connected) {
      // Dropped without a message; registrations fall back to offline.
      if (!finish(id) && offline) offline();
      return;
    }
    http_.PostForm(endpoints_.api, fields, [=, this](const engine::HttpResult& r) {
      if (finish(id)) {
        engine::log::Warn("game server: late answer to " + action + " dropped");
        return;
      }
      lastAnswer = r.body;
      if (!r.transport_ok) engine::log::Warn("game server: " + action + ": " + r.error);
      answer(r);
    });
  });
}

// Account tokens are filed under the platform user id, so several accounts on one device keep
// separate ones. A token not stored yet reads as empty text.
std::string Server_Connection::TokenFor(bool guest) const {
  if (guest) return ReadText(ProgressStores::Secure(), "guestToken").value_or("");
  std::string guid = ReadText(ProgressStores::Plain(), "prefGoogleUserID").value_or("");
  return ReadText(ProgressStores::Secure(), "accountToken:" + guid).value_or("");
}

int Server_Connection::Uid() const { return guestUser ? Google_SignIn::guestUserID : C::userID; }

void Server_Connection::AddIdentity(engine::FormFields& fields, const char* uid_field) const {
  // Id and token are both picked by guestUser at the time the form is built; a later switch of
  // account does not alter a request already made.
  fields.emplace_back(uid_field, std::to_string(Uid()));
  fields.emplace_back("token", TokenFor(guestUser));
}

// ---- Registration ----

void Server_Connection::RegistrationFailed() {
  OnlineHooks::Call(hooks_.registered, false);
  OnlineHooks::Call(hooks_.loading, false);
  // The argument is true for a registration that failed and false for one that succeeded.
  if (onRegistered) onRegistered(true);
}

// Replaces the local totals with the server's instead of adding to them. The six meter is not
// among them, so both registrations set it themselves.
void Server_Connection::ApplyTotals(const RegistrationAnswer& a) {
  C::tickets = a.TotalTickets;
  C::Coins = a.TotalCoins;
  C::XPs = a.TotalXP;
  C::ArcadeXPs = a.ArcadeXp;
  C::FreeSpin = a.SCount;
  SavePlayerPrefs::SaveUserCoins();
  SavePlayerPrefs::SaveUserTickets();
  SavePlayerPrefs::SaveUserXP();
  SavePlayerPrefs::SaveUserArcadeXP();
  SavePlayerPrefs::SaveSpins(0);
  OnlineHooks::Call(hooks_.refreshMenu);
}

void Server_Connection::Get_User_Guest() {
  // The flag is set only by a successful guest answer, so a failed attempt can be repeated.
  if (guestUser) return;
  engine::FormFields f = {{"deviceid", DeviceId()}, {"bv", std::to_string(C::AppVersionCode)},
                          {"platform", "android"}};
  // Sent only if the device holds one from an earlier registration; a first registration goes
  // without.
  std::string token = TokenFor(true);
  if (!token.empty()) f.emplace_back("token", token);
  Send("GuestUID", f, false, [this](const engine::HttpResult& r) {
    if (!r.transport_ok) return RegistrationFailed();
    auto a = ParseRegistration(r.body, "GuestUID");
    if (!a || (a->status != 1 && a->status != 2)) {
      engine::log::Warn("game server: unusable guest registration answer");
      OnlineHooks::Call(hooks_.loading, false);
      if (onRegistered) onRegistered(true);
      return;
    }
    // Set before anything below can send, since Uid() and TokenFor() choose by it.
    guestUser = true;
    weekNumber = a->Wnum;
    StorePlainInt(kWeekNumberPref, weekNumber);
    C::sixMeterCount = a->six;
    SavePlayerPrefs::SetSixesCount();
    OnlineHooks::Call(hooks_.refreshMenu);
    // Has to precede SyncPoints() further down, which returns at once unless this is 2.
    C::GetUserStatus = a->status;
    Google_SignIn::guestUserID = a->userid;
    Google_SignIn::FirstTimeGuestUser = 0;
    StorePlainInt("prefFirstTimeGuestUser", 0);
    C::FreeSpin = a->SCount;
    OnlineHooks::Call(hooks_.sevenDayBonus, a->DayBonus);
    OnlineHooks::Call(hooks_.registered, true);
    StorePlainInt("userStatus", a->status);
    // Stored before the sync below, whose form reads the token back from this store.
    if (!a->token.empty()) WriteText(ProgressStores::Secure(), "guestToken", a->token);
    if (a->status == 1) OnlineHooks::Call(hooks_.popup, popups::kNewUser);
    if (a->status == 2) {
      // A known account takes over the server's totals first and then sends what was earned
      // locally. A new one keeps its local figures and gets the welcome popup.
      ApplyTotals(*a);
      if (Google_SignIn::guestUserID != -1) SyncPoints();
    }
    OnlineHooks::Call(hooks_.loading, false);
    if (onRegistered) onRegistered(false);
  }, [this] { RegistrationFailed(); });
}

void Server_Connection::Get_User() {
  if (guestUser) {
    // The guest's tallies reach the guest account first; the registration follows.
    CalledGoogle_User = true;
    // ApplySyncPoints sees CalledGoogle_User, clears guestUser and calls Get_User again, which
    // then passes this branch.
    Get_User_Sync();
    return;
  }
  std::string guid = ReadText(ProgressStores::Plain(), "prefGoogleUserID").value_or("");
  engine::FormFields f = {{"guid", guid},
                          {"type", "gp"},
                          {"deviceid", DeviceId()},
                          {"bv", std::to_string(C::AppVersionCode)},
                          {"platform", "android"},
                          {"username", C::username},
                          {"guest_id", std::to_string(Google_SignIn::guestUserID)}};
  std::string token = TokenFor(false);
  if (!token.empty()) f.emplace_back("token", token);
  std::string guest_token = TokenFor(true);
  // Sent together with guest_id, so the form carries the guest's token next to the guest's id.
  if (!guest_token.empty()) f.emplace_back("guest_token", guest_token);
  OnlineHooks::Call(hooks_.loading, true);
  // guid is captured by value, so the token is filed under the account that asked, whatever the
  // preference holds by then.
  Send("GetUID", f, true, [this, guid](const engine::HttpResult& r) {
    OnlineHooks::Call(hooks_.loading, false);
    if (!r.transport_ok) return RegistrationFailed();
    auto a = ParseRegistration(r.body, "GetUID");
    // An unreadable answer raises the error popup, while a readable refusal below is only logged;
    // both report failure to onRegistered.
    if (!a) {
      OnlineHooks::Call(hooks_.popup, popups::kServerError);
      if (onRegistered) onRegistered(true);
      return;
    }
    if (a->status != 1 && a->status != 2) {
      engine::log::Warn("game server: sign-in refused");
      if (onRegistered) onRegistered(true);
      return;
    }
    C::sixMeterCount = a->six;
    SavePlayerPrefs::SetSixesCount();
    OnlineHooks::Call(hooks_.refreshMenu);
    // Guest registration stores 0 here, so 2 marks an account that follows a guest on this device.
    // With no stored value the default 1 leaves the field as it is.
    if (ReadInt(ProgressStores::Plain(), "prefFirstTimeGuestUser", 1) == 0) Google_SignIn::FirstTimeGuestUser = 2;
    StorePlainInt("prefFirstTimeGuestUser", Google_SignIn::FirstTimeGuestUser);
    weekNumber = a->Wnum;
    StorePlainInt(kWeekNumberPref, weekNumber);
    C::GetUserStatus = a->status;
    C::userID = a->userid;
    C::FreeSpin = a->SCount;
    OnlineHooks::Call(hooks_.sevenDayBonus, a->DayBonus);
    OnlineHooks::Call(hooks_.registered, true);
    StorePlainInt("userStatus", a->status);
    // Must come before the requests at the end of this handler, which read the token through
    // AddIdentity.
    if (!a->token.empty()) WriteText(ProgressStores::Secure(), "accountToken:" + guid, a->token);
    guestUser = false;
    CalledGoogle_User = false;
    OnlineHooks::Call(hooks_.signInButton, C::username);
    // No welcome for someone who already had a guest id, even if the platform account itself is
    // new.
    if (a->status == 1 && Google_SignIn::guestUserID == -1) OnlineHooks::Call(hooks_.popup, popups::kNewUser);
    if (a->status == 2) ApplyTotals(*a);
    if (onRegistered) onRegistered(false);
    // An id of 0 ends the flow here. Otherwise the four requests start together and none waits for
    // another's answer.
    if (C::userID != 0) {
      Get_User_Sync();
      Get_StoreUpgrades();
      Get_User_Leaderboard_Sync();
      OnlineHooks::Call(hooks_.retrieveAchievements);
    }
  }, [this] { RegistrationFailed(); });
}

// ---- Points ----

void Server_Connection::SyncPoints() {
  if (C::GetUserStatus != 2) return;
  if (C::CanRetrieveAchievements) {
    OnlineHooks::Call(hooks_.retrieveAchievements);
    // Cleared after one use, so later syncs do not fetch the achievements again until something
    // sets it.
    C::CanRetrieveAchievements = false;
  }
  // The meter is a running total, so it is compared with the value last agreed with the server: 14
  // against a stored 12 sends, 14 against 14 does not.
  bool tallies = C::earnedCoins > 0 || C::spendCoins > 0 || C::earnedXPs > 0 ||
                 C::earnedTickets > 0 || C::spendTickets > 0 ||
                 C::sixMeterCount > SecureInt("prevSixCount").value_or(0);
  if (tallies) Get_User_Sync();
  if (C::earnedXPs > 0 || C::earnedArcade > 0) Get_User_Leaderboard_Sync();
}

void Server_Connection::Get_User_Sync() {
  // The stored tallies win over those in memory; where a key is missing or unreadable the value in
  // memory stays. XP and arcade XP are not reread.
  auto reread = [](const char* key, int& into) {
    if (auto v = SecureInt(key)) into = *v;
  };
  reread("userSpendCoins", C::spendCoins);
  reread("userEarnedCoins", C::earnedCoins);
  reread("userEarnedTickets", C::earnedTickets);
  reread("userSpendTickets", C::spendTickets);
  // Reads "0" until an answer is understood, so an old status cannot pass for this request's.
  Google_Sync_status = "0";
  engine::FormFields f;
  AddIdentity(f, "userid");
  f.emplace_back("deviceid", DeviceId());
  AddCoded(f, "SpendCoin", "EncryptedSC", "EncryptedKeySC", C::spendCoins);
  AddCoded(f, "EarnedCoins", "EncryptedEC", "EncryptedKeyEC", C::earnedCoins);
  AddCoded(f, "EarnedXP", "EncryptedEXP", "EncryptedKeyEXP", C::earnedXPs);
  AddCoded(f, "EarnedArcadeXP", "EncryptedArcadeEXP", "EncryptedKeyArcadeEXP", C::earnedArcade);
  AddCoded(f, "SpendTickets", "EncryptedSTickets", "EncryptedKeySTickets", C::spendTickets);
  AddCoded(f, "EarnedTickets", "EncryptedETickets", "EncryptedKeyETickets", C::earnedTickets);
  AddCoded(f, "scount", "scount_e", "scount_k", C::FreeSpin);
  AddCoded(f, "p_grade", "p_grade_e", "p_grade_k", C::powerGrade);
  AddCoded(f, "c_grade", "c_grade_e", "c_grade_k", C::controlGrade);
  AddCoded(f, "a_grade", "a_grade_e", "a_grade_k", C::agilityGrade);
  AddCoded(f, "six", "esix", "ksix", C::sixMeterCount);
  Send("SyncPoints", f, true, [this](const engine::HttpResult& r) { ApplySyncPoints(r); },
       [this] {
         // Without a network a routine sync ends quietly, while a player waiting to sign out is
         // told why nothing happened.
         OnlineHooks::Call(hooks_.loading, false);
         if (signOutRequested) OnlineHooks::Call(hooks_.popup, popups::kNoInternet);
         signOutRequested = false;
       });
}

void Server_Connection::ApplySyncPoints(const engine::HttpResult& r) {
  if (!r.transport_ok) {
    // Cut off or never answered: the tallies wait for the next sync.
    OnlineHooks::Call(hooks_.loading, false);
    OnlineHooks::Call(hooks_.popup, popups::kServerError);
    signOutRequested = false;
    return;
  }
  // The transfer worked but brought nothing. Background syncs stay silent about it; only a
  // requested sign-out shows the error.
  if (r.body.empty()) {
    OnlineHooks::Call(hooks_.loading, false);
    if (signOutRequested) OnlineHooks::Call(hooks_.popup, popups::kServerError);
    signOutRequested = false;
    return;
  }
  auto a = ParseSyncPoints(r.body);
  if (!a) {
    engine::log::Warn("game server: unusable SyncPoints answer; nothing changed");
    OnlineHooks::Call(hooks_.loading, false);
    OnlineHooks::Call(hooks_.popup, popups::kServerError);
    signOutRequested = false;
    return;
  }
  Google_Sync_status = a->status;
  if (a->status == "1") {
    // The server's totals replace the local ones. The tallies are reset further down in this
    // branch only, so after any other outcome they are still there to send.
    C::tickets = a->tickets;
    C::Coins = a->coins;
    C::XPs = a->xp;
    C::ArcadeXPs = a->arcadeXp;
    C::FreeSpin = a->spins;
    C::sixMeterCount = a->six;
    SavePlayerPrefs::SetSixesCount();
    SavePlayerPrefs::SaveUserCoins();
    SavePlayerPrefs::SaveUserTickets();
    SavePlayerPrefs::SaveUserArcadeXP();
    SavePlayerPrefs::SaveUserXP();
    SavePlayerPrefs::SaveSpins(0);
    // The meter as the server has it, so the next decision does not send it again.
    SetSecureInt("prevSixCount", C::sixMeterCount);
    OnlineHooks::Call(hooks_.refreshMenu);
    SavePlayerPrefs::ResetAllDetails();
    OnlineHooks::Call(hooks_.milestoneIndex);
    if (signOutRequested) {
      signOutRequested = false;
      // Runs before onSignOutSynced, so the achievement hook takes its user id while the session
      // is still unchanged.
      OnlineHooks::Call(hooks_.sendAchievements);
      if (onSignOutSynced) onSignOutSynced();
    }
  } else if (signOutRequested) {
    OnlineHooks::Call(hooks_.popup, popups::kServerError);
  }
  // Any readable answer ends the sign-out request, so a refused one cannot sign the player out at
  // a later sync.
  signOutRequested = false;
  OnlineHooks::Call(hooks_.loading, false);
  // Reached for any readable status, so a refused guest sync does not hold up the platform
  // registration.
  if (CalledGoogle_User && guestUser) {
    // Without this Get_User would take its guest branch again and sync in a circle.
    guestUser = false;  // the registration below is the platform account's
    Get_User();
  }
}

// ---- Weekly leaderboards ----

void Server_Connection::Get_User_Leaderboard_Sync() {
  SavePlayerPrefs::SaveWeeklyXps();
  SavePlayerPrefs::SaveWeeklyArcadeXps();
  engine::FormFields f;
  AddIdentity(f, "uid");
  // The stored week is sent first and foremost; the member serves only when nothing is stored.
  f.emplace_back("wnum", std::to_string(ReadInt(ProgressStores::Plain(), kWeekNumberPref, weekNumber)));
  AddCoded(f, "xp", "exp", "kxp", C::weekly_Xps);
  AddCoded(f, "axp", "eaxp", "kaxp", C::weekly_ArcadeXps);
  Send("WSync", f, false, [this](const engine::HttpResult& r) {
    auto a = ParseWSync(r.body);
    if (!a) return;
    if (a->status == "2") {
      // Takes over the server's week but keeps the weekly tallies. With 7 stored and an answer of
      // 8, the next sync sends the same points under week 8.
      StorePlainInt(kWeekNumberPref, a->wnum);
    } else if (a->status == "1") {
      weekNumber = a->wnum;
      // The points have been taken, so memory and store are both zeroed; clearing just one would
      // let the old figures return.
      C::weekly_Xps = C::weekly_ArcadeXps = 0;
      SetSecureInt("weeklyXP", 0);
      SetSecureInt("weeklyArcadeXP", 0);
      StorePlainInt(kWeekNumberPref, weekNumber);
    }
  });
}

void Server_Connection::ApplyLeaderboard(const engine::HttpResult& r, bool arcade,
                                         const std::function<void(const LeaderboardAnswer&)>& shown) {
  // A failed transfer is not tested apart: its body does not parse as a board and leads to the
  // same popup.
  auto a = ParseLeaderboard(r.body, arcade);
  if (!a) {
    OnlineHooks::Call(hooks_.popup, popups::kServerError);
    return;
  }
  if (a->status == "1" && shown) shown(*a);
}

// The callback is kept until the answer arrives, so whatever it refers to must still exist then.
// It is not called on failure or for a status other than "1".
void Server_Connection::Get_User_Leaderboard(std::function<void(const LeaderboardAnswer&)> shown) {
  engine::FormFields f;
  AddIdentity(f, "uid");
  Send("LeaderBoardXP", f, false,
       [this, shown](const engine::HttpResult& r) { ApplyLeaderboard(r, false, shown); });
}

void Server_Connection::Get_User_ArcadeLeaderboard(std::function<void(const LeaderboardAnswer&)> shown) {
  engine::FormFields f;
  AddIdentity(f, "uid");
  Send("LeaderBoardArcadeXp", f, false,
       [this, shown](const engine::HttpResult& r) { ApplyLeaderboard(r, true, shown); });
}

// ---- Push, upgrades, seven-day bonus ----

void Server_Connection::Get_PushNotification() {
  // Only a platform with push messages has a registration id to give.
  if (C::deviceRegistrationID.empty()) return;
  engine::FormFields f = {{"deviceid", DeviceId()},
                          {"buildnum", std::to_string(C::AppVersionCode)},
                          {"deviceregistrationid", C::deviceRegistrationID},
                          {"platform", "Android"}};
  Send("PushNotificationRegister", f, false, [this](const engine::HttpResult& r) {
    // A missing or unreadable status also differs from "1", so the flag stays as it was and Start
    // can try again next time.
    if (ParseStatus(r.body, "PushNotificationRegister") == "1") {
      ispushRegistered = 1;
      StorePlainInt("prefPushRegistered", 1);
    }
  });
}

// Three groups joined by "*", each holding number, grade, total and running flag. Grades 2, 0, 1
// with totals 150, 0, 40 and only the first timer running give "1|2|150|1*2|0|0|0*3|1|40|0".
std::string Server_Connection::UpgradeText() {
  std::string out;
  for (int i = 0; i < 3; ++i) {
    if (i) out += "*";
    out += std::to_string(i + 1) + "|" + std::to_string(upgrades::Grade(i)) + "|" +
           std::to_string(upgrades::Total(i)) + "|" + (upgrades::TimerStarted(i) ? "1" : "0");
  }
  return out;
}

void Server_Connection::Set_StoreUpgrades() {
  // Ids of 0 or below belong to no registered account, so there is nothing to store the upgrades
  // under.
  if (Uid() <= 0) return;
  engine::FormFields f;
  AddIdentity(f, "uid");
  f.emplace_back("upgradedata", UpgradeText());
  Send("UpgradeStore", f, false, [](const engine::HttpResult&) {});
}

// Reads the form UpgradeText writes. All three groups are checked into local arrays before any
// state changes, so a bad third group leaves the first two untouched as well.
bool Server_Connection::ApplyUpgradeText(const std::string& text) {
  auto groups = SplitText(text, '*');
  if (groups.size() < 3) return false;
  std::array<int, 3> grade{}, total{};
  std::array<bool, 3> running{};
  for (int i = 0; i < 3; ++i) {
    // The leading number is not consulted: a group's position decides which upgrade it describes,
    // and groups past the third are ignored.
    auto f = SplitText(groups[i], '|');
    if (f.size() != 4) return false;
    auto g = Int(f[1]), t = Int(f[2]);
    // Grades outside 0 to 10 and negative totals reject the whole text.
    if (!g || !t || *g < 0 || *g > 10 || *t < 0) return false;
    grade[i] = *g, total[i] = *t, running[i] = f[3] == "1";
  }
  updateUpgrades = text;
  for (int i = 0; i < 3; ++i) {
    upgrades::Grade(i) = grade[i];
    // Bought points make up what the earned ones do not, so the total is the received one.
    upgrades::Total(i) = std::max(0, total[i] - upgrades::Earned(i));
    upgrades::TimerStarted(i) = running[i];
  }
  // Comes after the loop, because the timers are re-created from the grades and running flags just
  // written.
  OnlineHooks::Call(hooks_.setUpgradeKeys);
  SavePlayerPrefs::InitialPowerUpDetails();
  SavePlayerPrefs::SetPowerUpDetails();
  OnlineHooks::Call(hooks_.refreshMenu);
  return true;
}

void Server_Connection::Get_StoreUpgrades() {
  engine::FormFields f;
  AddIdentity(f, "uid");
  Send("GetStore", f, false, [this](const engine::HttpResult& r) {
    auto text = ParseUpgradeData(r.body);
    // An unusable answer is only logged, and the local upgrades stay in force.
    if (!text || !ApplyUpgradeText(*text)) engine::log::Warn("game server: no usable upgrade state");
  });
}

void Server_Connection::SendSevenDayBonus(int remaining) {
  if (Uid() <= 0) return;
  engine::FormFields f = {{"bonus", std::to_string(remaining)}};
  AddIdentity(f, "uid");
  Send("SDBU", f, false, [](const engine::HttpResult& r) {
    // Changes no state; the log entry is cut to 200 characters so a long error page does not flood
    // it.
    engine::log::Info("game server: SDBU answered " + r.body.substr(0, 200));
  });
}

// ---- Achievements ----

void Server_Connection::GetAchievements(int uid, Fetched done) {
  // The token follows guestUser while the id comes from the caller, so the two must belong to the
  // same account.
  engine::FormFields f = {{"uid", std::to_string(uid)}, {"token", TokenFor(guestUser)}};
  Send("GetAchievements", f, true, [done](const engine::HttpResult& r) {
    auto a = ParseAchievements(r.body);
    // Offline, failed and refused fetches all reach done as false with empty texts, so the caller
    // has one failure case to handle.
    bool found = a && (a->status == "1" || a->status == "2");
    done(found, found ? a->ach : "", found ? a->kit : "");
  }, [done] { done(false, "", ""); });
}

void Server_Connection::UpdateAchievements(int uid, const std::string& ach, const std::string& kit,
                                           Updated done) {
  engine::FormFields f = {{"uid", std::to_string(uid)}, {"token", TokenFor(guestUser)},
                          {"AchDetails", ach}, {"KitDetails", kit}};
  // Unguarded, so a slow upload raises no popup. Only status "1" counts as stored; anything else
  // reports false.
  Send("UpdateAchievements", f, false, [done](const engine::HttpResult& r) {
    done(ParseStatus(r.body, "UpdateAchievements") == "1");
  }, [done] { done(false); });
}

}  // namespace crease
