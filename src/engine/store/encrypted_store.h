#pragma once
// The encrypted preference store, in its own table of the preference database.
//
// A key name is stored only as a keyed hash (BLAKE2b keyed with a subkey of the store key),
// so a lookup needs no decryption and the names cannot be read from the file. A value is
// sealed with XChaCha20-Poly1305 under another subkey, with the hashed name as associated
// data: a value copied under another name, a changed byte or a value sealed with another
// store key reads as absent with a logged error, and is left in the file untouched.
//
// Each row also carries a short fingerprint of the store key that wrote it. On opening, rows
// of another key (the key file was lost and made again) are counted and reported: they are
// kept, so that putting the old key file back brings them back.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_database.h"
#include "engine/store/store_key.h"

namespace engine {

class EncryptedStore : public KeyValueStore {
 public:
  // Without a key the store is unavailable: reads are absent, writes return false. When
  // plain is given, HasKey also answers yes for a key the plain store holds under its plain
  // name (the game relies on this for a few keys kept in the plain store).
  EncryptedStore(std::shared_ptr<SqliteDatabase> db, const std::optional<StoreKey>& key,
                 const KeyValueStore* plain = nullptr);
  ~EncryptedStore() override;

  bool HasKey(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  std::optional<int64_t> GetInt(const std::string& key) const override;
  std::optional<double> GetFloat(const std::string& key) const override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool SetInt(const std::string& key, int64_t value) override;
  bool SetFloat(const std::string& key, double value) override;
  bool DeleteKey(const std::string& key) override;
  // Deletes the values of the current store key; values of another key stay.
  bool DeleteAll() override;
  using KeyValueStore::GetFloat;
  using KeyValueStore::GetInt;
  using KeyValueStore::GetString;

 protected:
  // Groups are the database's, shared with the other store of the file.
  void BeginGroup() override { db_->BeginGroup(); }
  bool EndGroup(bool commit) override { return db_->EndGroup(commit); }

 public:

  bool available() const { return has_key_; }
  // Values in the file that were written with another store key.
  int64_t ForeignValueCount() const;

 private:
  using Bytes = std::vector<unsigned char>;
  Bytes NameHash(const std::string& key) const;
  // The decrypted value (type tag first), or nothing when absent or failing its check.
  std::optional<Bytes> Open(const std::string& key) const;
  bool Seal(const std::string& key, char tag, const unsigned char* data, size_t size);
  bool CanWrite(const std::string& key) const;
  void ReportOnce(const Bytes& hash, const std::string& message) const;

  std::shared_ptr<SqliteDatabase> db_;
  const KeyValueStore* plain_;
  bool has_key_ = false;
  unsigned char name_key_[32] = {};
  unsigned char value_key_[32] = {};
  Bytes fingerprint_;
  mutable Statement select_;
  mutable Statement count_foreign_;
  Statement upsert_;
  Statement delete_;
  Statement delete_all_;
  mutable std::set<Bytes> reported_;
};

}  // namespace engine
