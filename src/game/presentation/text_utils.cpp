/*
 * Stateless text helpers: two work on bytes and UTF-8 sequences, one formats a ball count, and one
 * searches flag names using UpperCase.
 */
#include "game/presentation/text_utils.h"

namespace crease {

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string FirstChars(std::string_view text, size_t count) {
  size_t pos = 0;
  for (size_t seen = 0; pos < text.size() && seen < count; ++seen) {
    ++pos;  // the lead byte, then its continuation bytes (10xxxxxx)
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return std::string(text.substr(0, pos));
}

std::string OversText(int balls) {
  return std::to_string(balls / 6) + "." + std::to_string(balls % 6);
}

// Only the picture's name is capitalised, so the abbreviation must already be in capitals. The
// result points into `pictures` and lasts only as long as that element.
const std::string* FlagPictureOf(const std::vector<std::string>& pictures,
                                 std::string_view abbreviation) {
  const std::string* found = nullptr;
  for (const std::string& picture : pictures)
    if (UpperCase(picture) == abbreviation) found = &picture;
  return found;
}

}  // namespace crease
