/*
 * Adds up real time and pays it out in whole game steps, unless a fixed count overrides the clock.
 */
#include "desktop/frame_pacer.h"

#include <cmath>

namespace desktop {

int FramePacer::StepsFor(double elapsedSeconds) {
  if (fixed_ > 0) return fixed_;
  if (!(elapsedSeconds > 0)) elapsedSeconds = 0;  // a clock that went back, or NaN
  carried_ += elapsedSeconds;
  int steps = static_cast<int>(std::floor(carried_ / kStepSeconds));
  // A gap of 0.2 s holds about 12 steps: 5 are taken, about 0.117 s is counted as dropped and
  // nothing is carried over.
  if (steps > kMaxCatchUpSteps) {
    dropped_ += carried_ - kMaxCatchUpSteps * kStepSeconds;
    steps = kMaxCatchUpSteps;
    carried_ = 0;
    return steps;
  }
  carried_ -= steps * kStepSeconds;
  // Rounding in the subtraction can leave a tiny negative rest, which would make Alpha negative.
  if (carried_ < 0) carried_ = 0;
  return steps;
}

}  // namespace desktop
