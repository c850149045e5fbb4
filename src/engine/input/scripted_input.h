#pragma once
// A source of input written in advance: for tests, bots and replays. Events are stamped with
// the frame they happen on and handed out on that frame; events stamped for the same frame
// keep the order they were added in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/input/input_source.h"

namespace engine {

class ScriptedInput : public InputSource {
 public:
  ScriptedInput() = default;
  explicit ScriptedInput(std::vector<StampedEvent> events);
  // From the text form (see input_script.h); nothing, with `error` set, when it does not parse.
  static std::optional<ScriptedInput> FromText(std::string_view text, std::string* error = nullptr);

  void Add(int64_t frame, const InputEvent& event);
  void PressKey(Key key, int64_t frame) { Add(frame, InputEvent::KeyDown(key)); }
  void ReleaseKey(Key key, int64_t frame) { Add(frame, InputEvent::KeyUp(key)); }
  // Down on `frame`, up on `release_frame` (the same frame gives a tap inside one frame).
  void TapKey(Key key, int64_t frame, int64_t release_frame);
  // A finger from `from` to `to`: down on `frame`, one move on each of the next `frames`
  // frames along the straight line, up at `to` on frame + frames. With frames = 0 the whole
  // swipe happens inside one frame.
  void Swipe(int touch_id, ScreenPoint from, ScreenPoint to, int64_t frame, int frames);
  // The same drag with the left mouse button.
  void Drag(ScreenPoint from, ScreenPoint to, int64_t frame, int frames);
  // Left button down and up at `at` inside one frame.
  void Click(ScreenPoint at, int64_t frame);

  void Poll(int64_t frame, std::vector<InputEvent>& out) override;
  // Start handing out from the first event again.
  void Rewind() { next_ = 0; }

  const std::vector<StampedEvent>& Events() const { return events_; }
  std::string ToText() const { return FormatInputScript(events_); }

 private:
  std::vector<StampedEvent> events_;  // sorted by frame, stable
  size_t next_ = 0;
};

}  // namespace engine
