#pragma once
// The date values the countdown timers keep, and the text they are stored as.
//
// A date value counts 100-nanosecond ticks since 0001-01-01 00:00:00 UTC. In the store it is
// the decimal text of a signed 64-bit number: the low 62 bits hold the ticks of the UTC
// instant and the top two bits are 10, which marks the value as a local time (so the text
// is negative). The game works with UTC instants throughout; "local" only says how a clock
// face would show it. Values marked 00 or 01 are read as the ticks they hold.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crease {

struct DateValue {
  int64_t ticks = 0;  // 100 ns since 0001-01-01 00:00:00 UTC

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMilli = 10'000;
  // 1970-01-01 00:00:00 UTC.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // The last tick of 9999-12-31, the latest date a stored value may hold.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  static DateValue FromUnixMillis(int64_t millis) {
    return {kUnixEpochTicks + millis * kTicksPerMilli};
  }
  int64_t UnixMillis() const { return (ticks - kUnixEpochTicks) / kTicksPerMilli; }
  DateValue PlusSeconds(double seconds) const {
    return {ticks + static_cast<int64_t>(seconds * static_cast<double>(kTicksPerSecond))};
  }
  // this − other in seconds.
  double SecondsSince(DateValue other) const {
    return static_cast<double>(ticks - other.ticks) / static_cast<double>(kTicksPerSecond);
  }
  auto operator<=>(const DateValue&) const = default;
};

// What a stored time text held.
struct StoredTime {
  enum class Kind { None, Time, Malformed };
  Kind kind = Kind::None;
  DateValue value;
};

// The stored text of a date value (marked local).
std::string EncodeStoredTime(DateValue value);
// A missing text or "0" is None; a text that is not a whole decimal 64-bit number, or whose
// ticks lie beyond the year 9999, is Malformed.
StoredTime DecodeStoredTime(std::optional<std::string_view> text);

// Two-digit "HH:MM:SS" (hours counted in total) while fewer than two whole days remain,
// else the whole days in two digits followed by " Days". Negative remainders show as zero.
std::string FormatRemaining(double seconds);

}  // namespace crease
