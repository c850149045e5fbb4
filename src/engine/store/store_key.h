#pragma once
// The secret the encrypted preference store is keyed with. There is no built-in key: it comes
// from a setting or from a key file made on the first run.
//
// Where it comes from, first match wins:
// 1. CREASE_STORE_KEY: the key itself, 64 hexadecimal digits;
// 2. CREASE_STORE_KEY_FILE: a key file at that path (created when missing);
// 3. "<data dir>/preferences.key" (created when missing).
// A key file holds 64 hexadecimal digits and a newline and is created with mode 0600. A key
// file that exists but is malformed (empty, cut short) is never replaced: the key is then
// unavailable, logged and reported by name, and the values it sealed stay in the database.
#include <array>
#include <optional>
#include <string>

namespace engine {

struct StoreKey {
  static constexpr size_t kSize = 32;
  std::array<unsigned char, kSize> bytes{};
  ~StoreKey();
};

inline constexpr const char* kStoreKeyFileName = "preferences.key";

// Without a key, problem (when given) says why, naming the file.
std::optional<StoreKey> LoadOrCreateStoreKey(const std::string& data_dir, std::string* problem = nullptr);
// Reads the key file at path; creates it with a fresh random key when it does not exist,
// written whole under a temporary name and renamed into place.
std::optional<StoreKey> LoadOrCreateStoreKeyFile(const std::string& path, std::string* problem = nullptr);
// Parses 64 hexadecimal digits (surrounding blanks allowed).
std::optional<StoreKey> ParseStoreKey(const std::string& text);

}  // namespace engine
