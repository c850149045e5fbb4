/*
 * Keeps typed values in one ordered map and undoes a failed group by restoring a copy of the whole
 * map. The outermost BeginGroup takes the copy, writes change the live map directly, and the
 * outermost EndGroup drops the copy or moves it back. Getters match the stored type exactly, so an
 * integer read as a float is absent.
 */
#include "engine/store/memory_store.h"

#include "engine/log.h"

namespace engine {

std::optional<std::string> MemoryStore::GetString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::nullopt;
}

std::optional<int64_t> MemoryStore::GetInt(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (auto* i = std::get_if<int64_t>(&it->second)) return *i;
  return std::nullopt;
}

std::optional<double> MemoryStore::GetFloat(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (auto* d = std::get_if<double>(&it->second)) return *d;
  return std::nullopt;
}

bool MemoryStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  return true;
}
bool MemoryStore::SetInt(const std::string& key, int64_t value) {
  values_[key] = value;
  return true;
}
bool MemoryStore::SetFloat(const std::string& key, double value) {
  values_[key] = value;
  return true;
}

void MemoryStore::BeginGroup() {
  // An inner group takes no copy, so it cannot be undone apart from the outer one.
  if (group_depth_++ > 0) return;
  before_group_ = values_;
  group_failed_ = false;
}

bool MemoryStore::EndGroup(bool commit) {
  if (group_depth_ == 0) return false;
  // The failure lasts until the outermost end: with an abandoned inner group, the outer commit
  // brings the depth to 0, restores the copy and returns false.
  if (!commit) group_failed_ = true;
  if (--group_depth_ > 0) return !group_failed_;
  const bool kept = !group_failed_;
  if (!kept) {
    values_ = std::move(before_group_);
    log::Error("a group of preference writes was not saved; none of its values was changed");
  }
  before_group_.clear();
  group_failed_ = false;
  return kept;
}

std::vector<std::string> MemoryStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

}  // namespace engine
