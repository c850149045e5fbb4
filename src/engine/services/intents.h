#pragma once
// Texts the platform hands the game: a notification the player opened or a link the game was
// started with, and the push registration id. A text that arrives while the game runs reaches
// the listener on the main loop; one that arrives with no listener waits to be taken.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class IntentService {
 public:
  virtual ~IntentService() = default;
  // The oldest waiting text, once; nothing when none waits.
  virtual std::optional<std::string> TakePending() = 0;
  // Receives texts arriving from now on; an empty listener stops it (texts then wait again).
  virtual void SetListener(std::function<void(const std::string&)> listener) = 0;
  // The id the platform gave for push messages; empty when there is none.
  virtual std::string PushRegistrationId() const = 0;
};

}  // namespace engine
