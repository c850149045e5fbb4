/*
 * Moves the player between guest and signed-in account. Start picks the server call from stored
 * flags; sign-in and sign-out check the connection first and continue in callbacks. Sign-out takes
 * two stages: a sync is requested, and its completion calls SignoutUserSync, which wipes the
 * stores and restores a few keys. The callbacks capture this, so the object must outlive pending
 * requests.
 */
#include "game/online/google_sign_in.h"

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/online/device_id.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {
namespace {

using C = CONTROLLER;

engine::KeyValueStore& Plain() { return ProgressStores::Plain(); }
engine::KeyValueStore& Secure() { return ProgressStores::Secure(); }

}  // namespace

Google_SignIn::Google_SignIn(Server_Connection& server, engine::SignInService& platform,
                             OnlineHooks hooks)
    : server_(server), platform_(platform), hooks_(std::move(hooks)) {
  // This is where a sign-out continues once the server connection reports its sync as done.
  server_.onSignOutSynced = [this] { SignoutUserSync(); };
}

void Google_SignIn::Start() {
  C::username = ReadText(Plain(), "prefGoogleName").value_or("");
  C::GetUserStatus = ReadInt(Plain(), "userStatus", 0);
  googleAuthenticated = ReadInt(Plain(), "prefGoogleAuthenticated", 0);
  firstTimeSignIn = ReadInt(Plain(), "firstTimeSignIn", 0);
  FirstTimeGuestUser = ReadInt(Plain(), "prefFirstTimeGuestUser", 1);
  // Zero means the prompt has not been answered yet; PermissionAnswered and sign-out both store 1.
  if (firstTimeSignIn == 0) {
    SetSecureInt("freeSpinTimer", 1);
    return;  // the guest registration waits for the first-run prompt
  }
  if (googleAuthenticated == 0) {
    // The check avoids registering a guest who is already registered.
    if (!server_.guestUser) server_.Get_User_Guest();
  } else {
    Display_UserInfo();
    server_.Get_User();
  }
}

void Google_SignIn::PermissionAnswered() {
  firstTimeSignIn = 1;
  // Stored before the registration is requested, so the next start no longer waits for the prompt
  // even if the request fails.
  WriteInt(Plain(), "firstTimeSignIn", 1);
  server_.Get_User_Guest();
}

void Google_SignIn::Display_UserInfo() {
  OnlineHooks::Call(hooks_.signInButton, C::username.empty() ? std::string("SIGN IN") : C::username);
}

void Google_SignIn::GoogleSignIn() {
  Network_Connection(server_.Http(), server_.Endpoints().check).CheckInternetConnection([this](bool online) {
    if (!online) return OnlineHooks::Call(hooks_.popup, popups::kNoInternet);
    // Already signed in: the account is only refreshed, without going through the platform again.
    if (googleAuthenticated == 1) {
      Display_UserInfo();
      return server_.Get_User();
    }
    OnlineHooks::Call(hooks_.loading, true);
    platform_.SignIn([this](bool signed_in) {
      auto profile = platform_.Profile();
      // An empty player id counts as failure, since the id later forms part of the account token's
      // key.
      if (signed_in && profile && !profile->player_id.empty()) {
        googleAuthenticated = 1;
        WriteInt(Plain(), "prefGoogleAuthenticated", 1);
        WriteText(Plain(), "prefGoogleUserID", profile->player_id);
        WriteText(Plain(), "prefGoogleName", profile->display_name);
        C::username = profile->display_name;
        Display_UserInfo();
        server_.Get_User();
      } else {
        engine::log::Warn("sign-in failed");
        WriteInt(Plain(), "prefGoogleAuthenticated", 0);
        if (!server_.guestUser) server_.Get_User_Guest();
      }
      // Reached after success and failure alike, so the loading display does not stay up.
      OnlineHooks::Call(hooks_.loading, false);
    });
  });
}

void Google_SignIn::GoogleSignOut() {
  Network_Connection(server_.Http(), server_.Endpoints().check).CheckInternetConnection([this](bool online) {
    if (!online) return OnlineHooks::Call(hooks_.popup, popups::kNoInternet);
    OnlineHooks::Call(hooks_.loading, true);
    // Set before the sync starts, because the sync has to know that a sign-out follows. The
    // loading display stays on until SignoutUserSync ends.
    server_.signOutRequested = true;
    server_.Get_User_Sync();
  });
}

void Google_SignIn::SignoutUserSync() {
  // 1. The week's figures go up; the achievement records return to their reset values.
  server_.Get_User_Leaderboard_Sync();
  OnlineHooks::Call(hooks_.achievementsSignOut);
  // 2. What outlives the account: timers, the milestone index, the consent, and the
  // device's own credentials (its id and its accounts' tokens), which are not progress.
  auto& secure = Secure();
  // Values are held in locals because nothing can be read back after step 3. A new key that should
  // survive needs a read here and a write in step 4.
  bool freeSpinTimer = secure.HasKey("freeSpinTimer");
  std::string ubFreeSpin = ReadText(secure, "ubFreeSpin").value_or("");
  // Kept as an optional, so a missing key stays missing instead of coming back empty.
  auto doubleRewards = secure.GetString("doubleRewards");
  auto ubDoubleRewards = secure.GetString("ubDoubleRewards");
  auto milestone = SecureInt("XPMilestoneIndex");
  bool gdpr = Plain().HasKey("GDPRClicked");
  // Creates an identifier if none is stored, so step 4 has one to write.
  std::string device = DeviceId();
  std::string guid = ReadText(Plain(), "prefGoogleUserID").value_or("");
  auto guestToken = ReadText(secure, "guestToken");
  auto accountToken = ReadText(secure, "accountToken:" + guid);
  // 3. Everything else goes.
  Plain().DeleteAll();
  secure.DeleteAll();
  // 4. Put back what is kept.
  if (freeSpinTimer) SetSecureInt("freeSpinTimer", 1);
  if (!ubFreeSpin.empty()) WriteText(secure, "ubFreeSpin", ubFreeSpin);
  if (doubleRewards) WriteText(secure, "doubleRewards", *doubleRewards);
  if (ubDoubleRewards) WriteText(secure, "ubDoubleRewards", *ubDoubleRewards);
  if (milestone) SetSecureInt("XPMilestoneIndex", *milestone);
  if (gdpr) WriteInt(Plain(), "GDPRClicked", 1);
  WriteInt(Plain(), "InstallationPopup", 1);
  WriteText(Plain(), kDeviceIdKey, device);
  if (guestToken) WriteText(secure, "guestToken", *guestToken);
  // The token stays under its account's id while prefGoogleUserID itself is not restored: for id
  // "42", only "accountToken:42" remains. Without an id there is no key to restore.
  if (accountToken && !guid.empty()) WriteText(secure, "accountToken:" + guid, *accountToken);
  // 5. The progress in memory follows the wiped stores.
  OnlineHooks::Call(hooks_.reloadUpgradeKeys);
  SavePlayerPrefs::OnSignOut();
  OnlineHooks::Call(hooks_.refreshMenu);
  // 6. Signed out.
  platform_.SignOut();
  C::username = "";
  C::userID = 0;
  OnlineHooks::Call(hooks_.signInButton, std::string("SIGN IN"));
  googleAuthenticated = 0;
  WriteInt(Plain(), "prefGoogleAuthenticated", 0);
  // The wipe removed this flag; without it the next start would wait for the first-run prompt
  // again.
  WriteInt(Plain(), "firstTimeSignIn", 1);
  SetSecureInt("newUser", 1);
  // Cleared before the guest registration below, which starts from a connection that is no longer
  // a guest.
  server_.guestUser = false;
  // 7. Back to a guest.
  if (Server_Connection::Google_Sync_status == "1") server_.Get_User_Guest();
  OnlineHooks::Call(hooks_.loading, false);
}

}  // namespace crease
