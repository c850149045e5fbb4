/*
 * Hands out the two key-value stores and wraps their reads and writes with range checks and
 * logging. Secure and Plain go through Pick, which returns the installed store or a memory one
 * held in the shared State. Install has to come before the first load, since values written to
 * memory are not copied into a store installed later.
 */
#include "game/persistence/progress_stores.h"

#include <limits>

#include "engine/log.h"
#include "engine/store/memory_store.h"

namespace crease {
namespace {

struct Installed {
  engine::KeyValueStore* secure = nullptr;
  engine::KeyValueStore* plain = nullptr;
  engine::MemoryStore memory_secure;
  engine::MemoryStore memory_plain;
  bool warned = false;
};

// Built on first use, so a store can be asked for before anything is installed.
Installed& State() {
  static Installed state;
  return state;
}

engine::KeyValueStore& Pick(engine::KeyValueStore* installed, engine::MemoryStore& memory) {
  if (installed) return *installed;
  Installed& s = State();
  if (!s.warned) {
    s.warned = true;
    engine::log::Warn("no preference stores installed: progress is kept in memory only");
  }
  return memory;
}

}  // namespace

void ProgressStores::Install(engine::KeyValueStore* secure, engine::KeyValueStore* plain) {
  Installed& s = State();
  s.secure = secure;
  s.plain = plain;
  // A memory store that comes back into use starts empty, so nothing from its earlier use shows
  // through.
  if (!secure) s.memory_secure.DeleteAll();
  if (!plain) s.memory_plain.DeleteAll();
  // One flag serves both stores. With both given there is nothing to warn of; with either missing,
  // the next use of its memory store warns once.
  s.warned = secure && plain;
}

engine::KeyValueStore& ProgressStores::Secure() {
  return Pick(State().secure, State().memory_secure);
}

engine::KeyValueStore& ProgressStores::Plain() { return Pick(State().plain, State().memory_plain); }

std::optional<int> ReadInt(const engine::KeyValueStore& store, const std::string& key) {
  auto value = store.GetInt(key);
  if (!value) return std::nullopt;
  // Compared before narrowing: 3000000000 is above 2147483647 and would become another number in
  // the cast.
  if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    engine::log::Error("preference '" + key + "' holds " + std::to_string(*value) +
                       ", outside the range of its field; read as absent");
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

int ReadInt(const engine::KeyValueStore& store, const std::string& key, int fallback) {
  return ReadInt(store, key).value_or(fallback);
}

std::optional<std::string> ReadText(const engine::KeyValueStore& store, const std::string& key) {
  return store.GetString(key);
}

bool WriteInt(engine::KeyValueStore& store, const std::string& key, int value) {
  if (store.SetInt(key, value)) return true;
  engine::log::Error("Could not store preference value: " + key);
  return false;
}

bool WriteText(engine::KeyValueStore& store, const std::string& key, const std::string& value) {
  if (store.SetString(key, value)) return true;
  engine::log::Error("Could not store preference value: " + key);
  return false;
}

}  // namespace crease
