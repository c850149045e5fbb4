#include "engine/store/sqlite_database.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/store/store_counters.h"

namespace engine {
namespace {

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A file: URI for a path, so that read-only flags can be passed; only the characters URIs
// reserve are escaped.
std::string FileUri(const std::string& path, const std::string& query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?" + query;
}

std::string TimeStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

std::shared_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path) {
  std::shared_ptr<SqliteDatabase> db(new SqliteDatabase(path));
  if (!db->TakeLock()) return db;
  int rc = db->OpenConnection(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path);
  if (rc == SQLITE_OK) rc = db->Prepare(false);
  if (IsDamage(rc)) {
    log::Error("preference database " + path + " is damaged (" + sqlite3_errstr(rc) +
               "); starting with empty preferences");
    db->Close();
    if (!db->SetAside()) return db;  // unusable: never write over a file we could not keep
    rc = db->OpenConnection(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path);
    if (rc == SQLITE_OK) rc = db->Prepare(false);
  }
  if (rc == SQLITE_OK && !sqlite3_db_readonly(db->db_, "main")) {
    db->mode_ = Mode::ReadWrite;
    db->SetAsideForeignSchema();
    return db;
  }
  db->Close();

  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    db->problem_ = "cannot create " + path + " (" + sqlite3_errstr(rc) + ")";
    log::Error("cannot create preference database " + path + " (" + sqlite3_errstr(rc) +
               "); preferences will not be saved");
    return db;
  }
  // The file is there but cannot be written: read what it holds. A WAL file left by an
  // earlier run is read too when its index can be opened; otherwise the file is read as
  // immutable (the WAL stays on disk for the next writable open).
  for (const char* query : {"mode=ro", "immutable=1"}) {
    rc = db->OpenConnection(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, FileUri(path, query));
    if (rc == SQLITE_OK) rc = db->Prepare(true);
    if (rc == SQLITE_OK) {
      log::Error("preference database " + path +
                 " cannot be written; preferences are read-only, changes will not be saved");
      db->problem_ = path + " cannot be written";
      db->mode_ = Mode::ReadOnly;
      return db;
    }
    db->Close();
    if (IsDamage(rc)) break;
  }
  db->problem_ = "cannot read " + path + " (" + sqlite3_errstr(rc) + ")";
  log::Error("cannot read preference database " + path + " (" + sqlite3_errstr(rc) +
             "); preferences will not be saved");
  return db;
}

bool SqliteDatabase::TakeLock() {
  // One process per database: a second one would overwrite the first's progress with its own
  // copy in memory. The lock is the kernel's, so a killed process never leaves it behind.
  const std::string lock_path = path_ + ".lock";
  lock_fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_fd_ < 0) {
    // A folder that cannot hold the lock file cannot hold the database either; opening
    // goes on so that the reason is the database's own.
    return true;
  }
  // A process just killed may hold it for a moment more while the kernel takes it down: the
  // lock is waited for as long as SQLite waits for its own.
  int error = 0;
  for (int waited_ms = 0;; waited_ms += 20) {
    if (flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) return true;
    error = errno;
    if (error != EWOULDBLOCK || waited_ms >= 2000) break;
    usleep(20 * 1000);
  }
  close(lock_fd_);
  lock_fd_ = -1;
  if (error != EWOULDBLOCK) return true;
  problem_ = "another Crease process is using " + path_;
  log::Error("preference database " + path_ +
             " is in use by another Crease process; this one will not read or save progress");
  return false;
}

void SqliteDatabase::SetAsideForeignSchema() {
  // The file is the player's to change: a trigger or view planted in it would run on the
  // game's own writes or reads. Only the two stores' tables belong here.
  std::vector<std::pair<std::string, std::string>> foreign;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_schema", -1, &stmt, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    auto text = [stmt](int i) {
      const unsigned char* t = sqlite3_column_text(stmt, i);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    const std::string type = text(0), name = text(1);
    if (type == "table" && (name == "preferences" || name == "secure_preferences")) continue;
    foreign.emplace_back(type, name);
  }
  sqlite3_finalize(stmt);
  for (const auto& [type, name] : foreign) {
    if (type == "trigger" || type == "view") {
      std::string quoted = "\"";
      for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      quoted += "\"";
      Exec("DROP " + std::string(type == "trigger" ? "TRIGGER" : "VIEW") + " IF EXISTS " + quoted);
      log::Error("preference database " + path_ + " held a " + type + " '" + name +
                 "' the game did not make; it was removed");
    } else {
      log::Error("preference database " + path_ + " holds a " + type + " '" + name +
                 "' the game did not make; the game never uses it");
    }
  }
}

