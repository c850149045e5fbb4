/*
 * Advances the frame count and the scaled game time, and checks a new time scale before storing
 * it.
 */
#include "engine/time/game_clock.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

void GameClock::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f)
    throw std::invalid_argument("time scale must be a finite number >= 0, got " +
                                std::to_string(scale));
  timeScale_ = scale;
}

void GameClock::Advance() {
  ++frame_;
  // At scale 0.5, 60 steps add up to 30, which Time() reports as 0.5 s.
  gameSteps_ += static_cast<double>(timeScale_);
  deltaTime_ = static_cast<float>(static_cast<double>(timeScale_) * kStepSeconds);
}

}  // namespace engine
