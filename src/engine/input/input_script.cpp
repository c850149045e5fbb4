/*
 * Turns script text into stamped events and back. Parsing cuts the text into lines, drops
 * comments, splits each line into words and lets ParseLine fill one event or return an error text,
 * and the first error ends the parse. Formatting goes the other way and takes event and button
 * names from the same tables that parsing searches, so both directions agree on the spelling.
 * Nothing is kept between calls.
 */
#include "engine/input/input_script.h"

#include <array>
#include <charconv>
#include <sstream>

namespace engine {
namespace {

// The position of a name is the value of its InputEventType: ParseLine casts the index to the type
// and FormatInputEvent indexes by the type. The order must therefore follow the enum, and a new
// type needs its name at the same place.
constexpr std::array<std::string_view, 8> kTypeNames = {
    "key_down", "key_up", "pointer_move", "button_down",
    "button_up", "touch_begin", "touch_move", "touch_end"};
// Indexed by MouseButton in the same way, so left, right, middle must stay in enum order.
constexpr std::array<std::string_view, 3> kButtonNames = {"left", "right", "middle"};

// The words are views into `line`, so the script text must outlive them. A '\r' counts as a space,
// which lets files with Windows line ends parse.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// from_chars stops at the first character it can't use, so the end check is what refuses "12x". A
// leading '+' and a value out of range for T fail too.
template <typename T>
bool ParseNumber(std::string_view word, T& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// from_chars accepts "inf" and "nan" as floats, so they are filtered here: NaN differs from
// itself, and inf - inf is NaN, which isn't equal to 0.
bool ParseFinite(std::string_view word, float& value) {
  return ParseNumber(word, value) && value == value && value - value == 0.0f;  // no NaN or inf
}

std::string Number(float v) {
  // The shortest form of a float is far below 32 characters, so `ec` needs no check.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back exactly
  return std::string(buf, end);
}

// Parses one non-empty line into `out`; returns an error text or empty.
std::string ParseLine(const std::vector<std::string_view>& w, StampedEvent& out) {
  // w[0] exists because the caller skips lines without words.
  if (!ParseNumber(w[0], out.frame) || out.frame < 0)
    return "bad frame \"" + std::string(w[0]) + "\"";
  if (w.size() < 2) return "missing event after the frame";
  int type = -1;
  for (size_t i = 0; i < kTypeNames.size(); ++i)
    if (w[1] == kTypeNames[i]) type = static_cast<int>(i);
  if (type < 0) return "unknown event \"" + std::string(w[1]) + "\"";
  InputEvent& e = out.event;
  e = {};
  e.type = static_cast<InputEventType>(type);
  // `n` counts the arguments after the frame and the event name: touch_begin takes 3, so its line
  // has 5 words. This check must come before w[2] and later words are read, since nothing else
  // guards those indexes.
  auto expect = [&](size_t n) -> std::string {
    if (w.size() != n + 2)
      return std::string(w[1]) + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    return {};
  };
  // `at` is the index of x, with y in the next word: 2 for a pointer move, 3 when a button or
  // touch id comes first.
  auto point = [&](size_t at) -> std::string {
    if (!ParseFinite(w[at], e.position.x) || !ParseFinite(w[at + 1], e.position.y))
      return "bad position \"" + std::string(w[at]) + " " + std::string(w[at + 1]) + "\"";
    return {};
  };
  std::string err;
  switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: {
      if (!(err = expect(1)).empty()) return err;
      // The name "None" is refused here as well, because KeyFromName never returns Key::None.
      auto key = KeyFromName(w[2]);
      if (!key) return "unknown key \"" + std::string(w[2]) + "\"";
      e.key = *key;
      return {};
    }
    case InputEventType::PointerMove:
      if (!(err = expect(2)).empty()) return err;
      return point(2);
    case InputEventType::ButtonDown:
    case InputEventType::ButtonUp: {
      if (!(err = expect(3)).empty()) return err;
      int b = -1;
      for (size_t i = 0; i < kButtonNames.size(); ++i)
        if (w[2] == kButtonNames[i]) b = static_cast<int>(i);
      if (b < 0) return "unknown button \"" + std::string(w[2]) + "\"";
      e.button = static_cast<MouseButton>(b);
      return point(3);
    }
    case InputEventType::TouchBegin:
    case InputEventType::TouchMove:
    case InputEventType::TouchEnd:
      if (!(err = expect(3)).empty()) return err;
      if (!ParseNumber(w[2], e.touch_id)) return "bad touch id \"" + std::string(w[2]) + "\"";
      return point(3);
  }
  return "unknown event";
}

}  // namespace

InputScriptResult ParseInputScript(std::string_view text) {
  InputScriptResult result;
  int line_no = 0;
  size_t pos = 0;
  // Running while pos equals the size handles a last line with or without a line end. After a
  // final '\n' one empty line is read and skipped; without one, pos jumps to size + 1 and the loop
  // stops.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // text.
    ++line_no;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto words = Words(line);
    if (words.empty()) continue;
    StampedEvent ev;
    std::string err = ParseLine(words, ev);
    if (!err.empty()) {
      result.events.clear();
      result.error = "line " + std::to_string(line_no) + ": " + err;
      return result;
    }
    result.events.push_back(ev);
  }
  return result;
}

std::string FormatInputEvent(const StampedEvent& s) {
  const InputEvent& e = s.event;
  std::string line = std::to_string(s.frame) + " " +
                     std::string(kTypeNames[static_cast<size_t>(e.type)]);
  auto point = [&] { line += " " + Number(e.position.x) + " " + Number(e.position.y); };
  switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
      line += " " + std::string(KeyName(e.key));
      break;
    case InputEventType::PointerMove:
      point();
      break;
    case InputEventType::ButtonDown:
    case InputEventType::ButtonUp:
      line += " " + std::string(kButtonNames[static_cast<size_t>(e.button)]);
      point();
      break;
    case InputEventType::TouchBegin:
    case InputEventType::TouchMove:
    case InputEventType::TouchEnd:
      line += " " + std::to_string(e.touch_id);
      point();
      break;
  }
  return line;
}

std::string FormatInputScript(const std::vector<StampedEvent>& events) {
  std::string text;
  for (const auto& e : events) text += FormatInputEvent(e) + "\n";
  return text;
}

}  // namespace engine
