#pragma once
// The menus' sounds: a click for every button pressed or toggle flipped on a scene's UI, and
// the menu music looping under the main menu.
#include "engine/audio/audio.h"
#include "engine/ui/ui_root.h"

namespace crease {

// Every press taken on `ui` plays "Click" on `audio` (which must outlive the UI's presses).
void AttachClickSound(engine::ui::UiRoot& ui, engine::Audio& audio);

// The main menu's music: "MenuMusic" loops (on the music channel, so the music setting and
// its volume apply); the ground stops it.
void StartMenuMusic(engine::Audio& audio);
void StopMenuMusic(engine::Audio& audio);

}  // namespace crease
