#pragma once
// The account flow: start-up registration, sign-in over the platform's sign-in service (on the
// desktop: a player name), and sign-out, which syncs first and then wipes the progress
// stores down to the few keys that outlive an account.
#include <string>

#include "engine/services/sign_in.h"
#include "game/online/online_hooks.h"
#include "game/online/server_connection.h"

namespace crease {

class Google_SignIn {
 public:
  Google_SignIn(Server_Connection& server, engine::SignInService& platform, OnlineHooks hooks);

  // Start-up: reads the stored account state and registers as the stored state says.
  void Start();
  // The first-run permission prompt was answered: the guest registration starts.
  void PermissionAnswered();
  void GoogleSignIn();
  void GoogleSignOut();
  void SignoutUserSync();
  void Display_UserInfo();

  static inline int guestUserID = -1;
  static inline int FirstTimeGuestUser = 1;
  int googleAuthenticated = 0;
  int firstTimeSignIn = 0;

 private:
  void Registered();
  Server_Connection& server_;
  engine::SignInService& platform_;
  OnlineHooks hooks_;
};

}  // namespace crease
