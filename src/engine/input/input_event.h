#pragma once
// One input event as a source delivers it: a key, a mouse button or pointer move, or a touch
// step. Screen positions are pixels with x to the right and y pointing up (origin at the
// bottom left), which is how the game measures swipe angles; a window flips its y.
#include <cstdint>

#include "engine/input/key.h"

namespace engine {

struct ScreenPoint {
  float x = 0, y = 0;
  constexpr bool operator==(const ScreenPoint&) const = default;
};

enum class MouseButton { Left, Right, Middle, Count };
inline constexpr int kMouseButtonCount = static_cast<int>(MouseButton::Count);

enum class InputEventType {
  KeyDown, KeyUp,
  PointerMove, ButtonDown, ButtonUp,
  TouchBegin, TouchMove, TouchEnd,
};

struct InputEvent {
  InputEventType type = InputEventType::KeyDown;
  Key key = Key::None;                      // key events
  MouseButton button = MouseButton::Left;   // button events
  int touch_id = 0;                         // touch events
  ScreenPoint position;                     // pointer, button and touch events

  static InputEvent KeyDown(Key k) { return {InputEventType::KeyDown, k, {}, 0, {}}; }
  static InputEvent KeyUp(Key k) { return {InputEventType::KeyUp, k, {}, 0, {}}; }
  static InputEvent PointerMove(ScreenPoint p) { return {InputEventType::PointerMove, {}, {}, 0, p}; }
  static InputEvent ButtonDown(MouseButton b, ScreenPoint p) { return {InputEventType::ButtonDown, {}, b, 0, p}; }
  static InputEvent ButtonUp(MouseButton b, ScreenPoint p) { return {InputEventType::ButtonUp, {}, b, 0, p}; }
  static InputEvent TouchBegin(int id, ScreenPoint p) { return {InputEventType::TouchBegin, {}, {}, id, p}; }
  static InputEvent TouchMove(int id, ScreenPoint p) { return {InputEventType::TouchMove, {}, {}, id, p}; }
  static InputEvent TouchEnd(int id, ScreenPoint p) { return {InputEventType::TouchEnd, {}, {}, id, p}; }

  bool operator==(const InputEvent&) const = default;
};

// An event with the frame it happens on (frames count from 0, one per BeginFrame).
struct StampedEvent {
  int64_t frame = 0;
  InputEvent event;
  bool operator==(const StampedEvent&) const = default;
};

}  // namespace engine
