#pragma once
// The broadcast cameras of the ground scene as objects: each is on or off, has a pose (world
// position and Euler angles: pitch, heading, roll) and a field of view, and moves, turns and
// zooms with tweens on the frame loop's tweener. Headless nothing is drawn, but which camera
// is on and where it looks is the same state a window would draw from.
#include <array>
#include <string>

#include "engine/scene/scene.h"
#include "engine/time/tweener.h"
#include "game/ground/fielding/umpire_rules.h"

namespace crease {

class BroadcastCamera {
 public:
  BroadcastCamera(engine::SceneObject& object, float fieldOfView);

  const std::string& name() const { return object_->name(); }
  engine::SceneObject& object() const { return *object_; }
  bool on() const { return object_->activeSelf(); }
  void SetOn(bool on) { object_->SetActive(on); }
  CameraPose pose() const;
  void SetPose(const CameraPose& pose);
  void SetPosition(const engine::Vec3& p) { object_->SetPosition(p); }
  void SetRotation(const engine::Vec3& degrees) { object_->SetEulerAngles(degrees); }
  // Turns to face the point (no roll).
  void LookAt(const engine::Vec3& target);
  float fieldOfView = 45;
  // The inset's orthographic size and viewport (x, y, width, height), used by the preview only.
  float orthographicSize = 0;
  std::array<float, 4> viewport{0, 0, 1, 1};

  // Tween targets (keyed by this camera, so StopTweens ends them all).
  engine::TweenTarget<engine::Vec3> PositionTarget();
  engine::TweenTarget<engine::Vec3> RotationTarget();
  engine::TweenTarget<float> FieldOfViewTarget();

 private:
  engine::SceneObject* object_;
};

// Heading and pitch (degrees, pitch positive looking down) that face `to` from `from`.
engine::Vec3 LookAtAngles(const engine::Vec3& from, const engine::Vec3& to);

class BroadcastCameras {
 public:
  // SceneError naming the first missing camera or spot.
  explicit BroadcastCameras(engine::Scene& scene);
  BroadcastCameras(const BroadcastCameras&) = delete;
  BroadcastCameras& operator=(const BroadcastCameras&) = delete;

  BroadcastCamera mainCamera, leftSideCamera, rightSideCamera, umpireCamera, closeUpCamera,
      introCamera, ultraMotionCamera, previewCamera;
  engine::SceneObject* umpireCameraPivot;
  engine::SceneObject* sideUmpireCameraSpot;
  engine::SceneObject* previewPanel;

  // Every camera above, for switching them together.
  std::array<BroadcastCamera*, 8> all();
  // The camera that is on ("" when none; the first in the list order when several are).
  std::string LiveCamera() const;
  // Stops every tween on these cameras and the pivot.
  void StopTweens(engine::Tweener& tweens);
};

}  // namespace crease
