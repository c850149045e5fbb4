// The saved match and the ball reports of `crease score`, read from whatever bytes: never a
// crash, and a saved match that reads writes back a text that reads again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/match/ball_report.h"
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
  if (size > 16384) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::string error;
  if (auto report = crease::ParseBallReport(text, error)) {
    std::string again;
    if (!crease::ParseBallReport(crease::BallReportToJson(*report), again)) __builtin_trap();
  }

  crease::CONTROLLER::ResetToDefaults();
  crease::CONTROLLER::TeamList = {Team("Alpha"), Team("Bravo")};
  crease::CONTROLLER::Overs = {2, 5, 10, 20, 30, 50, 0};
  if (crease::AutoSave::ParseSavedMatch(text)) {
    const std::string written = crease::AutoSave::BuildSavedText();
    crease::CONTROLLER::TeamList = {Team("Alpha"), Team("Bravo")};
    if (!crease::AutoSave::ParseSavedMatch(written)) __builtin_trap();
  }
  return 0;
}
