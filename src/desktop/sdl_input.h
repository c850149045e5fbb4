#pragma once
// SDL's events as the engine's input events: the keys the game reads, the mouse buttons and
// pointer, and touches. SDL counts y down from the top of the window; the engine counts y up
// from the bottom, so positions are flipped here.
#include <SDL.h>

#include <optional>

#include "engine/input/input_event.h"

namespace desktop {

// The engine key of an SDL key; Key::None for keys the game does not read.
engine::Key KeyOfSdl(SDL_Keycode key);

// The engine event of an SDL event in a window of that size (in window coordinates); nothing
// for events the game does not read (key repeats included: the engine sees a held key).
std::optional<engine::InputEvent> TranslateEvent(const SDL_Event& event, int windowWidth, int windowHeight);

}  // namespace desktop
