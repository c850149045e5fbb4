#pragma once
// Delayed calls and the time scale as the match model sees them. Game-time calls stretch
// with slow motion; real-time calls (the second-chance countdown) do not.
#include <functional>

namespace crease {

class MatchClock {
 public:
  virtual ~MatchClock() = default;
  virtual void After(float gameSeconds, std::function<void()> call) = 0;
  virtual void AfterRealTime(float realSeconds, std::function<void()> call) = 0;
  virtual void SetTimeScale(float scale) = 0;
  virtual float TimeScale() const = 0;
  virtual float GameTime() const = 0;
};

}  // namespace crease
