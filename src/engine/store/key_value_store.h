#pragma once
// The preference stores the game keeps its progress in: integers, floats and texts by key.
// Both the plain store and the encrypted store implement this. A read of a missing (or
// unreadable) key returns the fallback; writes are committed when they return true, except
// inside a Transaction, whose writes are kept together or not at all.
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

  // A group of writes kept whole or not at all: the writes made to the store while it is open
  // become durable together when it commits; a process killed before that keeps none of
  // them. The two stores of one preference database share their groups, so a group opened
  // on either covers writes to both. Groups nest: an inner group joins the outer one, and
  // one that is abandoned or fails makes the outer commit fail too. A group that ends
  // without Commit, or whose commit fails, is rolled back.
  class Transaction {
   public:
    explicit Transaction(KeyValueStore& store) : store_(store) { store_.BeginGroup(); }
    ~Transaction() {
      if (open_) store_.EndGroup(false);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // True when the group's writes are kept (for an inner group: joined to a healthy outer
    // one); false, with a logged error, when none of them is.
    bool Commit() {
      if (!open_) return false;
      open_ = false;
      return store_.EndGroup(true);
    }

   private:
    KeyValueStore& store_;
    bool open_ = true;
  };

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

 protected:
  // The group bookkeeping of Transaction. A store without groups keeps each write as it is
  // made: it can commit a group but cannot take one back.
  virtual void BeginGroup() {}
  virtual bool EndGroup(bool commit) {
    if (!commit) LogUngroupedAbandon();
    return commit;
  }

 private:
  static void LogUngroupedAbandon();
};

}  // namespace engine
