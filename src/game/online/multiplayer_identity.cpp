#include "game/online/multiplayer_identity.h"

#include <memory>
#include <random>

#include "game/core/controller.h"

namespace crease {

// A guest id is not a game draw (it changes nothing that is played), so it comes from the
// system's entropy rather than from the match's seeded streams.
AccountIdentity::AccountIdentity()
    : guestId_(std::uniform_int_distribution<int>(100000000, 2000000000)(
          *std::make_unique<std::random_device>())) {}

int AccountIdentity::PlayerId() const {
  return CONTROLLER::userID > 0 ? CONTROLLER::userID : guestId_;
}

std::string AccountIdentity::PlayerName() const {
  if (CONTROLLER::userID > 0 && !CONTROLLER::username.empty()) return CONTROLLER::username;
  return "Guest" + std::to_string(guestId_ % 10000);
}

}  // namespace crease
