#pragma once
// Helpers shared by the preference store tests: opening a data folder, and raw access to the
// database file to damage it the way a disk, a user or another program could.
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/store/preference_stores.h"

namespace storetest {

inline std::string DatabasePath(const std::string& dir) {
  return dir + "/" + engine::kPreferenceDatabaseName;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file directly (outside the stores); returns the first column of each row.
inline std::vector<std::vector<unsigned char>> RawQuery(const std::string& dir, const std::string& sql,
                                                        const std::vector<std::vector<unsigned char>>& blobs = {}) {
  sqlite3* db = nullptr;
  sqlite3_open(DatabasePath(dir).c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  std::vector<std::vector<unsigned char>> rows;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    for (size_t i = 0; i < blobs.size(); ++i)
      sqlite3_bind_blob(stmt, static_cast<int>(i + 1), blobs[i].data(),
                        static_cast<int>(blobs[i].size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, 0));
      rows.emplace_back(p, p + sqlite3_column_bytes(stmt, 0));
    }
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

}  // namespace storetest
