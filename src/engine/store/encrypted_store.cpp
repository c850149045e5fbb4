/*
 * Keeps each preference as one sealed row of secure_preferences. The constructor derives the
 * subkeys, then makes the table, then prepares the statements that the other methods share. The
 * typed setters turn a value into bytes for Seal; the typed getters take the bytes back from Open
 * and check type tag and length. Seal and the deletes pass CanWrite first, and a refused or failed
 * write marks the database's open group as failed, so a Transaction cannot commit only part of its
 * writes.
 */
#include "engine/store/encrypted_store.h"

#include <sodium.h>

#include <cstring>

#include "engine/log.h"

namespace engine {
namespace {

// The derivation context is exactly crypto_kdf_CONTEXTBYTES characters; the extra element holds
// the literal's terminator. Another context gives other subkeys, and existing rows would then
// count as foreign.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "CrsPrefs";
constexpr size_t kHashSize = 32;
constexpr size_t kFingerprintSize = 16;
constexpr size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// The type tag is the first plaintext byte, so it is sealed along with the value.
constexpr char kInt = 'i', kFloat = 'f', kText = 's';

// SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary, such as the hash DeleteKey passes,
// may be gone before the statement is stepped.
void BindBlob(sqlite3_stmt* s, int index, const std::vector<unsigned char>& bytes) {
  sqlite3_bind_blob(s, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

// Fixes the byte order whatever the machine's own: 258 (0x0102) becomes 02 01 followed by six zero
// bytes.
void PutLittleEndian(uint64_t v, unsigned char* out) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Each byte is widened before the shift, because a plain int cannot be shifted by 32 or more.
uint64_t GetLittleEndian(const unsigned char* in) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(in[i]) << (8 * i);
  return v;
}

}  // namespace

EncryptedStore::EncryptedStore(std::shared_ptr<SqliteDatabase> db,
                               const std::optional<StoreKey>& key, const KeyValueStore* plain)
    : db_(std::move(db)), plain_(plain) {
  // sodium_init returns 1 when it has already run, so only a negative result is a failure.
  if (!key || sodium_init() < 0) {
    log::Error("encrypted preferences are unavailable: no store key");
  } else {
    unsigned char fingerprint_key[32];
    // The numbers 1, 2 and 3 give unrelated subkeys for names, values and the fingerprint.
    // Renumbering them would make existing rows impossible to find or open.
    crypto_kdf_derive_from_key(name_key_, sizeof name_key_, 1, kKdfContext, key->bytes.data());
    crypto_kdf_derive_from_key(value_key_, sizeof value_key_, 2, kKdfContext, key->bytes.data());
    crypto_kdf_derive_from_key(fingerprint_key, sizeof fingerprint_key, 3, kKdfContext,
                               key->bytes.data());
    fingerprint_.resize(kFingerprintSize);
    // The hashed message is empty, so the result depends on the store key alone and is the same at
    // each opening.
    crypto_generichash(fingerprint_.data(), fingerprint_.size(), fingerprint_key,
                       sizeof fingerprint_key, nullptr, 0);
    sodium_memzero(fingerprint_key, sizeof fingerprint_key);
    has_key_ = true;
  }
  // The table must exist before the statements below are prepared, since SQLite resolves table
  // names while preparing.
  if (db_->writable()) {
    db_->Exec("CREATE TABLE IF NOT EXISTS secure_preferences (name_hash BLOB PRIMARY KEY NOT "
              "NULL, key_id BLOB NOT NULL, value BLOB NOT NULL) WITHOUT ROWID");
  }
  sqlite3* h = db_->handle();
  if (!h || !has_key_) return;
  select_ = Statement(h, "SELECT key_id, value FROM secure_preferences WHERE name_hash = ?1");
  count_foreign_ = Statement(h, "SELECT count(*) FROM secure_preferences WHERE key_id != ?1");
  if (db_->writable()) {
    upsert_ = Statement(h, "INSERT OR REPLACE INTO secure_preferences (name_hash, key_id, value) "
                           "VALUES (?1, ?2, ?3)");
    delete_ = Statement(h, "DELETE FROM secure_preferences WHERE name_hash = ?1");
    delete_all_ = Statement(h, "DELETE FROM secure_preferences WHERE key_id = ?1");
  }
  if (int64_t foreign = ForeignValueCount(); foreign > 0)
    log::Error(std::to_string(foreign) +
               " encrypted preference values were written with another store key; they read "
               "as absent and are kept (restore the earlier key file to read them)");
}

// sodium_memzero is not optimised away, as a memset just before destruction could be.
EncryptedStore::~EncryptedStore() {
  sodium_memzero(name_key_, sizeof name_key_);
  sodium_memzero(value_key_, sizeof value_key_);
}

// Also 0 when the rows cannot be counted.
int64_t EncryptedStore::ForeignValueCount() const {
  if (!count_foreign_.ok()) return 0;
  StatementUse use(count_foreign_);
  BindBlob(count_foreign_.get(), 1, fingerprint_);
  if (sqlite3_step(count_foreign_.get()) != SQLITE_ROW) return 0;
  return sqlite3_column_int64(count_foreign_.get(), 0);
}

// The same name and subkey give the same 32 bytes, which serve both as the row's primary key and
// as the associated data of its value.
EncryptedStore::Bytes EncryptedStore::NameHash(const std::string& key) const {
  Bytes hash(kHashSize);
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(key.data()),
                     key.size(), name_key_, sizeof name_key_);
  return hash;
}

// Keeps a preference that is read repeatedly from filling the log. Seal forgets the hash after a
// successful write, so later damage is reported again.
void EncryptedStore::ReportOnce(const Bytes& hash, const std::string& message) const {
  if (reported_.insert(hash).second) log::Error(message);
}

std::optional<EncryptedStore::Bytes> EncryptedStore::Open(const std::string& key) const {
  if (!select_.ok()) return std::nullopt;
  Bytes hash = NameHash(key);
  StatementUse use(select_);
  BindBlob(select_.get(), 1, hash);
  int rc = sqlite3_step(select_.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    log::Error("encrypted preference '" + key + "' cannot be read: " +
               sqlite3_errmsg(db_->handle()));
    return std::nullopt;
  }
  // Copies the column, because SQLite's pointer is valid only until the statement moves on or is
  // reset.
  auto column = [&](int i) {
    const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(select_.get(), i));
    return Bytes(p, p + sqlite3_column_bytes(select_.get(), i));
  };
  Bytes key_id = column(0);
  Bytes sealed = column(1);
  // Compared before decrypting, so that a replaced store key is reported as such and not as a
  // failed integrity check.
  if (key_id != fingerprint_) {
    ReportOnce(hash, "encrypted preference '" + key +
                         "' was written with another store key; read as absent");
    return std::nullopt;
  }
  // The smallest row is 24 bytes of nonce, 16 of authentication tag and 1 type tag, 41 in all. The
  // check also keeps the unsigned subtraction below from wrapping.
  if (sealed.size() < kNonceSize + kTagSize + 1) {
    ReportOnce(hash, "encrypted preference '" + key + "' is truncated; read as absent");
    return std::nullopt;
  }
  Bytes plain(sealed.size() - kNonceSize - kTagSize);
  unsigned long long plain_size = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          plain.data(), &plain_size, nullptr, sealed.data() + kNonceSize,
          sealed.size() - kNonceSize, hash.data(), hash.size(), sealed.data(), value_key_) != 0) {
    ReportOnce(hash, "encrypted preference '" + key +
                         "' failed its integrity check (changed, or copied from another key); "
                         "read as absent");
    return std::nullopt;
  }
  plain.resize(plain_size);
  return plain;
}

