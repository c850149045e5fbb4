#pragma once
// Both preference stores of a data folder, over its one database file.
#include <memory>
#include <string>

#include "engine/store/encrypted_store.h"
#include "engine/store/sqlite_database.h"
#include "engine/store/sqlite_store.h"

namespace engine {

inline constexpr const char* kPreferenceDatabaseName = "preferences.sqlite";

struct PreferenceStores {
  std::shared_ptr<SqliteDatabase> database;
  std::unique_ptr<SqliteStore> plain;
  std::unique_ptr<EncryptedStore> secure;  // its HasKey also answers for plain names
  // Why progress cannot be saved here (the database or the store key), empty when it can.
  std::string problem;
  bool CanSave() const { return problem.empty() && database->writable() && secure->available(); }
};

// Creates the folder when needed, opens "<dir>/preferences.sqlite" and the store key (see
// LoadOrCreateStoreKey). Never fails: a store that cannot work reads absent and refuses writes.
PreferenceStores OpenPreferenceStores(const std::string& data_dir);

}  // namespace engine
