#pragma once
// The two preference stores the player's progress lives in (the encrypted one and the plain
// one), installed once by whoever starts the game, and the 32-bit reads and logged writes the
// progress code uses on them.
#include <optional>
#include <string>

#include "engine/store/key_value_store.h"

namespace crease {

class ProgressStores {
 public:
  // Installs the stores (not owned; they must outlive their use). Null puts back the
  // in-memory stores used when nothing was installed (nothing is then saved).
  static void Install(engine::KeyValueStore* secure, engine::KeyValueStore* plain);
  static engine::KeyValueStore& Secure();
  static engine::KeyValueStore& Plain();
};

// Progress values are 32-bit. A stored integer outside that range is damaged data: it reads
// as absent, with a logged error.
std::optional<int> ReadInt(const engine::KeyValueStore& store, const std::string& key);
int ReadInt(const engine::KeyValueStore& store, const std::string& key, int fallback);
std::optional<std::string> ReadText(const engine::KeyValueStore& store, const std::string& key);

// Writes that cannot be stored are logged ("Could not store preference value") and the game
// goes on with its state in memory; the earlier stored value stays.
bool WriteInt(engine::KeyValueStore& store, const std::string& key, int value);
bool WriteText(engine::KeyValueStore& store, const std::string& key, const std::string& value);

// Encrypted-store shorthands, the store almost every progress key lives in.
inline std::optional<int> SecureInt(const std::string& key) {
  return ReadInt(ProgressStores::Secure(), key);
}
inline bool SetSecureInt(const std::string& key, int value) {
  return WriteInt(ProgressStores::Secure(), key, value);
}

}  // namespace crease