// Opens the value instead of only finding its row, so a damaged or foreign row counts as missing
// unless the plain store has the name.
bool EncryptedStore::HasKey(const std::string& key) const {
  if (Open(key)) return true;
  return plain_ && plain_->HasKey(key);
}

// An empty text is stored as its tag alone and returns as an empty string, not as absent.
std::optional<std::string> EncryptedStore::GetString(const std::string& key) const {
  auto plain = Open(key);
  if (!plain || plain->empty() || (*plain)[0] != kText) return std::nullopt;
  return std::string(plain->begin() + 1, plain->end());
}

// Nine bytes are the tag and an eight-byte number. A value stored as a float is absent here, not
// converted.
std::optional<int64_t> EncryptedStore::GetInt(const std::string& key) const {
  auto plain = Open(key);
  if (!plain || plain->size() != 9 || (*plain)[0] != kInt) return std::nullopt;
  return static_cast<int64_t>(GetLittleEndian(plain->data() + 1));
}

std::optional<double> EncryptedStore::GetFloat(const std::string& key) const {
  auto plain = Open(key);
  if (!plain || plain->size() != 9 || (*plain)[0] != kFloat) return std::nullopt;
  uint64_t bits = GetLittleEndian(plain->data() + 1);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Refuses writes once the group has failed: if its BEGIN had failed, a write let through would be
// committed on its own, outside the group.
bool EncryptedStore::CanWrite(const std::string& key) const {
  if (has_key_ && db_->writable() && upsert_.ok() && !db_->group_failed()) return true;
  const char* why = !has_key_              ? "no store key"
                    : db_->group_failed() ? "its group of writes has already failed"
                                          : "the preference database cannot be written";
  log::Error("encrypted preference '" + key + "' not saved: " + why);
  db_->WriteFailed();
  return false;
}

// The row's value is nonce, ciphertext, authentication tag. An integer has 9 plaintext bytes and
// so takes 24 + 9 + 16 = 49.
bool EncryptedStore::Seal(const std::string& key, char tag, const unsigned char* data,
                          size_t size) {
  if (!CanWrite(key)) return false;
  Bytes plain(1 + size);
  plain[0] = static_cast<unsigned char>(tag);
  if (size) std::memcpy(plain.data() + 1, data, size);
  Bytes hash = NameHash(key);
  Bytes sealed(kNonceSize + plain.size() + kTagSize);
  // Each write needs a fresh nonce under the same key; 24 random bytes make a repeat negligible.
  randombytes_buf(sealed.data(), kNonceSize);
  unsigned long long sealed_size = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + kNonceSize, &sealed_size,
                                             plain.data(), plain.size(), hash.data(), hash.size(),
                                             nullptr, sealed.data(), value_key_);
  sodium_memzero(plain.data(), plain.size());
  sealed.resize(kNonceSize + sealed_size);
  StatementUse use(upsert_);
  BindBlob(upsert_.get(), 1, hash);
  BindBlob(upsert_.get(), 2, fingerprint_);
  BindBlob(upsert_.get(), 3, sealed);
  if (sqlite3_step(upsert_.get()) == SQLITE_DONE) {
    reported_.erase(hash);
    return true;
  }
  log::Error("encrypted preference '" + key + "' not saved: " + sqlite3_errmsg(db_->handle()));
  db_->WriteFailed();
  return false;
}

