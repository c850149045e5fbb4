#pragma once
// The bowling panel's meters: the speed arrow, the swing indicator and the spin indicator.
// The player stops them with S (or a tap); the computer rolls its values. The panel then
// hands the three numbers to the game to start the delivery.
#include <functional>
#include <string>

#include "engine/random.h"

namespace crease {

struct BowlingValues {
  int BowlingSpeed = 1;     // step 1-10
  float BowlingSwing = 2;   // step 0-4 (2 = none)
  float BowlingAngle = 0;   // turn, 0-13
  float arrowX = 0;         // the speed arrow where it stopped (player), for the overstep rule
  bool computerOverstep = false;
};

class BowlingControls {
 public:
  static constexpr int speedBarWidth = 123;
  static constexpr float kArrowHalfTravel = (speedBarWidth - 7) / 2;  // 58

  // The player's arrow x at `seconds` after the meter started: -58 to +58 in one second and
  // back, repeatedly.
  static float ArrowAt(double seconds);
  // The speed step for an arrow position.
  static int SpeedFromArrow(float arrowX);
  // The computer's speed step for a fill.
  static int SpeedFromFill(float fill);
  // The spin meter's far angle for a spin type (1, 2) and arm.
  static int EndAngle(int bowlerType, bool rightArm);
  // The turn from the indicator's z angle in degrees (350 counts as 10).
  static float AngleFromIndicator(float zDegrees);
  // The player's spin indicator at `seconds` after the spin meter started.
  static float SpinIndicatorAt(double seconds, int endAngle);
  // The player's swing step at `seconds` after the speed lock (0..4, every 0.2 s).
  static int SwingStepAt(double seconds);

  int action = 0;  // 0 speed meter running, 1 second meter running, 2 done
  int currentSpeed = 0;
  int swingValue = 2;
  int endAngle = 50;

  // A new ball. `bowlerType` is the global BowlerType (0 fast, 1/2 spin, 3 medium).
  void ActivateBowlingControls(bool playerBowls, int bowlerType, bool rightArm, bool online,
                               double now, engine::Random& random);
  // The player's locks at game time `now`.
  void LockSpeed(double now);
  void LockAngle(double now);
  // The player steps the swing indicator on by one (0 -> 1 -> ... -> 4 -> 0), for a pace
  // ball whose meters run: before the speed lock from its rest step 2, and the cycle after
  // the lock then starts from the step chosen (from 0 without a press); after the lock the
  // cycling indicator moves on a step.
  void ChangeSwing();
  // The swing step the indicator shows at `now` (the locked one once the meters are done).
  int SwingStepShown(double now) const;
  // The speed arrow at `now` (where it stopped once locked).
  float ArrowShown(double now) const;
  // The spin indicator's z angle at `now` (degrees; 0 before the speed lock).
  float SpinIndicatorShown(double now) const;
  bool spin() const { return IsSpin(); }
  bool Done() const { return action == 2; }
  bool playerBowls() const { return playerBowls_; }
  const BowlingValues& values() const { return values_; }
  float arrowX() const { return arrowX_; }
  double meterStartTime() const { return meterStart_; }
  double secondMeterStartTime() const { return secondStart_; }

 private:
  bool IsSpin() const { return bowlerType_ == 1 || bowlerType_ == 2; }
  void RollComputer(engine::Random& random);

  bool playerBowls_ = false;
  int bowlerType_ = 0;
  bool rightArm_ = true;
  double meterStart_ = 0;
  double secondStart_ = 0;
  double lockedAt_ = 0;
  int swingShift_ = 0;        // where the swing cycle starts after the speed lock
  bool swingChosen_ = false;  // the player stepped the swing (A) before the speed lock
  float arrowX_ = -kArrowHalfTravel;
  BowlingValues values_;
};

}  // namespace crease
