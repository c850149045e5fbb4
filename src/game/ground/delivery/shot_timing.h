#pragma once
// When a stroke's clip starts and how fast it plays, so that the bat reaches the stroke's
// contact frame when the ball reaches the stroke's meeting length.
#include <string_view>

namespace crease {

inline constexpr float kAnimationFPS = 25.0f;
inline constexpr float kAnimationFPSDivide = 0.04f;
inline constexpr float kMaxStrokeClipSpeed = 3.0f;

struct ShotTiming {
  float optimalShotLength = 0;  // len: release point to the meeting point
  float optimalShotFrame = 0;   // f: the clip's contact frame
  float optimalShotTime = 0;    // seconds after release when the ball reaches len
  float batReachingTimeForOptimalShotLength = 0;  // f · 0.04
  float optimalShotActivationTime = 0;  // seconds after release when the clip should start
};

// The timing of a stroke with a table row against a ball at `horizontalSpeed`.
ShotTiming ComputeShotTiming(std::string_view stroke, float horizontalSpeed);

// The clip speed when the clip starts with the ball `distanceFromRelease` along the ground:
// the bat then reaches the contact frame as the ball reaches len; at most 3.
float StrokeClipSpeed(const ShotTiming& t, float horizontalSpeed, float distanceFromRelease);

// Seconds by which the bat reaches the contact frame after the ball reaches len when the
// clip starts now (0 when the speed-up can make up for a late start).
float StrokeLateness(const ShotTiming& t, float horizontalSpeed, float distanceFromRelease);

}  // namespace crease
