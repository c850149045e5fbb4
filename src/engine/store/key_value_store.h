#pragma once
// The preference stores the game keeps its progress in: integers, floats and texts by key.
// Both the plain store and the encrypted store implement this. A read of a missing (or
// unreadable) key returns the fallback; writes are committed when they return true.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual std::optional<int64_t> GetInt(const std::string& key) const = 0;
  virtual std::optional<double> GetFloat(const std::string& key) const = 0;

  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  virtual bool SetInt(const std::string& key, int64_t value) = 0;
  virtual bool SetFloat(const std::string& key, double value) = 0;

  virtual bool DeleteKey(const std::string& key) = 0;
  virtual bool DeleteAll() = 0;
  // Makes every earlier write durable. Stores that commit each write as it is made have
  // nothing left to do.
  virtual bool Flush() { return true; }

  // Conveniences with a fallback, as the game reads its preferences.
  std::string GetString(const std::string& key, const std::string& fallback) const {
    return GetString(key).value_or(fallback);
  }
  int64_t GetInt(const std::string& key, int64_t fallback) const {
    return GetInt(key).value_or(fallback);
  }
  double GetFloat(const std::string& key, double fallback) const {
    return GetFloat(key).value_or(fallback);
  }
};

}  // namespace engine
