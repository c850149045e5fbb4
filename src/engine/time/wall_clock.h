#pragma once
// The calendar clock: what calendar timers (upgrade timers, daily rewards) compare against.
// The game asks an injected WallClock, so tests can jump days ahead without waiting.
#include <cstdint>

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Milliseconds since 1970-01-01 00:00 UTC.
  virtual std::int64_t NowUnixMillis() const = 0;
};

// The machine's clock.
class SystemWallClock final : public WallClock {
 public:
  std::int64_t NowUnixMillis() const override;
};

// A clock that moves only when told to.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(std::int64_t startUnixMillis = 0) : now_(startUnixMillis) {}
  std::int64_t NowUnixMillis() const override { return now_; }

  // Moves the clock forward; throws std::invalid_argument for a negative step (use Set to
  // put the clock back, as a user changing the device date would).
  void Advance(std::int64_t millis);
  void AdvanceSeconds(double seconds);
  void Set(std::int64_t unixMillis) { now_ = unixMillis; }

 private:
  std::int64_t now_;
};

}  // namespace engine
