// The stored composite progress texts ("Settings" and the knockout tournament) read from
// whatever bytes the store hands back: never a crash, whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/persistence/progress_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::log::SetSink([](engine::log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  crease::CONTROLLER::ResetToDefaults();
  crease::ApplySettingsText(text);
  crease::ApplyTournamentText(text);
  // What was read must write back as a settings text that reads the same.
  std::string again = crease::SettingsText();
  int music = crease::CONTROLLER::bgMusicVal;
  float sfx = crease::CONTROLLER::sfxVolume;
  crease::ApplySettingsText(again);
  if (crease::CONTROLLER::bgMusicVal != music || crease::CONTROLLER::sfxVolume != sfx)
    __builtin_trap();
  return 0;
}
