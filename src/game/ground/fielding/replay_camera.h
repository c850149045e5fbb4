#pragma once
// The replay camera: a target (the replay controller) that follows the ball or stands while
// the bowler runs in, and a camera that eases along behind it (the smooth follow) or looks at
// it. Headings are degrees about the vertical axis, 0 along +z, 90 along +x.
#include <string>

#include "engine/math/vec3.h"
#include "engine/random.h"

namespace engine {
class SceneObject;
}

namespace crease {

// The camera's eased place behind its target.
struct ReplayFollowPose {
  float heading = 0;  // degrees
  float height = 0;
  engine::Vec3 position;
};

// One frame of the smooth follow: the heading turns towards the target's by the shortest way
// by the fraction clamp(3 dt, 0, 1) of the difference, the height towards the target's height
// + 5 (at most 6 while `limitHeight`) by clamp(2 dt, 0, 1), and the camera stands `distance`
// behind the target along the eased heading at the eased height.
ReplayFollowPose ReplaySmoothFollow(const ReplayFollowPose& from, const engine::Vec3& target,
                                    float targetHeading, float dt, bool limitHeight, float distance = 10);

// Where a replay starts looking from: near the bowler's end on the bowler's side, a preset by
// the bowler's kind and side with a small random offset.
engine::Vec3 ReplayLookAtBowlerPosition(const std::string& bowlerType, const std::string& bowlerSide,
                                        engine::Random& random);

// Pitch and heading (degrees) of a view from `from` to `to`.
engine::Vec3 LookRotation(const engine::Vec3& from, const engine::Vec3& to);

class ReplayCamera {
 public:
  // The scene object the camera is drawn as (may be null: nothing is drawn).
  explicit ReplayCamera(engine::SceneObject* camera = nullptr) : object_(camera) {}

  // ActivateReplayCamera: the camera on, following at the default distance.
  void Activate(float boundaryTurnRate);
  void Deactivate();
  // ReplayLookAtBowler: stands at `position` looking at the pitch.
  void LookAtBowler(const engine::Vec3& position);
  // The stumping replay's fixed view.
  void StumpingLookAt();

  // One frame of ReplayCameraMovement: `ballStep` is the ground's step (3 before the shot, 4
  // after it), `ballOnBoundary` once the ball is on the line; dt is the frame's game time.
  void Update(const engine::Vec3& ball, float ballAngle, int ballStep, bool ballOnBoundary,
              bool limitHeight, float dt);

  std::string replayActionStatus;  // "lookAt", "follow", "bowledSlowDown", "StumpingLookAt"
  bool followOn = false;           // the smooth follow component runs
  bool active = false;
  float followDistance = 10;
  float replayCameraRotationAngleInBoundary = 5;
  engine::Vec3 targetPosition;
  float targetHeading = 0;
  ReplayFollowPose pose;
  engine::Vec3 lookAt;

 private:
  void Draw();
  engine::SceneObject* object_;
};

}  // namespace crease
