/*
 * Every setter writes one CONTROLLER value, then goes through StoreAndApply, which saves the
 * settings and pushes all three channel volumes to the audio if one is given.
 */
#include "game/sound/sound_settings.h"

#include <algorithm>
#include <cmath>

#include "game/core/controller.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {
namespace {
using C = CONTROLLER;
// NaN is caught first, because std::clamp would hand it back unchanged.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

void StoreAndApply(engine::Audio* audio) {
  SavePlayerPrefs::SetSettingsList();
  if (audio) ApplySoundSettings(*audio);
}
}  // namespace

void ApplySoundSettings(engine::Audio& audio) {
  using engine::AudioChannel;
  // Switching music off mutes the channel and leaves menuBgVolume alone, so switching it on brings
  // the old level back.
  audio.SetVolume(AudioChannel::Music, C::bgMusicVal != 0 ? Clamp01(C::menuBgVolume) : 0.0f);
  audio.SetVolume(AudioChannel::Sfx, Clamp01(C::sfxVolume));
  audio.SetVolume(AudioChannel::Ambient, C::ambientVal != 0 ? Clamp01(C::sfxVolume) : 0.0f);
}

void SetMusicVolume(float volume, engine::Audio* audio) {
  C::menuBgVolume = Clamp01(volume);
  StoreAndApply(audio);
}

void SetEffectsVolume(float volume, engine::Audio* audio) {
  C::sfxVolume = Clamp01(volume);
  StoreAndApply(audio);
}

void SetMusicOn(bool on, engine::Audio* audio) {
  C::bgMusicVal = on ? 1 : 0;
  StoreAndApply(audio);
}

void SetCrowdOn(bool on, engine::Audio* audio) {
  C::ambientVal = on ? 1 : 0;
  StoreAndApply(audio);
}

}  // namespace crease
