#pragma once
// The game's sound table: every sound the game plays, its channel, whether it loops, how
// long it lasts and its file, read from the assets (made by scripts/make_sounds.py).
#include <string>

#include "engine/audio/audio.h"

namespace crease {

// The table under the assets folder.
inline constexpr const char* kSoundTableFile = "sounds/sounds.json";

// Loads the table into `audio`; false with the reason in `error` (logged) when the file is
// missing or bad, and then the game plays on in silence.
bool LoadGameSounds(engine::Audio& audio, const std::string& assetsDir, std::string* error = nullptr);

}  // namespace crease
