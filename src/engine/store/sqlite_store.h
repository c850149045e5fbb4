#pragma once
// The plain preference store: a key/value table in the preference database. Values keep
// their type (integer, float or text); reading a key as another type gives nothing. Every
// write is one committed transaction (see SqliteDatabase).
#include <memory>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_database.h"

namespace engine {

class SqliteStore : public KeyValueStore {
 public:
  explicit SqliteStore(std::shared_ptr<SqliteDatabase> db);

  bool HasKey(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  std::optional<int64_t> GetInt(const std::string& key) const override;
  std::optional<double> GetFloat(const std::string& key) const override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool SetInt(const std::string& key, int64_t value) override;
  bool SetFloat(const std::string& key, double value) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  using KeyValueStore::GetFloat;
  using KeyValueStore::GetInt;
  using KeyValueStore::GetString;

 protected:
  // Groups are the database's, shared with the other store of the file.
  void BeginGroup() override { db_->BeginGroup(); }
  bool EndGroup(bool commit) override { return db_->EndGroup(commit); }

 public:

 private:
  // Runs the lookup and hands the value column to read; false when the key is absent.
  template <typename Read>
  bool Lookup(const std::string& key, Read&& read) const;
  template <typename Bind>
  bool Write(const std::string& key, Bind&& bind);
  bool CanWrite(const std::string& what) const;

  std::shared_ptr<SqliteDatabase> db_;
  mutable Statement select_;
  Statement upsert_;
  Statement delete_;
  Statement delete_all_;
};

}  // namespace engine
