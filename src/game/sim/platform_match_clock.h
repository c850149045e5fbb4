#pragma once
// The match model's delayed calls and time scale on the platform's frame loop: game-time
// calls wait on the scaled clock, real-time calls (the second-chance countdown) on the real one.
#include <functional>

#include "engine/platform.h"
#include "game/match/match_clock.h"

namespace crease {

class PlatformMatchClock : public MatchClock {
 public:
  explicit PlatformMatchClock(engine::Platform& platform) : platform_(platform) {}
  void After(float gameSeconds, std::function<void()> call) override {
    platform_.Timers().After(gameSeconds, std::move(call));
  }
  void AfterRealTime(float realSeconds, std::function<void()> call) override {
    platform_.Timers().AfterReal(realSeconds, std::move(call));
  }
  void SetTimeScale(float scale) override { platform_.Clock().SetTimeScale(scale); }
  float TimeScale() const override { return platform_.Clock().TimeScale(); }
  float GameTime() const override { return static_cast<float>(platform_.Clock().Time()); }

 private:
  engine::Platform& platform_;
};

}  // namespace crease
