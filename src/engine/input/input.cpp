/*
 * Turns a stream of input events into per-frame state for keys, mouse buttons, pointer and
 * touches. BeginFrame first has StartFrame clear last frame's edges and drop ended touches, then
 * applies the events in order, and finally works out touch movement. Held state carries over
 * between frames, while down and up last for one. The touch list and the list of positions at
 * frame start share their indices, so they must grow and shrink together.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace engine {

const Input::EdgeState& Input::Edge(Key k) const {
  static const EdgeState none;
  // Index 0 is refused for keys, here and in Apply, whereas mouse buttons count from 0. An index
  // out of range reads as an untouched key.
  int i = Index(k);
  return (i > 0 && i < kKeyCount) ? keys_[i] : none;
}

const Input::EdgeState& Input::Edge(MouseButton b) const {
  static const EdgeState none;
  int i = Index(b);
  return (i >= 0 && i < kMouseButtonCount) ? buttons_[i] : none;
}

void Input::Press(EdgeState& s) {
  if (s.held) return;  // auto-repeat or a doubled event
  s.held = true;
  s.down = true;
}

void Input::Release(EdgeState& s) {
  // A release without a press leaves no edge. A press and release in the same frame end with down
  // and up both set and held false, so a quick tap can still be seen.
  if (!s.held) return;
  s.held = false;
  s.up = true;
}

void Input::StartFrame() {
  ++frame_;
  for (auto& k : keys_) k.down = k.up = false;
  for (auto& b : buttons_) b.down = b.up = false;
  pointer_at_start_ = pointer_;
  // Touches that ended last frame are gone now.
  for (size_t i = touches_.size(); i-- > 0;) {
    if (touches_[i].ended) {
      // Going backward keeps the indices still to be visited valid while entries are erased.
      touches_.erase(touches_.begin() + static_cast<long>(i));
      touch_at_start_.erase(touch_at_start_.begin() + static_cast<long>(i));
    }
  }
  for (size_t i = 0; i < touches_.size(); ++i) {
    touches_[i].began = touches_[i].moved = false;
    touches_[i].delta = {};
    touch_at_start_[i] = touches_[i].position;
  }
}

void Input::BeginFrame() {
  scratch_.clear();
  // StartFrame has yet to advance the count, so the source is asked for the coming frame. Without
  // a source the frame still advances, with no events.
  if (source_) source_->Poll(frame_ + 1, scratch_);
  BeginFrame(scratch_);
}

void Input::BeginFrame(const std::vector<InputEvent>& events) {
  StartFrame();
  for (const InputEvent& e : events) Apply(e);
  // Taken once after all events, so it is the net movement: a touch that goes 5 right and 5 back
  // has moved set but a delta of zero.
  for (size_t i = 0; i < touches_.size(); ++i)
    touches_[i].delta = {touches_[i].position.x - touch_at_start_[i].x,
                         touches_[i].position.y - touch_at_start_[i].y};
}

Input::State Input::SaveState() const {
  State s;
  for (size_t i = 0; i < keys_.size(); ++i) {
    // Three slots per key, in the order held, down, up: index 2 uses slots 6, 7 and 8.
    // RestoreState must read them back the same way.
    s.keys[3 * i] = keys_[i].held;
    s.keys[3 * i + 1] = keys_[i].down;
    s.keys[3 * i + 2] = keys_[i].up;
  }
  for (size_t i = 0; i < buttons_.size(); ++i) {
    s.buttons[3 * i] = buttons_[i].held;
    s.buttons[3 * i + 1] = buttons_[i].down;
    s.buttons[3 * i + 2] = buttons_[i].up;
  }
  s.pressAt = press_at_;
  s.releaseAt = release_at_;
  s.pointer = pointer_;
  s.pointerAtStart = pointer_at_start_;
  s.touches = touches_;
  s.touchAtStart = touch_at_start_;
  return s;
}

void Input::RestoreState(const State& s) {
  for (size_t i = 0; i < keys_.size(); ++i) keys_[i] = {s.keys[3 * i], s.keys[3 * i + 1], s.keys[3 * i + 2]};
  for (size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i] = {s.buttons[3 * i], s.buttons[3 * i + 1], s.buttons[3 * i + 2]};
  press_at_ = s.pressAt;
  release_at_ = s.releaseAt;
  pointer_ = s.pointer;
  pointer_at_start_ = s.pointerAtStart;
  touches_ = s.touches;
  touch_at_start_ = s.touchAtStart;
}

void Input::Reset() {
  // The next frame started will be number 0. The source stays plugged in.
  frame_ = -1;
  keys_ = {};
  buttons_ = {};
  press_at_ = {};
  release_at_ = {};
  pointer_ = pointer_at_start_ = {};
  touches_.clear();
  touch_at_start_.clear();
}

Touch* Input::LiveTouch(int id) {
  // Ended entries are passed over, so an id may begin again in the frame it ended. The pointer is
  // good until touches_ next grows or shrinks.
  for (auto& t : touches_)
    if (t.id == id && !t.ended) return &t;
  return nullptr;
}

void Input::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: {
      int i = Index(e.key);
      if (i <= 0 || i >= kKeyCount) return;
      if (e.type == InputEventType::KeyDown) Press(keys_[i]); else Release(keys_[i]);
      return;
    }
    case InputEventType::PointerMove:
      pointer_ = e.position;
      return;
    case InputEventType::ButtonDown:
    case InputEventType::ButtonUp: {
      int i = Index(e.button);
      if (i < 0 || i >= kMouseButtonCount) return;
      pointer_ = e.position;
      if (e.type == InputEventType::ButtonDown) {
        // Tested before Press sets held, so a repeated button-down does not overwrite where the
        // press began.
        if (!buttons_[i].held) press_at_[i] = e.position;
        Press(buttons_[i]);
      } else {
        // Release clears held, so this too has to come first.
        if (buttons_[i].held) release_at_[i] = e.position;
        Release(buttons_[i]);
      }
      return;
    }
    case InputEventType::TouchBegin: {
      if (LiveTouch(e.touch_id)) {
        log::Warn("input: touch " + std::to_string(e.touch_id) + " began twice; ignored");
        return;
      }
      Touch t;
      t.id = e.touch_id;
      t.position = t.start_position = e.position;
      t.began = true;
      touches_.push_back(t);
      touch_at_start_.push_back(e.position);
      return;
    }
    case InputEventType::TouchMove:
    case InputEventType::TouchEnd: {
      Touch* t = LiveTouch(e.touch_id);
      if (!t) return;  // a touch that never began (or already ended) has nothing to move
      if (!(t->position == e.position)) t->moved = true;
      t->position = e.position;
      // The entry stays in the list, marked as ended, until the next StartFrame, which lets this
      // frame's readers see the end.
      if (e.type == InputEventType::TouchEnd) t->ended = true;
      return;
    }
  }
}

bool Input::AnyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const EdgeState& s) { return s.down; });
}

const Touch* Input::FindTouch(int id) const {
  const Touch* found = nullptr;
  for (const auto& t : touches_)
    if (t.id == id && (!found || !t.ended)) found = &t;  // a live one wins over an ended one
  return found;
}

int Input::ActiveTouchCount() const {
  return static_cast<int>(
      std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.ended; }));
}

}  // namespace engine
