#include "engine/services/local_sign_in.h"

namespace engine {

void LocalSignIn::StartSignedIn(PlayerProfile profile) {
  signed_in_ = std::move(profile);
  state_ = signed_in_.player_id.empty() ? SignInState::SignedOut : SignInState::SignedIn;
}

std::optional<PlayerProfile> LocalSignIn::Profile() const {
  if (state_ != SignInState::SignedIn) return std::nullopt;
  return signed_in_;
}

void LocalSignIn::SignIn(std::function<void(bool)> done) {
  ++attempts_;
  if (state_ == SignInState::SignedIn) {
    queue_.Post([done = std::move(done)] { if (done) done(true); });
    return;
  }
  waiting_.push_back(std::move(done));
  if (state_ == SignInState::SigningIn) return;  // answered together with the attempt under way
  state_ = SignInState::SigningIn;
  // The outcome is decided when the answer arrives, as a platform would.
  queue_.Post([this] {
    bool ok = !failing_ && !account_.player_id.empty();
    if (state_ == SignInState::SigningIn) {
      state_ = ok ? SignInState::SignedIn : SignInState::SignedOut;
      if (ok) signed_in_ = account_;
    } else {
      ok = false;  // signed out while the attempt was under way
    }
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& cb : waiting)
      if (cb) cb(ok);
  });
}

void LocalSignIn::SignOut() {
  state_ = SignInState::SignedOut;
  signed_in_ = {};
}

}  // namespace engine
