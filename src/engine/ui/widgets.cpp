/*
 * Trims text input to a character limit and adds or removes numbered rows under a list element to
 * match a count. Both text setters go through one cutting helper, so the stored text fits the
 * limit in force.
 */
#include "engine/ui/widgets.h"

#include <string>

namespace engine::ui {

namespace {
// Cuts UTF-8 text to at most `max_chars` characters, never inside a character.
void CutToChars(std::string& text, size_t max_chars) {
  if (max_chars == 0) return;
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    if (continuation) continue;
    // Tested at the next lead byte, so the last kept character keeps its trailing bytes: "aéb"
    // with a limit of 2 is cut at i = 3.
    if (chars == max_chars) {
      text.resize(i);
      return;
    }
    ++chars;
  }
}
}  // namespace

void TextInput::SetText(std::string text) {
  CutToChars(text, max_length_);
  text_ = std::move(text);
}

void TextInput::SetMaxLength(size_t max_chars) {
  max_length_ = max_chars;
  CutToChars(text_, max_length_);
}

void SyncRows(Element& list, std::string_view prefix, size_t count,
              const std::function<void(Panel& row, size_t index)>& build) {
  std::string name(prefix);
  for (size_t i = 0; i < count; ++i) {
    name.resize(prefix.size());
    name += std::to_string(i);
    if (list.Find(name)) continue;
    Panel& row = list.Add<Panel>(name);
    if (build) build(row, i);
  }
  // Relies on surplus rows being numbered without gaps, since the first failed Remove ends the
  // loop.
  for (size_t i = count;; ++i) {
    name.resize(prefix.size());
    name += std::to_string(i);
    if (!list.Remove(name)) break;
  }
}

}  // namespace engine::ui
