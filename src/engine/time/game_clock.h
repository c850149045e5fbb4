#pragma once
// The game clock of the fixed-step loop. Every step is 1/60 s of real time and 1/60 s times
// the time scale of game time: scale 0 stops game time, 0.3 slows it to a crawl. Real time is
// counted in steps as well, so a headless run never waits on the wall clock and a real-time
// countdown of a few seconds costs no wall time.
#include <cstdint>

namespace engine {

// Which clock a delayed call or a tween runs on.
enum class TimeBase : std::uint8_t {
  Game,  // stretched by the time scale, stopped by scale 0
  Real,  // unscaled: countdowns that must run while the game is slowed or held
};

class GameClock {
 public:
  static constexpr int kStepsPerSecond = 60;
  static constexpr double kStepSeconds = 1.0 / kStepsPerSecond;
  // Times closer than this count as equal, so that a delay of exactly 1 s is due on step 60
  // and not a step later through rounding.
  static constexpr double kTimeEpsilon = 1e-9;

  // Seconds of game time since the start.
  double Time() const { return gameSteps_ / kStepsPerSecond; }
  // Seconds of real (unscaled) time since the start.
  double RealTime() const { return static_cast<double>(frame_) / kStepsPerSecond; }
  double Now(TimeBase base) const { return base == TimeBase::Game ? Time() : RealTime(); }

  // Game seconds that passed in the last step (0 before the first step).
  float DeltaTime() const { return deltaTime_; }
  // Real seconds that passed in the last step.
  float UnscaledDeltaTime() const { return frame_ > 0 ? static_cast<float>(kStepSeconds) : 0.0f; }

  float TimeScale() const { return timeScale_; }
  // Takes effect from the next step. Throws std::invalid_argument for a negative or
  // non-finite scale.
  void SetTimeScale(float scale);

  // Steps taken so far.
  std::uint64_t Frame() const { return frame_; }

  // Moves both clocks on by one step.
  void Advance();

 private:
  std::uint64_t frame_ = 0;
  // Game time in units of steps at scale 1; whole numbers while the scale is 1, so game time
  // stays exact in the common case.
  double gameSteps_ = 0;
  float timeScale_ = 1.0f;
  float deltaTime_ = 0.0f;
};

}  // namespace engine
