// The match model's hot paths: one ball applied, saved and committed to the encrypted store,
// and a whole 20-over match played from ball reports.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/store/preference_stores.h"
#include "game/core/controller.h"
#include "game/core/xml_reader.h"
#include "game/match/scripted_match.h"
#include "game/persistence/saved_match.h"

namespace {

using crease::CONTROLLER;

// A preference store in a temporary folder named after the process id, so two bench processes do
// not share one. The benchmarks here reuse the same name in turn, so the folder is emptied before
// the stores are opened.
struct BenchStore {
  BenchStore() {
    dir = (std::filesystem::temp_directory_path() / ("crease-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    stores = engine::OpenPreferenceStores(dir);
  }
  ~BenchStore() { std::filesystem::remove_all(dir); }
  std::string dir;
  engine::PreferenceStores stores;
};

// A new 20-over quick match between the first two shipped teams, waiting for its first ball.
std::unique_ptr<crease::ScriptedMatch> NewMatch(engine::KeyValueStore& store) {
  // The match settings are static members of CONTROLLER, so they are reset first and then set
  // again below; otherwise the previous match's values would carry over.
  CONTROLLER::ResetToDefaults();
  engine::FolderResources resources(engine::paths::AssetsDir());
  crease::XMLReader reader(resources, store);
  auto teams = resources.LoadText(crease::XMLReader::kWorldCupTeams);
  if (!teams || !reader.ParseWorldCupTeams(*teams)) return nullptr;
  CONTROLLER::Overs = {2, 5, 10, 20, 30, 50, 0};
  // Index 3 of the list above picks 20 overs.
  CONTROLLER::oversSelectedIndex = 3;
  CONTROLLER::opponentTeamIndex = 1;
  CONTROLLER::meFirstBatting = 1;
  crease::AutoSave::SetStore(&store);
  auto match = std::make_unique<crease::ScriptedMatch>(store);
  if (!match->Start(1)) return nullptr;
  return match;
}

// Scores follow from the ball number alone, so each run sees the same sequence. The test for 5
// comes first: ball 11 is a four, but ball 55 is a single. Any 55 balls in a row hold 11 singles
// and 4 fours, 27 runs.
crease::BallReportLine Ball(int i) {
  crease::BallReportLine r;
  r.runsScored = (i % 5 == 0) ? 1 : (i % 11 == 0 ? 4 : 0);
  r.isBoundary = r.runsScored == 4;
  return r;
}

void BM_BallApplyAndSave(benchmark::State& state) {
  BenchStore bench;
  engine::KeyValueStore& store = *bench.stores.secure;
  // Declared after bench, so the match is destroyed before the store it was given.
  auto match = NewMatch(store);
  if (!match) return state.SkipWithError("the shipped teams cannot be read");
  int i = 0;
  for (auto _ : state) {
    if (match->Over()) {
      // Setting up the next match is kept out of the time per ball.
      state.PauseTiming();
      match = NewMatch(store);
      state.ResumeTiming();
    }
    // An empty string means the ball was accepted.
    std::string error = match->Deliver(Ball(i++));
    if (!error.empty()) return state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_BallApplyAndSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Unlike the benchmark above, the set-up in NewMatch is timed too. The ball number restarts at 0,
// so each match gets the same reports, while the store is kept from one match to the next.
void BM_MatchFromReports(benchmark::State& state) {
  BenchStore bench;
  engine::KeyValueStore& store = *bench.stores.secure;
  for (auto _ : state) {
    auto match = NewMatch(store);
    if (!match) return state.SkipWithError("the shipped teams cannot be read");
    int i = 0;
    while (!match->Over()) {
      std::string error = match->Deliver(Ball(i++));
      if (!error.empty()) return state.SkipWithError(error.c_str());
    }
  }
}
BENCHMARK(BM_MatchFromReports)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
