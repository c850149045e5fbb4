// PostgreSQL storage through libpqxx: one connection per worker thread, statements sent with
// their parameters apart from the text.
#include <pqxx/pqxx>

#include "database.h"

namespace crease_server {
namespace {

// One libpqxx connection with at most one open transaction. work_ is declared after conn_ so that
// it is destroyed first, as a transaction must not outlive its connection.
class PostgresConnection final : public Connection {
 public:
  // The try covers the member initializer, so a failed connection also leaves as DatabaseError.
  explicit PostgresConnection(const std::string& url) try : conn_(url) {
  } catch (const std::exception& e) {
    throw DatabaseError(std::string("cannot connect to PostgreSQL: ") + e.what());
  }

  Rows Query(const std::string& sql, const Params& params) override {
    try {
      pqxx::result result;
      // Between Begin and Commit or Rollback a statement joins the open transaction; otherwise it
      // runs alone and takes effect at once.
      if (work_) {
        result = work_->exec_params(sql, pqxx::prepare::make_dynamic_params(params));
      } else {
        pqxx::nontransaction once(conn_);
        result = once.exec_params(sql, pqxx::prepare::make_dynamic_params(params));
      }
      Rows rows;
      rows.reserve(result.size());
      for (const auto& r : result) {
        Row row;
        for (const auto& field : r) {
          // SQL NULL becomes nullopt, which keeps it distinct from an empty string.
          if (field.is_null()) row.emplace_back(std::nullopt);
          else row.emplace_back(std::string(field.c_str(), field.size()));
        }
        rows.push_back(std::move(row));
      }
      return rows;
    } catch (const pqxx::sql_error& e) {
      throw DatabaseError(e.what());
    } catch (const pqxx::broken_connection& e) {
      throw DatabaseError(std::string("connection lost: ") + e.what());
    }
  }
  void Begin() override { work_ = std::make_unique<pqxx::work>(conn_); }
  void Commit() override {
    // Needs an earlier Begin. Moving the transaction out first leaves work_ empty even when the
    // commit fails, so later queries run alone.
    auto work = std::move(work_);
    try {
      work->commit();
    } catch (const std::exception& e) {
      throw DatabaseError(e.what());
    }
  }
  void Rollback() override {
    auto work = std::move(work_);
    // Without an open transaction this does nothing.
    if (work) work->abort();
  }

 private:
  pqxx::connection conn_;
  std::unique_ptr<pqxx::work> work_;
};

class PostgresDatabase final : public Database {
 public:
  explicit PostgresDatabase(std::string url) : url_(std::move(url)) {}
  Dialect Kind() const override { return Dialect::Postgres; }
  std::unique_ptr<Connection> Connect() override {
    return std::make_unique<PostgresConnection>(url_);
  }

 private:
  std::string url_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& url) {
  auto db = std::make_unique<PostgresDatabase>(url);
  // A trial connection, dropped at once, so a bad URL or an unreachable server fails at the start
  // and not at the first request.
  db->Connect();
  return db;
}

}  // namespace crease_server
