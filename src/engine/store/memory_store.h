#pragma once
// A store that lives in memory only: for tests and for tools that must not touch the
// player's data.
#include <map>
#include <variant>

#include "engine/store/key_value_store.h"

namespace engine {

class MemoryStore : public KeyValueStore {
 public:
  bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
  std::optional<std::string> GetString(const std::string& key) const override;
  std::optional<int64_t> GetInt(const std::string& key) const override;
  std::optional<double> GetFloat(const std::string& key) const override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool SetInt(const std::string& key, int64_t value) override;
  bool SetFloat(const std::string& key, double value) override;
  bool DeleteKey(const std::string& key) override { values_.erase(key); return true; }
  bool DeleteAll() override { values_.clear(); return true; }
  using KeyValueStore::GetFloat;
  using KeyValueStore::GetInt;
  using KeyValueStore::GetString;

  std::vector<std::string> Keys() const;

 protected:
  // A group keeps a copy of the values from its start and puts it back when it fails.
  void BeginGroup() override;
  bool EndGroup(bool commit) override;

 private:
  using Values = std::map<std::string, std::variant<int64_t, double, std::string>>;
  Values values_;
  Values before_group_;
  int group_depth_ = 0;
  bool group_failed_ = false;
};

}  // namespace engine
