#pragma once
// The player's sound settings ("Settings" in the progress store) as the audio hears them:
// the music channel plays at the menu volume while music is on, the effects at the effects
// volume, and the crowd at the effects volume while the crowd is on. The settings screen
// changes them through the setters, which store them at once.
#include "engine/audio/audio.h"

namespace crease {

// The channel volumes from CONTROLLER's settings.
void ApplySoundSettings(engine::Audio& audio);

// Each stores the settings and applies them to `audio` when given. Volumes are clamped to
// [0, 1]; a value that is not a number counts as 0.
void SetMusicVolume(float volume, engine::Audio* audio = nullptr);
void SetEffectsVolume(float volume, engine::Audio* audio = nullptr);
void SetMusicOn(bool on, engine::Audio* audio = nullptr);
void SetCrowdOn(bool on, engine::Audio* audio = nullptr);

}  // namespace crease
