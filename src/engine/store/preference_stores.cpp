/*
 * Opens the folder's database and builds both stores over it; the plain store comes first because
 * the secure one keeps a pointer to it.
 */
#include "engine/store/preference_stores.h"

#include "engine/paths.h"

namespace engine {

PreferenceStores OpenPreferenceStores(const std::string& data_dir) {
  PreferenceStores stores;
  paths::EnsureDir(data_dir);
  stores.database = SqliteDatabase::Open(data_dir + "/" + kPreferenceDatabaseName);
  stores.plain = std::make_unique<SqliteStore>(stores.database);
  std::string key_problem;
  // Without an open database no store key is loaded or created.
  auto key = stores.database->handle() ? LoadOrCreateStoreKey(data_dir, &key_problem) : std::nullopt;
  stores.secure = std::make_unique<EncryptedStore>(stores.database, key, stores.plain.get());
  stores.problem = stores.database->problem();
  // The database's own problem takes precedence over the key's.
  if (stores.problem.empty() && !stores.secure->available()) stores.problem = key_problem;
  return stores;
}

}  // namespace engine
