// Preference writes as the game makes them: each one a committed, fsynced transaction in the
// preference database on the real disk (a temporary folder beside the system's temp files).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/store/preference_stores.h"

namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crease-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void BM_EncryptedStoreWrite(benchmark::State& state) {
  ScratchFolder dir;
  auto stores = engine::OpenPreferenceStores(dir.path());
  int64_t coins = 0;
  for (auto _ : state) {
    if (!stores.secure->SetInt("userCoins", ++coins)) {
      state.SkipWithError("write failed");
      break;
    }
  }
  if (stores.secure->GetInt("userCoins") != coins) state.SkipWithError("value not read back");
}
BENCHMARK(BM_EncryptedStoreWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_EncryptedStoreRead(benchmark::State& state) {
  ScratchFolder dir;
  auto stores = engine::OpenPreferenceStores(dir.path());
  stores.secure->SetInt("userCoins", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(stores.secure->GetInt("userCoins"));
}
BENCHMARK(BM_EncryptedStoreRead)->Unit(benchmark::kMicrosecond);

}  // namespace
