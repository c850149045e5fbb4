// The file of ball reports `crease score` plays, from whatever bytes: read a line at a time
// within the line limit, each line a report or a clear error, and the reports that read played
// through a whole match until it ends or refuses one. Never a crash, never a line past the limit.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "apps/score_file.h"
#include "engine/log.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/match/ball_report.h"
#include "game/match/scripted_match.h"
#include "game/persistence/saved_match.h"
#include "teams_fixture.h"

using fuzzfixture::Team;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::MemoryStore store;
  static const bool ready = [] {
    engine::log::SetSink([](engine::log::Level, std::string_view) {});
    crease::AutoSave::SetStore(&store);
    return true;
  }();
  (void)ready;
  if (size > 65536) return 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  apps::ScoreLines lines(in);

  store.DeleteAll();
  crease::CONTROLLER::ResetToDefaults();
  crease::CONTROLLER::TeamList = {Team("Alpha"), Team("Bravo")};
  crease::CONTROLLER::Overs = {2, 5, 10, 20, 30, 50, 0};
  crease::CONTROLLER::oversSelectedIndex = 0;
  crease::CONTROLLER::myTeamIndex = 0;
  crease::CONTROLLER::opponentTeamIndex = 1;
  crease::CONTROLLER::meFirstBatting = 1;
  crease::ScriptedMatch match(store);
  if (!match.Start(1)) __builtin_trap();
  std::string line;
  try {
    while (lines.Next(line)) {
      if (line.size() > apps::ScoreLines::kMaxLineBytes) __builtin_trap();
      if (match.Over()) break;
      std::string error;
      auto report = crease::ParseBallReport(line, error);
      if (!report) {
        if (error.empty()) __builtin_trap();
        continue;
      }
      if (!match.Deliver(*report).empty()) break;
    }
  } catch (const std::runtime_error&) {
    // A line over the limit: the run stops with its error.
  }
  return 0;
}
