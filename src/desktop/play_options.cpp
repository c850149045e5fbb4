/*
 * Turns the text of a window size and of a screenshot request into values, giving nothing for text
 * that does not fit.
 */
#include "desktop/play_options.h"

#include <charconv>

namespace desktop {

namespace {

std::optional<long long> Number(std::string_view s) {
  long long v = 0;
  if (s.empty()) return std::nullopt;
  // The whole text must be one number: "12a" stops before the end and an overflow sets ec, so both
  // are refused.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto w = Number(std::string_view(text).substr(0, x));
  auto h = Number(std::string_view(text).substr(x + 1));
  // The range is checked on long long, so the casts to int below cannot overflow.
  if (!w || !h || *w < 320 || *w > 7680 || *h < 200 || *h > 4320) return std::nullopt;
  return std::pair<int, int>{static_cast<int>(*w), static_cast<int>(*h)};
}

std::optional<Screenshot> ParseScreenshot(const std::string& text) {
  // The first colon splits, so the path may hold more of them.
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return std::nullopt;
  auto frame = Number(std::string_view(text).substr(0, colon));
  if (!frame || *frame < 0) return std::nullopt;
  return Screenshot{*frame, text.substr(colon + 1)};
}

}  // namespace desktop
