#pragma once
// Turns the real time between two drawn frames into whole game steps of 1/60 s: the time
// left over is carried to the next frame, and after a stall (a dragged window, a slow
// machine) only a few steps are caught up, so the game slows down instead of spiralling.
#include <cstdint>

namespace desktop {

class FramePacer {
 public:
  static constexpr double kStepSeconds = 1.0 / 60.0;
  static constexpr int kMaxCatchUpSteps = 5;

  // `fixedSteps` > 0: that many steps every frame whatever the clock says (scripted runs).
  explicit FramePacer(int fixedSteps = 0) : fixed_(fixedSteps) {}

  // The steps to take for a frame that follows the last one by `elapsedSeconds`.
  int StepsFor(double elapsedSeconds);
  // The share of a step carried over, 0 <= alpha < 1 (for drawing between two steps).
  double Alpha() const { return carried_ / kStepSeconds; }
  // Real time dropped by the catch-up bound so far.
  double DroppedSeconds() const { return dropped_; }

 private:
  int fixed_;
  double carried_ = 0;
  double dropped_ = 0;
};

}  // namespace desktop
