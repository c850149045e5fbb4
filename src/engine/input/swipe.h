#pragma once
// Swipes: a drag of a finger (or of the mouse with the left button) from where it went down to
// where it came up, as an angle, a length and one of eight directions.
#include <optional>

#include "engine/input/input.h"

namespace engine {

// Eight directions of 45 degrees each, centred on their axis: Right covers [337.5, 22.5),
// UpRight [22.5, 67.5), Up [67.5, 112.5) and so on counter-clockwise.
enum class SwipeDirection { Right, UpRight, Up, UpLeft, Left, DownLeft, Down, DownRight };

struct Swipe {
  ScreenPoint start, end;
  float dx = 0, dy = 0;       // end - start, y up
  float length = 0;
  float angle_degrees = 0;    // atan2(dy, dx) in degrees, in [0, 360)
  SwipeDirection direction = SwipeDirection::Right;
};

// atan2(dy, dx) in degrees brought into [0, 360).
float SwipeAngle(float dx, float dy);
SwipeDirection DirectionOfAngle(float degrees);
// The swipe from `from` to `to`; nothing when it is no longer than `min_length` (a zero-length
// drag is never a swipe).
std::optional<Swipe> MakeSwipe(ScreenPoint from, ScreenPoint to, float min_length = 0);

// Follows one drag at a time: the first finger that touches down, or, while no finger is
// down, the left mouse button. Call Update once per frame after Input::BeginFrame; it returns
// the swipe on the frame the drag ends.
class SwipeTracker {
 public:
  explicit SwipeTracker(float min_length = 0) : min_length_(min_length) {}

  std::optional<Swipe> Update(const Input& input);
  bool Tracking() const { return mode_ != Mode::Idle; }
  // Forgets the drag under way (its end will give no swipe).
  void Cancel() { mode_ = Mode::Idle; }

 private:
  enum class Mode { Idle, Touch, Mouse };
  float min_length_;
  Mode mode_ = Mode::Idle;
  int touch_id_ = 0;
  ScreenPoint start_;
};

}  // namespace engine
