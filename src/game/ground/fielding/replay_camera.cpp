/*
 * Steers the replay camera from a target, an eased pose and a look-at point, and places the scene
 * object from them. Update does nothing until Activate has run. LookAtBowler and StumpingLookAt
 * set a standing view and draw it at once. On each active frame replayActionStatus decides whether
 * the target tracks the ball and whether the pose eases after it or stays put. Without a scene
 * object the state still advances and nothing is drawn.
 */
#include "game/ground/fielding/replay_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace crease {
namespace {

constexpr float kDeg = 3.14159265358979f / 180.0f;

// Brings an angle into -180 up to but not including 180. fmod keeps the sign of its input, so a
// negative remainder needs the added turn: -340 gives -160, then 200, then 20.
float Wrap180(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

}  // namespace

ReplayFollowPose ReplaySmoothFollow(const ReplayFollowPose& from, const engine::Vec3& target, float targetHeading,
                                    float dt, bool limitHeight, float distance) {
  ReplayFollowPose p;
  float wanted = target.y + 5;
  if (limitHeight) wanted = std::min(wanted, 6.0f);
  // The clamp stops a long frame from overshooting: at dt 0.5 the product 1.5 becomes 1 and the
  // heading lands exactly on the target's.
  const float turn = std::clamp(3 * dt, 0.0f, 1.0f);
  const float rise = std::clamp(2 * dt, 0.0f, 1.0f);
  // The sum is not wrapped, so a turn from 350 towards 10 climbs towards 370 and never swings back
  // through 180.
  p.heading = from.heading + Wrap180(targetHeading - from.heading) * turn;
  p.height = from.height + (wanted - from.height) * rise;
  const float h = p.heading * kDeg;
  p.position = {target.x - distance * std::sin(h), p.height, target.z - distance * std::cos(h)};
  return p;
}

engine::Vec3 ReplayLookAtBowlerPosition(const std::string& bowlerType, const std::string& bowlerSide,
                                        engine::Random& random) {
  // Behind and beside the bowler's end, lower and nearer for the slower bowlers who run in
  // from close by.
  const float side = bowlerSide == "right" ? 1.0f : -1.0f;
  engine::Vec3 p = bowlerType == "fast"     ? engine::Vec3{6.0f, 2.2f, -24.0f}
                   : bowlerType == "medium" ? engine::Vec3{5.0f, 2.0f, -20.0f}
                                            : engine::Vec3{4.0f, 1.8f, -16.0f};
  p.x *= side;
  p.x += random.Range(-0.5f, 0.5f);
  p.y += random.Range(0.0f, 0.6f);
  p.z += random.Range(-1.0f, 1.0f);
  return p;
}

engine::Vec3 LookRotation(const engine::Vec3& from, const engine::Vec3& to) {
  const engine::Vec3 d = to - from;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  // Pitch is negated so that looking down is positive: a target 5 lower and 5 away on the flat
  // gives 45.
  return {-std::atan2(d.y, flat) / kDeg, std::atan2(d.x, d.z) / kDeg, 0};
}

void ReplayCamera::Activate(float boundaryTurnRate) {
  active = true;
  followOn = true;
  followDistance = 10;
  replayCameraRotationAngleInBoundary = boundaryTurnRate;
  if (object_) object_->SetActive(true);
}

void ReplayCamera::Deactivate() {
  active = false;
  followOn = false;
  if (object_) object_->SetActive(false);
}

void ReplayCamera::LookAtBowler(const engine::Vec3& position) {
  replayActionStatus = "lookAt";
  pose.position = position;
  // The follow eases from pose.height and pose.heading, not from the position, so both are set
  // here for a later follow to start from this view.
  pose.height = position.y;
  pose.heading = 0;
  targetPosition = {0, 0.5f, 0};
  targetHeading = 0;
  lookAt = targetPosition;
  Draw();
}

void ReplayCamera::StumpingLookAt() {
  replayActionStatus = "StumpingLookAt";
  pose.position = {-7, 1.2f, 8.8f};
  pose.height = 1.2f;
  targetPosition = {0, 0.5f, 8.8f};
  lookAt = targetPosition;
  Draw();
}

void ReplayCamera::Update(const engine::Vec3& ball, float ballAngle, int ballStep, bool ballOnBoundary,
                          bool limitHeight, float dt) {
  if (!active) return;
  if (replayActionStatus == "StumpingLookAt") {
    // Once the ball reaches z = 8.8 the view stays on the last point it had before that.
    if (ball.z < 8.8f) lookAt = ball;
    Draw();
    return;
  }
  if (replayActionStatus == "follow" && (ballStep == 3 || ballStep == 4)) {
    if (ballOnBoundary) {
      // The target stays where it last was while its heading turns by this many degrees a second,
      // so the following camera circles it.
      targetHeading += replayCameraRotationAngleInBoundary * dt;
    } else {
      targetPosition = ball;
      // The ball's travel angle runs from +x towards +z; the heading from +z towards +x.
      targetHeading = 90.0f - ballAngle;
      if (ballStep == 3) {
        // Before the shot the target keeps to the middle line and faces +z, so sideways movement
        // of the ball does not swing the camera.
        targetPosition.x = 0;
        targetHeading = 0;
      }
    }
  }
  // The pose and look-at point now hold still; Activate turns the follow on again.
  if (replayActionStatus == "bowledSlowDown") followOn = false;
  if (replayActionStatus == "lookAt") {
    lookAt = targetPosition;
  } else if (followOn) {
    pose = ReplaySmoothFollow(pose, targetPosition, targetHeading, dt, limitHeight, followDistance);
    lookAt = targetPosition;
  }
  Draw();
}

void ReplayCamera::Draw() {
  if (!object_) return;
  object_->SetPosition(pose.position);
  object_->SetEulerAngles(LookRotation(pose.position, lookAt));
}

}  // namespace crease
