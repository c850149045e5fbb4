/*
 * Turns a drag into an angle, a length and one of eight directions. SwipeTracker::Update starts
 * following a finger or the left button when idle, waits for its end, and passes both end points
 * to MakeSwipe, which rejects short drags before working out the angle.
 */
#include "engine/input/swipe.h"

#include <cmath>
#include <numbers>

namespace engine {

float SwipeAngle(float dx, float dy) {
  double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
  if (a < 0) a += 360.0;
  float f = static_cast<float>(a);
  return f >= 360.0f ? 0.0f : f;  // a tiny negative angle rounds up to 360
}

SwipeDirection DirectionOfAngle(float degrees) {
  double a = std::fmod(static_cast<double>(degrees), 360.0);
  if (a < 0) a += 360.0;
  // Adding 22.5 centres each sector on its axis. 100 gives 122.5 / 45, sector 2, Up; 350 gives
  // 372.5 / 45, sector 8, which the modulo wraps to 0, Right.
  int sector = static_cast<int>(std::floor((a + 22.5) / 45.0)) % 8;
  return static_cast<SwipeDirection>(sector);
}

std::optional<Swipe> MakeSwipe(ScreenPoint from, ScreenPoint to, float min_length) {
  Swipe s;
  s.start = from;
  s.end = to;
  s.dx = to.x - from.x;
  s.dy = to.y - from.y;
  s.length = std::hypot(s.dx, s.dy);
  // The negated test also turns away a NaN length, which a plain `<= 0` would let through.
  if (!(s.length > 0.0f) || s.length <= min_length) return std::nullopt;
  s.angle_degrees = SwipeAngle(s.dx, s.dy);
  s.direction = DirectionOfAngle(s.angle_degrees);
  return s;
}

std::optional<Swipe> SwipeTracker::Update(const Input& input) {
  if (mode_ == Mode::Idle) {
    for (const Touch& t : input.Touches()) {
      if (t.began) {
        mode_ = Mode::Touch;
        touch_id_ = t.id;
        start_ = t.start_position;
        break;
      }
    }
    if (mode_ == Mode::Idle && input.ActiveTouchCount() == 0 && input.GetButtonDown(MouseButton::Left)) {
      mode_ = Mode::Mouse;
      start_ = input.PressPosition(MouseButton::Left);
    }
  }
  // Not an else branch: a finger that touches down and lifts within one frame must give its swipe
  // in this same call.
  if (mode_ == Mode::Touch) {
    const Touch* t = input.FindTouch(touch_id_);
    if (!t) {  // the input was reset under us
      mode_ = Mode::Idle;
      return std::nullopt;
    }
    if (!t->ended) return std::nullopt;
    mode_ = Mode::Idle;
    return MakeSwipe(start_, t->position, min_length_);
  }
  if (mode_ == Mode::Mouse) {
    if (!input.GetButtonUp(MouseButton::Left)) {
      // Neither released nor held means the press was lost, for example by a reset, so the drag is
      // dropped.
      if (!input.GetButton(MouseButton::Left)) mode_ = Mode::Idle;
      return std::nullopt;
    }
    mode_ = Mode::Idle;
    return MakeSwipe(start_, input.ReleasePosition(MouseButton::Left), min_length_);
  }
  return std::nullopt;
}

}  // namespace engine
