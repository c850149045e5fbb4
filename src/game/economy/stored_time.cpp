/*
 * Converts date values to and from their stored text, and formats a countdown for display.
 */
#include "game/economy/stored_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace crease {

namespace {
// Sets only the top bit, the binary mark 10; unsigned arithmetic keeps the shift well defined.
constexpr uint64_t kLocalMark = uint64_t{2} << 62;
constexpr uint64_t kTickMask = (uint64_t{1} << 62) - 1;
}  // namespace

std::string EncodeStoredTime(DateValue value) {
  // kMaxTicks fits in 62 bits, so the mask loses nothing of a valid date. Tick 1 becomes
  // "-9223372036854775807".
  uint64_t bits = (static_cast<uint64_t>(value.ticks) & kTickMask) | kLocalMark;
  return std::to_string(static_cast<int64_t>(bits));
}

StoredTime DecodeStoredTime(std::optional<std::string_view> text) {
  if (!text) return {};
  int64_t number = 0;
  const char* begin = text->data();
  const char* end = begin + text->size();
  auto [stop, error] = std::from_chars(begin, end, number);
  // Trailing characters and numbers beyond 64 bits are rejected too, not cut short.
  if (error != std::errc() || stop != end || text->empty())
    return {StoredTime::Kind::Malformed, {}};
  if (number == 0) return {};
  uint64_t bits = static_cast<uint64_t>(number);
  // Drops the mark. Zero ticks under a mark are Malformed, so an encoded default DateValue does
  // not read back.
  int64_t ticks = static_cast<int64_t>(bits & kTickMask);
  // Every mark reads the same instant: local values hold UTC ticks, the others hold the
  // ticks as they were written.
  if (ticks <= 0 || ticks > DateValue::kMaxTicks) return {StoredTime::Kind::Malformed, {}};
  return {StoredTime::Kind::Time, {ticks}};
}

std::string FormatRemaining(double seconds) {
  // Written as a negation so that NaN also becomes zero.
  if (!(seconds > 0)) seconds = 0;
  int64_t whole = static_cast<int64_t>(std::floor(seconds));
  int64_t days = whole / 86400;
  char buffer[32];
  // 172799 s gives "47:59:59", 172800 s gives "02 Days".
  if (days >= 2) {
    std::snprintf(buffer, sizeof buffer, "%02lld Days", static_cast<long long>(days));
  } else {
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld",
                  static_cast<long long>(whole / 3600),
                  static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
  }
  return buffer;
}

}  // namespace crease
