#pragma once
// The platform's game-account sign-in: who the player is (id, display name, picture address).
// The answer to a sign-in arrives on the main loop.
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct PlayerProfile {
  std::string player_id;
  std::string display_name;
  std::string picture_url;
  bool operator==(const PlayerProfile&) const = default;
};

enum class SignInState { SignedOut, SigningIn, SignedIn };

class SignInService {
 public:
  virtual ~SignInService() = default;
  virtual SignInState State() const = 0;
  bool IsSignedIn() const { return State() == SignInState::SignedIn; }
  // The signed-in player; nothing while signed out.
  virtual std::optional<PlayerProfile> Profile() const = 0;
  // Asks the platform to authenticate; `done` gets true (signed in) or false, on the main loop.
  // Already signed in: true, also on the main loop.
  virtual void SignIn(std::function<void(bool signed_in)> done) = 0;
  virtual void SignOut() = 0;
};

}  // namespace engine
