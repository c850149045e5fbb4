/*
 * Keeps typed preferences in one SQLite table, using statements that the constructor prepares
 * once. The getters go through Lookup, which binds the key and passes the found row to a callback
 * that checks its type. The setters go through Write, and both Write and the deletions ask
 * CanWrite first. A write that is refused or fails is also reported to the shared database, so
 * that an open group is not committed with a part missing.
 */
#include "engine/store/sqlite_store.h"

#include "engine/log.h"

namespace engine {

// The table is created before the statements, because SQLite cannot prepare a statement on a
// missing table. A read-only database gets just the select, and an unusable one gets no statement.
SqliteStore::SqliteStore(std::shared_ptr<SqliteDatabase> db) : db_(std::move(db)) {
  if (db_->writable()) {
    // No declared type on value: SQLite keeps each value's own type.
    db_->Exec("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) "
              "WITHOUT ROWID");
  }
  sqlite3* h = db_->handle();
  if (!h) return;
  select_ = Statement(h, "SELECT value FROM preferences WHERE key = ?1");
  if (!db_->writable()) return;
  upsert_ = Statement(h, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)");
  delete_ = Statement(h, "DELETE FROM preferences WHERE key = ?1");
  delete_all_ = Statement(h, "DELETE FROM preferences");
}

template <typename Read>
bool SqliteStore::Lookup(const std::string& key, Read&& read) const {
  if (!select_.ok()) return false;
  // The reset runs after read has returned, so the row stays valid inside the callback. Without it
  // the select would stay on its row and hold its read transaction open.
  StatementUse use(select_);
  sqlite3_bind_text(select_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(select_.get());
  if (rc == SQLITE_ROW) return read(select_.get());
  // SQLITE_DONE here means no such key. Other codes are errors: they are logged, yet the caller
  // sees the same false.
  if (rc != SQLITE_DONE)
    log::Error("preference '" + key + "' cannot be read: " + sqlite3_errmsg(db_->handle()));
  return false;
}

bool SqliteStore::HasKey(const std::string& key) const {
  return Lookup(key, [](sqlite3_stmt*) { return true; });
}

std::optional<std::string> SqliteStore::GetString(const std::string& key) const {
  std::optional<std::string> result;
  Lookup(key, [&](sqlite3_stmt* s) {
    // The type is tested before the text is fetched, since SQLite would otherwise convert: a
    // stored integer 5 would come back as "5".
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The length comes from SQLite, so text with zero bytes inside is kept whole. The copy is
    // needed because the pointer dies with the reset.
    result.emplace(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    return true;
  });
  return result;
}

std::optional<int64_t> SqliteStore::GetInt(const std::string& key) const {
  std::optional<int64_t> result;
  Lookup(key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return false;
    result = sqlite3_column_int64(s, 0);
    return true;
  });
  return result;
}

std::optional<double> SqliteStore::GetFloat(const std::string& key) const {
  std::optional<double> result;
  Lookup(key, [&](sqlite3_stmt* s) {
    // Integers are not widened: after SetInt with 3 this finds nothing, while 3.0 saved by
    // SetFloat is found.
    if (sqlite3_column_type(s, 0) != SQLITE_FLOAT) return false;
    result = sqlite3_column_double(s, 0);
    return true;
  });
  return result;
}

// More than a question: a refusal also marks the write as failed in the database.
bool SqliteStore::CanWrite(const std::string& what) const {
  if (!db_->writable()) {
    log::Error("preference " + what + " not saved: the preference database cannot be written");
  } else if (db_->group_failed()) {
    log::Error("preference " + what + " not saved: its group of writes has already failed");
  } else {
    return true;
  }
  db_->WriteFailed();
  return false;
}

// The key is parameter 1; bind must fill parameter 2 with the value, whose bound type becomes the
// stored type.
template <typename Bind>
bool SqliteStore::Write(const std::string& key, Bind&& bind) {
  if (!CanWrite("'" + key + "'")) return false;
  if (!upsert_.ok()) {
    db_->WriteFailed();
    return false;
  }
  StatementUse use(upsert_);
  sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bind(upsert_.get());
  if (sqlite3_step(upsert_.get()) == SQLITE_DONE) return true;
  log::Error("preference '" + key + "' not saved: " + sqlite3_errmsg(db_->handle()));
  db_->WriteFailed();
  return false;
}

bool SqliteStore::SetString(const std::string& key, const std::string& value) {
  return Write(key, [&](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

bool SqliteStore::SetInt(const std::string& key, int64_t value) {
  return Write(key, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

bool SqliteStore::SetFloat(const std::string& key, double value) {
  return Write(key, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

bool SqliteStore::DeleteKey(const std::string& key) {
  if (!CanWrite("'" + key + "'")) return false;
  if (!delete_.ok()) {
    db_->WriteFailed();
    return false;
  }
  StatementUse use(delete_);
  sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  // Deleting an absent key also ends in SQLITE_DONE, so it counts as success.
  if (sqlite3_step(delete_.get()) == SQLITE_DONE) return true;
  log::Error("preference '" + key + "' not deleted: " + sqlite3_errmsg(db_->handle()));
  db_->WriteFailed();
  return false;
}

bool SqliteStore::DeleteAll() {
  if (!CanWrite("deletion")) return false;
  if (!delete_all_.ok()) {
    db_->WriteFailed();
    return false;
  }
  StatementUse use(delete_all_);
  if (sqlite3_step(delete_all_.get()) == SQLITE_DONE) return true;
  log::Error(std::string("preferences not deleted: ") + sqlite3_errmsg(db_->handle()));
  db_->WriteFailed();
  return false;
}

}  // namespace engine
