/*
 * Turns one SDL event into at most one engine input event. TranslateEvent chooses by the event's
 * type, sends keys through KeyOfSdl and buttons through ButtonOfSdl, and passes positions through
 * one flip so that mouse and touch share the same coordinates. Nothing is remembered between
 * calls, and an empty result means the event is to be ignored.
 */
#include "desktop/sdl_input.h"

namespace desktop {

engine::Key KeyOfSdl(SDL_Keycode key) {
  using engine::Key;
  // SDL's letter and digit keycodes are consecutive, so the distance from the first one carries
  // over: SDLK_c is 2 past SDLK_a and becomes Key::A + 2. This holds only while the engine's Key
  // lists its letters and its digits without gaps and in the same order.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
  switch (key) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_AC_BACK:
    case SDLK_BACKSPACE: return Key::Back;
    default: return Key::None;
  }
}

namespace {

// Buttons other than these three, such as the side buttons of a mouse, give nothing, and
// TranslateEvent then drops both their press and their release.
std::optional<engine::MouseButton> ButtonOfSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return engine::MouseButton::Left;
    case SDL_BUTTON_RIGHT: return engine::MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return engine::MouseButton::Middle;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<engine::InputEvent> TranslateEvent(const SDL_Event& e, int w, int h) {
  using engine::InputEvent;
  // In a window 720 high, SDL's y of 700 becomes 20. The height has to be in window coordinates
  // like the mouse events, not in drawable pixels, which differ on a high-DPI display.
  auto flip = [h](float x, float y) { return engine::ScreenPoint{x, static_cast<float>(h) - y}; };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return std::nullopt;
      const engine::Key key = KeyOfSdl(e.key.keysym.sym);
      if (key == engine::Key::None) return std::nullopt;
      return e.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key);
    }
    case SDL_MOUSEMOTION:
      // Touches also arrive as synthetic mouse events; the touch events below carry them.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return InputEvent::PointerMove(flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      auto button = ButtonOfSdl(e.button.button);
      if (!button) return std::nullopt;
      const auto at = flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::ButtonDown(*button, at) : InputEvent::ButtonUp(*button, at);
    }
    // Scaling by the window's size comes before the flip: a finger at x 0.25 in a window 1280 wide
    // lands at 320, where a mouse at that spot would be.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 across the window.
      const auto at = flip(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
      const int id = static_cast<int>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) return InputEvent::TouchBegin(id, at);
      if (e.type == SDL_FINGERMOTION) return InputEvent::TouchMove(id, at);
      return InputEvent::TouchEnd(id, at);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace desktop
