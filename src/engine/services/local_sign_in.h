#pragma once
// The sign-in of headless runs and tests: the account that signs in, and whether attempts fail.
#include <vector>

#include "engine/services/main_loop_queue.h"
#include "engine/services/sign_in.h"

namespace engine {

class LocalSignIn : public SignInService {
 public:
  explicit LocalSignIn(MainLoopQueue& queue) : queue_(queue) {}

  // The account a sign-in attempt signs into. An account without a player id cannot sign in.
  void SetAccount(PlayerProfile profile) { account_ = std::move(profile); }
  // While failing, every attempt answers false and leaves the player signed out.
  void SetFailing(bool failing) { failing_ = failing; }
  // Signed in already when the game starts (the platform remembered the player).
  void StartSignedIn(PlayerProfile profile);
  int Attempts() const { return attempts_; }

  SignInState State() const override { return state_; }
  std::optional<PlayerProfile> Profile() const override;
  void SignIn(std::function<void(bool)> done) override;
  void SignOut() override;

 private:
  MainLoopQueue& queue_;
  PlayerProfile account_;
  bool failing_ = false;
  SignInState state_ = SignInState::SignedOut;
  PlayerProfile signed_in_;
  std::vector<std::function<void(bool)>> waiting_;
  int attempts_ = 0;
};

}  // namespace engine
