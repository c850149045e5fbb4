/*
 * Holds events sorted by frame and hands them out from front to back, with next_ marking the first
 * one not yet given. The gesture helpers break a tap, swipe or drag into single events, and they
 * all go through Add, which keeps the order that Poll relies on.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

namespace engine {

// Adding one by one sorts a list given in any order and brings negative frames up to 0.
ScriptedInput::ScriptedInput(std::vector<StampedEvent> events) {
  for (const auto& e : events) Add(e.frame, e.event);
}

std::optional<ScriptedInput> ScriptedInput::FromText(std::string_view text, std::string* error) {
  InputScriptResult parsed = ParseInputScript(text);
  if (error) *error = parsed.error;
  if (!parsed.ok()) return std::nullopt;
  return ScriptedInput(std::move(parsed.events));
}

void ScriptedInput::Add(int64_t frame, const InputEvent& event) {
  if (frame < 0) frame = 0;
  // upper_bound lands behind the events of the same frame, which keeps the order of adding: with
  // frames 1, 3, 3, 5 a new 3 goes to index 3.
  auto at = std::upper_bound(events_.begin(), events_.end(), frame,
                             [](int64_t f, const StampedEvent& e) { return f < e.frame; });
  size_t index = static_cast<size_t>(at - events_.begin());
  events_.insert(at, StampedEvent{frame, event});
  if (index < next_) ++next_;  // an event added for a frame already handed out stays behind
}

void ScriptedInput::TapKey(Key key, int64_t frame, int64_t release_frame) {
  PressKey(key, frame);
  // A release frame before the press is raised to the press frame, and adding the press first
  // keeps it in front.
  ReleaseKey(key, std::max(frame, release_frame));
}

namespace {
ScreenPoint Between(ScreenPoint a, ScreenPoint b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
}  // namespace

void ScriptedInput::Swipe(int touch_id, ScreenPoint from, ScreenPoint to, int64_t frame, int frames) {
  frames = std::max(frames, 0);
  Add(frame, InputEvent::TouchBegin(touch_id, from));
  // The loop below adds nothing for 0 frames, so the one move is added here, between begin and
  // end.
  if (frames == 0) Add(frame, InputEvent::TouchMove(touch_id, to));
  // From x = 100 to 200 in 4 frames the moves are at 125, 150, 175 and 200. The last uses `to`
  // itself, so rounding can't shift the end point.
  for (int i = 1; i <= frames; ++i)
    Add(frame + i, InputEvent::TouchMove(touch_id, i == frames ? to : Between(from, to, float(i) / frames)));
  Add(frame + frames, InputEvent::TouchEnd(touch_id, to));
}

void ScriptedInput::Drag(ScreenPoint from, ScreenPoint to, int64_t frame, int frames) {
  frames = std::max(frames, 0);
  Add(frame, InputEvent::ButtonDown(MouseButton::Left, from));
  for (int i = 1; i <= frames; ++i)
    Add(frame + i, InputEvent::PointerMove(i == frames ? to : Between(from, to, float(i) / frames)));
  Add(frame + frames, InputEvent::ButtonUp(MouseButton::Left, to));
}

void ScriptedInput::Click(ScreenPoint at, int64_t frame) {
  Add(frame, InputEvent::ButtonDown(MouseButton::Left, at));
  Add(frame, InputEvent::ButtonUp(MouseButton::Left, at));
}

void ScriptedInput::Poll(int64_t frame, std::vector<InputEvent>& out) {
  while (next_ < events_.size() && events_[next_].frame <= frame) out.push_back(events_[next_++].event);
}

}  // namespace engine
