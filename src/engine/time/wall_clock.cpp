/*
 * Reads the machine's time and steps the manual clock; steps in seconds are rounded to
 * milliseconds and go through Advance.
 */
#include "engine/time/wall_clock.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

std::int64_t SystemWallClock::NowUnixMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void ManualWallClock::Advance(std::int64_t millis) {
  if (millis < 0)
    throw std::invalid_argument("a wall clock only advances forward, got " +
                                std::to_string(millis) + " ms");
  now_ += millis;
}

void ManualWallClock::AdvanceSeconds(double seconds) {
  // NaN compares false with everything, so the finite test is what stops it.
  if (!std::isfinite(seconds) || seconds < 0)
    throw std::invalid_argument("a wall clock only advances forward, got " +
                                std::to_string(seconds) + " s");
  // Rounds to the nearest millisecond: 0.0006 s moves the clock by 1, 0.0004 s by 0.
  Advance(static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

}  // namespace engine
