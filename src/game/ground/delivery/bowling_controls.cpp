/*
 * Runs the two meters that settle a delivery's speed and its swing or turn. Meter positions are
 * computed from the time since each meter started, so nothing is advanced per frame. For a player,
 * action goes from 0 to 1 in LockSpeed and to 2 in LockAngle; for the computer,
 * ActivateBowlingControls rolls the values and goes straight to 2.
 */
#include "game/ground/delivery/bowling_controls.h"

#include <algorithm>
#include <cmath>

namespace crease {
namespace {

// 0 -> 1 in one second, back to 0 in the next.
double Triangle(double seconds) {
  // Times before the start count as 0; 1.25 s gives 0.75 on the way back.
  double t = std::fmod(std::max(seconds, 0.0), 2.0);
  return t <= 1 ? t : 2 - t;
}

}  // namespace

float BowlingControls::ArrowAt(double seconds) {
  return static_cast<float>(-kArrowHalfTravel + 2 * kArrowHalfTravel * Triangle(seconds));
}

int BowlingControls::SpeedFromArrow(float x) {
  // x = 0 gives step 5 and x = 58 still truncates to 10; the far left truncates to 0, which the
  // floor lifts to 1.
  int s = static_cast<int>((x + 57) / 114 * 10);
  return std::max(s, 1);
}

int BowlingControls::SpeedFromFill(float fill) {
  return std::clamp(static_cast<int>(fill * 10 / 0.715f), 1, 10);
}

int BowlingControls::EndAngle(int bowlerType, bool rightArm) {
  return (bowlerType == 1) == rightArm ? -52 : 50;
}

float BowlingControls::AngleFromIndicator(float z) {
  float a = std::fmod(z, 360.0f);
  if (a < 0) a += 360;
  // Folds a negative swing of the indicator back to its size: -52 wraps to 308, folds to 52 and
  // gives a turn of 13.
  if (a >= 300) a = 360 - a;
  return std::fabs(a * 100) / 40 / 10;
}

float BowlingControls::SpinIndicatorAt(double seconds, int end) {
  // Doubled time makes this meter reach its end in half a second and return in the next half.
  return static_cast<float>(end * Triangle(seconds * 2));
}

int BowlingControls::SwingStepAt(double seconds) {
  return static_cast<int>(std::floor(std::max(seconds, 0.0) / 0.2)) % 5;
}

void BowlingControls::ActivateBowlingControls(bool playerBowls, int bowlerType, bool rightArm,
                                              bool online, double now, engine::Random& random) {
  playerBowls_ = playerBowls;
  bowlerType_ = bowlerType;
  rightArm_ = rightArm;
  action = 0;
  currentSpeed = 0;
  swingValue = 2;
  swingShift_ = 0;
  swingChosen_ = false;
  arrowX_ = -kArrowHalfTravel;
  values_ = BowlingValues{};
  meterStart_ = now;
  if (playerBowls_) return;
  // The computer's swing was chosen when the panel opened.
  if (random.Chance(0.5f)) swingValue = random.RangeInclusive(0, 4);
  float fill = random.Range(0.2f, 0.7f);
  // Offline, 98 and 99 out of 0 to 99 pass, so two balls in a hundred take the higher fill and are
  // marked as oversteps.
  if (!online && random.RangeInclusive(0, 99) > 97) {
    fill = random.Range(0.7f, 0.813f);
    values_.computerOverstep = true;
  }
  currentSpeed = SpeedFromFill(fill);
  values_.BowlingSpeed = currentSpeed;
  if (IsSpin()) {
    endAngle = EndAngle(bowlerType_, rightArm_);
    // The lower bound must not exceed the upper, so a negative end needs its own draw, from -51 to
    // 0 for -52.
    const int a = endAngle < 0 ? random.RangeInclusive(endAngle + 1, 0) : random.Range(0, endAngle);
    values_.BowlingAngle = AngleFromIndicator(static_cast<float>(a));
  } else {
    values_.BowlingSwing = static_cast<float>(swingValue);
  }
  action = 2;
}

void BowlingControls::LockSpeed(double now) {
  if (!playerBowls_ || action != 0) return;
  arrowX_ = ArrowAt(now - meterStart_);
  currentSpeed = SpeedFromArrow(arrowX_);
  values_.BowlingSpeed = currentSpeed;
  values_.arrowX = arrowX_;
  if (IsSpin()) endAngle = EndAngle(bowlerType_, rightArm_);
  // The cycle starts from the step the player chose with A, else from 0.
  swingShift_ = swingChosen_ ? swingValue : 0;
  swingValue = swingShift_;
  secondStart_ = now;
  action = 1;
}

void BowlingControls::LockAngle(double now) {
  if (!playerBowls_ || action != 1) return;
  if (IsSpin()) {
    values_.BowlingAngle = AngleFromIndicator(SpinIndicatorAt(now - secondStart_, endAngle));
  } else {
    // With a shift of 3, a lock after 0.5 s is at step 2, and (2 + 3) % 5 gives 0.
    swingValue = (SwingStepAt(now - secondStart_) + swingShift_) % 5;
    values_.BowlingSwing = static_cast<float>(swingValue);
  }
  // Kept so that SpinIndicatorShown can hold the needle where it was stopped.
  lockedAt_ = now;
  action = 2;
}

void BowlingControls::ChangeSwing() {
  if (!playerBowls_ || IsSpin() || action == 2) return;
  if (action == 1) {
    swingShift_ = (swingShift_ + 1) % 5;
    return;
  }
  swingValue = (swingValue + 1) % 5;
  swingChosen_ = true;
}

int BowlingControls::SwingStepShown(double now) const {
  if (action != 1 || IsSpin()) return swingValue;
  return (SwingStepAt(now - secondStart_) + swingShift_) % 5;
}

float BowlingControls::ArrowShown(double now) const {
  return playerBowls_ && action == 0 ? ArrowAt(now - meterStart_) : arrowX_;
}

float BowlingControls::SpinIndicatorShown(double now) const {
  if (!IsSpin() || !playerBowls_ || action == 0) return 0;
  return SpinIndicatorAt((action == 1 ? now : lockedAt_) - secondStart_, endAngle);
}

}  // namespace crease
