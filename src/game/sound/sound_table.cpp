/*
 * Reads the whole sound table file into memory and hands its text to the audio, reporting failure
 * through the return value and the optional error string.
 */
#include "game/sound/sound_table.h"

#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace crease {

bool LoadGameSounds(engine::Audio& audio, const std::string& assetsDir, std::string* error) {
  const std::string path = assetsDir + "/" + kSoundTableFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const std::string why = path + ": missing";
    engine::log::Warn("sounds: " + why);
    if (error) *error = why;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  if (!audio.LoadSoundTable(text.str(), &why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  // Clears any message left from an earlier call.
  if (error) error->clear();
  return true;
}

}  // namespace crease
