// A whole 20-over match on the simulated ground (both innings, replays off), seeds 1 to 5 in
// turn, saved to the encrypted store after every ball as the game does. The counter
// gameToWall is the game time covered per second of wall time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/store/preference_stores.h"
#include "game/core/controller.h"
#include "game/persistence/saved_match.h"
#include "game/sim/sim_match.h"

namespace {

void BM_SimTwentyOverMatch(benchmark::State& state) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("crease-bench-sim-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(dir);
  engine::PreferenceStores stores = engine::OpenPreferenceStores(dir);
  crease::AutoSave::SetStore(stores.secure.get());
  double gameSeconds = 0, wallSeconds = 0;
  uint64_t seed = 0;
  for (auto _ : state) {
    crease::SimOptions o;
    o.overs = 20;
    o.seed = seed++ % 5 + 1;
    crease::CONTROLLER::ResetToDefaults();
    crease::LoadSimTeams(o, *stores.secure);
    crease::SetUpSimMatch(o, *stores.secure);
    const auto start = std::chrono::steady_clock::now();
    crease::SimOutcome out = crease::RunSimMatch(o, *stores.secure);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!out.finished) return state.SkipWithError(out.error.c_str());
    gameSeconds += out.gameSeconds;
    benchmark::DoNotOptimize(out.balls.data());
  }
  state.counters["gameSeconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["gameToWall"] = gameSeconds / wallSeconds;
  crease::AutoSave::SetStore(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SimTwentyOverMatch)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