SqliteDatabase::~SqliteDatabase() {
  Close();
  if (lock_fd_ >= 0) close(lock_fd_);
}

int SqliteDatabase::OpenConnection(int flags, const std::string& uri) {
  int rc = sqlite3_open_v2(uri.c_str(), &db_, flags, store_counters_detail::CountingVfsName());
  if (rc != SQLITE_OK) {
    Close();
    return rc;
  }
  sqlite3_commit_hook(
      db_,
      [](void* self) {
        // Only a transaction that changed something is a commit the disk sees.
        auto* db = static_cast<SqliteDatabase*>(self);
        const int64_t changes = sqlite3_total_changes64(db->db_);
        if (changes != db->changes_at_last_commit_) {
          db->changes_at_last_commit_ = changes;
          ++db->commits_;
          store_counters_detail::CountCommit();
        }
        return 0;
      },
      this);
  return rc;
}

void SqliteDatabase::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqliteDatabase::Prepare(bool read_only) {
  // Another game process may hold the write lock for a moment.
  sqlite3_busy_timeout(db_, 2000);
  auto single_row = [this](const char* sql, std::string* first_column) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      if (first_column) *first_column = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    } else {
      rc = sqlite3_extended_errcode(db_);
    }
    sqlite3_finalize(stmt);
    return rc;
  };
  // Nothing stored in the file (a trigger, a view) may call functions with side effects.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  std::string value;
  if (!read_only) {
    int rc = single_row("PRAGMA journal_mode=WAL", &value);
    if (rc != SQLITE_OK) return rc;
    if (value != "wal") return SQLITE_READONLY;
    if ((rc = single_row("PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK) return rc;
  }
  int rc = single_row("PRAGMA quick_check", &value);
  if (rc != SQLITE_OK) return rc;
  if (value != "ok") {
    log::Error("preference database " + path_ + " failed its check: " + value);
    return SQLITE_CORRUPT;
  }
  return SQLITE_OK;
}

bool SqliteDatabase::SetAside() {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string base = path_ + ".corrupt-" + TimeStamp();
  std::string aside = base;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  if (ec) {
    log::Error("cannot move damaged preference database aside (" + ec.message() +
               "); it is left untouched and preferences will not be saved");
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
  }
  set_aside_path_ = aside;
  log::Error("damaged preference database kept as " + aside);
  return true;
}

bool SqliteDatabase::Exec(const std::string& sql) {
  if (!db_) return false;
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    log::Error("preference database " + path_ + ": " + (message ? message : sqlite3_errstr(rc)));
    sqlite3_free(message);
    return false;
  }
  return true;
}

void SqliteDatabase::BeginGroup() {
  if (group_depth_++ > 0) return;
  group_failed_ = false;
  if (!writable() || !Exec("BEGIN IMMEDIATE")) group_failed_ = true;
}

void SqliteDatabase::WriteFailed() {
  if (group_depth_ > 0) group_failed_ = true;
}

bool SqliteDatabase::EndGroup(bool commit) {
  if (group_depth_ == 0) return false;
  if (!commit) group_failed_ = true;
  if (--group_depth_ > 0) return !group_failed_;
  const bool in_transaction = db_ && !sqlite3_get_autocommit(db_);
  bool kept = !group_failed_ && in_transaction && Exec("COMMIT");
  if (!kept) {
    // A failed COMMIT (or a failed statement) may leave the transaction open, or SQLite may
    // already have rolled it back; either way nothing of the group stays.
    if (db_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    log::Error("preference database " + path_ +
               ": a group of writes was not saved; none of its values was changed");
  }
  group_failed_ = false;
  return kept;
}

Statement::Statement(sqlite3* db, const char* sql) {
  if (!db) return;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
    log::Error(std::string("preference database: cannot prepare statement: ") + sqlite3_errmsg(db));
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = other.stmt_;
    other.stmt_ = nullptr;
  }
  return *this;
}

void Statement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

}  // namespace engine
