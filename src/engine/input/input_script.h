#pragma once
// The text form of stamped input events, one per line, used by scripted runs and recordings:
//
//   # frame  event         arguments
//   12       key_down      S
//   14       key_up        S
//   20       pointer_move  310 240
//   21       button_down   left 310 240
//   30       touch_begin   1 100 200
//   31       touch_move    1 120 260
//   32       touch_end     1 120 260
//
// Blank lines and text after '#' are ignored. Keys use their names ("Left", "A", "7",
// "Space"); buttons are left, right or middle; positions are screen pixels, y up.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

struct InputScriptResult {
  std::vector<StampedEvent> events;  // in the order written
  std::string error;                 // "line 3: unknown key \"Q1\""; empty when parsed
  bool ok() const { return error.empty(); }
};

// Parses a whole script; on the first bad line the result carries its error and no events.
InputScriptResult ParseInputScript(std::string_view text);
// Writes events in the same form, so that parsing the text gives them back exactly.
std::string FormatInputScript(const std::vector<StampedEvent>& events);
std::string FormatInputEvent(const StampedEvent& event);

}  // namespace engine