bool EncryptedStore::SetString(const std::string& key, const std::string& value) {
  return Seal(key, kText, reinterpret_cast<const unsigned char*>(value.data()), value.size());
}

bool EncryptedStore::SetInt(const std::string& key, int64_t value) {
  unsigned char bytes[8];
  PutLittleEndian(static_cast<uint64_t>(value), bytes);
  return Seal(key, kInt, bytes, sizeof bytes);
}

// Stores the exact bits, so negative zero and the last digit survive the round trip.
bool EncryptedStore::SetFloat(const std::string& key, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  unsigned char bytes[8];
  PutLittleEndian(bits, bytes);
  return Seal(key, kFloat, bytes, sizeof bytes);
}

// True also when no row matched. A copy in the plain store stays, so HasKey may still answer yes.
bool EncryptedStore::DeleteKey(const std::string& key) {
  if (!CanWrite(key)) return false;
  if (!delete_.ok()) {
    db_->WriteFailed();
    return false;
  }
  StatementUse use(delete_);
  BindBlob(delete_.get(), 1, NameHash(key));
  if (sqlite3_step(delete_.get()) == SQLITE_DONE) return true;
  log::Error("encrypted preference '" + key + "' not deleted: " + sqlite3_errmsg(db_->handle()));
  db_->WriteFailed();
  return false;
}

bool EncryptedStore::DeleteAll() {
  if (!CanWrite("(all)")) return false;
  if (!delete_all_.ok()) {
    db_->WriteFailed();
    return false;
  }
  StatementUse use(delete_all_);
  BindBlob(delete_all_.get(), 1, fingerprint_);
  if (sqlite3_step(delete_all_.get()) == SQLITE_DONE) return true;
  log::Error(std::string("encrypted preferences not deleted: ") + sqlite3_errmsg(db_->handle()));
  db_->WriteFailed();
  return false;
}

}  // namespace engine
