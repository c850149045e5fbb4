#pragma once
// The one SQLite database file that holds both preference stores.
//
// Durability: the file runs in WAL mode with synchronous=FULL, so every write the stores make
// is its own committed transaction, fsynced before the write returns (one fsync per commit),
// unless a write group is open: then the group's writes are one transaction, committed when
// the outermost group ends.
// A process killed at any moment leaves each value at its previous or its new state; a power
// cut cannot lose a write that has returned true.
//
// Failure handling happens when the file is opened:
// - a file that is not a database, or fails SQLite's quick check, is renamed aside
//   ("<name>.corrupt-<time>", kept for inspection) with a logged error, and a fresh one is made;
// - a file that cannot be written (read-only folder or file) is opened read-only with a logged
//   error: reads work, every write returns false;
// - a file that cannot be opened at all leaves the database unusable: reads are absent and
//   writes return false, all logged;
// - a file another process has open (it holds "<name>.lock") is not opened at all: one
//   process per data folder;
// - the file is trusted by nobody: its schema may not call functions with side effects, and
//   triggers or views the game did not make are removed with a logged error.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class SqliteDatabase {
 public:
  enum class Mode { ReadWrite, ReadOnly, Unusable };

  // Opens (creating when missing) the database file at path. Never throws.
  static std::shared_ptr<SqliteDatabase> Open(const std::string& path);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  Mode mode() const { return mode_; }
  bool writable() const { return mode_ == Mode::ReadWrite; }
  const std::string& path() const { return path_; }
  // Where a corrupt file was moved on opening; empty when none was.
  const std::string& set_aside_path() const { return set_aside_path_; }
  // Null when unusable.
  sqlite3* handle() const { return db_; }
  // Why the file cannot be written (empty when it can): shown to the player by the tools.
  const std::string& problem() const { return problem_; }
  // Transactions this database has committed that changed something, its stores' own writes
  // and groups alike.
  uint64_t commits() const { return commits_; }

  // Runs a statement without parameters (schema set-up); false with a logged error.
  bool Exec(const std::string& sql);

  // Write groups of both stores of the file (see KeyValueStore::Transaction). The outermost
  // group holds the write lock from its start (BEGIN IMMEDIATE) to its end.
  void BeginGroup();
  // Ends a group; the outermost one commits, or rolls back when commit is false or any part
  // of the group failed. False when the group's writes are not kept, with a logged error.
  bool EndGroup(bool commit);
  // A store's write failed: an open group can no longer be kept whole.
  void WriteFailed();
  // While an open group has failed, writes are refused, so that none of it is kept alone.
  bool group_failed() const { return group_depth_ > 0 && group_failed_; }

 private:
  explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}
  int OpenConnection(int flags, const std::string& uri);
  void Close();
  // Applies the journal settings and checks the file; returns an SQLite result code.
  int Prepare(bool read_only);
  bool SetAside();
  // The exclusive lock of "<path>.lock"; false when another process holds it.
  bool TakeLock();
  // Removes triggers and views the game did not make, and names other foreign objects.
  void SetAsideForeignSchema();

  std::string path_;
  std::string set_aside_path_;
  sqlite3* db_ = nullptr;
  Mode mode_ = Mode::Unusable;
  int group_depth_ = 0;
  bool group_failed_ = false;
  std::string problem_;
  uint64_t commits_ = 0;
  int64_t changes_at_last_commit_ = 0;
  int lock_fd_ = -1;
};

// A prepared statement that resets itself after each use. Values are always bound as
// parameters: no SQL text is ever built from keys or values.
class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
  Statement& operator=(Statement&& other) noexcept;

  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  // Clears bindings and results so the statement can run again.
  void Reset();

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when the scope ends.
class StatementUse {
 public:
  explicit StatementUse(Statement& s) : s_(s) {}
  ~StatementUse() { s_.Reset(); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  Statement& s_;
};

}  // namespace engine
