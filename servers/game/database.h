#pragma once
// The server's storage: SQLite (one file in the data folder, WAL) or PostgreSQL (several
// server processes on one database). The actions speak one SQL to both: parameters are $1,
// $2 … and always bound, never spliced into the text; numbers that take part in arithmetic
// are CAST in the statement. Each worker thread borrows a connection of its own.
#include <memory>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace crease_server {

using Params = std::vector<std::string>;
using Row = std::vector<std::optional<std::string>>;
using Rows = std::vector<Row>;

struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Dialect { Sqlite, Postgres };

// One connection. Statements outside a transaction commit on their own.
class Connection {
 public:
  virtual ~Connection() = default;
  virtual Rows Query(const std::string& sql, const Params& params = {}) = 0;
  // A write transaction: SQLite takes the write lock at once so that it cannot deadlock.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
};

class Database {
 public:
  virtual ~Database() = default;
  virtual Dialect Kind() const = 0;
  // A fresh connection (the pool keeps them).
  virtual std::unique_ptr<Connection> Connect() = 0;
  // How many connections may be open at once (0: no limit).
  virtual int MaxConnections() const { return 0; }
};

// "--data-dir DIR": DIR/crease-server.sqlite. "postgresql://…": that database.
std::unique_ptr<Database> OpenSqlite(const std::string& path);
std::unique_ptr<Database> OpenPostgres(const std::string& url);

// Connections handed out one per request and given back afterwards.
class ConnectionPool {
 public:
  explicit ConnectionPool(Database& db) : db_(db) {}
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Connection> c) : pool_(pool), c_(std::move(c)) {}
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& operator*() { return *c_; }
    Connection* operator->() { return c_.get(); }
    // A connection that failed is closed instead of going back.
    void Discard() { discard_ = true; }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<Connection> c_;
    bool discard_ = false;
  };
  Lease Borrow();
  Dialect Kind() const { return db_.Kind(); }

 private:
  friend class Lease;
  Database& db_;
  std::vector<std::unique_ptr<Connection>> idle_;
  int open_ = 0;
  std::mutex mutex_;
  std::condition_variable returned_;
};

// A write transaction that rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(Connection& c) : c_(c) { c_.Begin(); }
  ~Transaction() {
    if (open_) try { c_.Rollback(); } catch (...) {}
  }
  void Commit() { open_ = false; c_.Commit(); }

 private:
  Connection& c_;
  bool open_ = true;
};

// The URL with its password replaced by "***", for the log.
std::string RedactedUrl(const std::string& url);

}  // namespace crease_server
