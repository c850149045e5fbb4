// SQLite storage: one file, one connection that the serving threads take in turn (SQLite
// writes one at a time anyway), held in exclusive locking mode so that a commit costs no file
// locks; WAL, so a crash loses at most the last commits, never the file. One server process
// owns the file; several processes share a PostgreSQL database instead.
#include <sqlite3.h>

#include <map>

#include "database.h"

namespace crease_server {
namespace {

// "$1" in the shared SQL becomes SQLite's "?1".
std::string ToSqlite(const std::string& sql) {
  std::string out = sql;
  for (char& c : out)
    if (c == '$') c = '?';
  return out;
}

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                                 SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw DatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 10000);
    Query("PRAGMA locking_mode=EXCLUSIVE", {});
    Query("PRAGMA journal_mode=WAL", {});
    Query("PRAGMA synchronous=NORMAL", {});
    Query("PRAGMA foreign_keys=ON", {});
  }
  ~SqliteConnection() override {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  Rows Query(const std::string& sql, const Params& params) override {
    sqlite3_stmt* stmt = Prepare(sql);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < params.size(); ++i)
      sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(),
                        static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
    Rows rows;
    for (;;) {
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        throw DatabaseError(message);
      }
      Row row;
      int n = sqlite3_column_count(stmt);
      for (int c = 0; c < n; ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
          row.emplace_back(std::nullopt);
        } else {
          auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          row.emplace_back(std::string(text, sqlite3_column_bytes(stmt, c)));
        }
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    return rows;
  }
  void Begin() override { Query("BEGIN IMMEDIATE", {}); }
  void Commit() override { Query("COMMIT", {}); }
  void Rollback() override { Query("ROLLBACK", {}); }

 private:
  sqlite3_stmt* Prepare(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    std::string text = ToSqlite(sql);
    if (sqlite3_prepare_v2(db_, text.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
      throw DatabaseError(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    statements_.emplace(sql, stmt);
    return stmt;
  }
  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}
  Dialect Kind() const override { return Dialect::Sqlite; }
  int MaxConnections() const override { return 1; }
  std::unique_ptr<Connection> Connect() override {
    return std::make_unique<SqliteConnection>(path_);
  }

 private:
  std::string path_;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::string& path) {
  auto db = std::make_unique<SqliteDatabase>(path);
  { SqliteConnection check(path); }  // fails now, at start, when the file cannot be opened
  return db;
}

}  // namespace crease_server
