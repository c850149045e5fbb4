/*
 * Plays the menu sounds by name; assigning onPress replaces any handler the UI had, and audio is
 * captured by reference.
 */
#include "game/sound/menu_sounds.h"

namespace crease {

void AttachClickSound(engine::ui::UiRoot& ui, engine::Audio& audio) {
  ui.onPress = [&audio](std::string_view) { audio.PlayOneShot("Click"); };
}

void StartMenuMusic(engine::Audio& audio) { audio.Loop("MenuMusic"); }
void StopMenuMusic(engine::Audio& audio) { audio.Stop("MenuMusic"); }

}  // namespace crease
