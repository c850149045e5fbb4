#include "engine/store/preference_stores.h"

#include "engine/paths.h"

namespace engine {

PreferenceStores OpenPreferenceStores(const std::string& data_dir) {
  PreferenceStores stores;
  paths::EnsureDir(data_dir);
  stores.database = SqliteDatabase::Open(data_dir + "/" + kPreferenceDatabaseName);
  stores.plain = std::make_unique<SqliteStore>(stores.database);
  stores.secure = std::make_unique<EncryptedStore>(stores.database, LoadOrCreateStoreKey(data_dir),
                                                   stores.plain.get());
  return stores;
}

}  // namespace engine
