/*
 * Wraps scene objects as broadcast cameras, keeping position and rotation in the scene object and
 * the field of view in the wrapper. BroadcastCameras looks the objects up once in its constructor,
 * and later calls work through the stored pointers. Setters and tween targets write the same
 * state, so a running tween overwrites a pose set by hand until StopTweens ends it.
 */
#include "game/ground/broadcast/cameras.h"

#include <cmath>

namespace crease {
namespace {

constexpr float kDeg = 180.0f / 3.14159265358979f;

engine::SceneObject& Camera(engine::Scene& scene, const char* name) {
  return scene.Require(std::string("Cameras/") + name);
}

}  // namespace

BroadcastCamera::BroadcastCamera(engine::SceneObject& object, float fov) : fieldOfView(fov), object_(&object) {}

CameraPose BroadcastCamera::pose() const { return {object_->Position(), object_->EulerAngles(), fieldOfView}; }

void BroadcastCamera::SetPose(const CameraPose& p) {
  object_->SetPosition(p.position);
  object_->SetEulerAngles(p.rotation);
  fieldOfView = p.fieldOfView;
}

engine::Vec3 LookAtAngles(const engine::Vec3& from, const engine::Vec3& to) {
  const engine::Vec3 d = to - from;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  // Coincident points give no direction to face, so the angles fall back to zero instead of
  // depending on rounding noise.
  if (flat < 1e-6f && std::fabs(d.y) < 1e-6f) return {0, 0, 0};
  // The y difference is negated so that a lower target gives a positive pitch: 10 ahead and 10
  // below gives pitch 45, heading 0.
  return {std::atan2(-d.y, flat) * kDeg, std::atan2(d.x, d.z) * kDeg, 0};
}

void BroadcastCamera::LookAt(const engine::Vec3& target) {
  object_->SetEulerAngles(LookAtAngles(object_->Position(), target));
}

engine::TweenTarget<engine::Vec3> BroadcastCamera::PositionTarget() {
  // The lambdas hold the scene object itself, so it must outlive any tween that uses them.
  engine::SceneObject* o = object_;
  return {this, [o] { return o->Position(); }, [o](const engine::Vec3& p) { o->SetPosition(p); }};
}

engine::TweenTarget<engine::Vec3> BroadcastCamera::RotationTarget() {
  engine::SceneObject* o = object_;
  return {this, [o] { return o->EulerAngles(); }, [o](const engine::Vec3& e) { o->SetEulerAngles(e); }};
}

engine::TweenTarget<float> BroadcastCamera::FieldOfViewTarget() { return engine::TargetOf(fieldOfView, this); }

BroadcastCameras::BroadcastCameras(engine::Scene& scene)
    : mainCamera(Camera(scene, "mainCamera"), 45),
      leftSideCamera(Camera(scene, "leftSideCamera"), 45),
      rightSideCamera(Camera(scene, "rightSideCamera"), 45),
      umpireCamera(Camera(scene, "umpireCamera"), 25),
      closeUpCamera(Camera(scene, "closeUpCamera"), 30),
      introCamera(Camera(scene, "introCamera"), 60),
      ultraMotionCamera(Camera(scene, "ultraMotionCamera"), 40),
      previewCamera(Camera(scene, "previewCamera"), 45),
      umpireCameraPivot(&scene.Require("UmpireCameraPivot")),
      sideUmpireCameraSpot(&scene.Require("SideUmpireCameraSpot")),
      previewPanel(&scene.Require("Cameras/previewCamera/previewPanel")) {}

std::array<BroadcastCamera*, 8> BroadcastCameras::all() {
  return {&mainCamera,   &leftSideCamera, &rightSideCamera,   &umpireCamera,
          &closeUpCamera, &introCamera,   &ultraMotionCamera, &previewCamera};
}

std::string BroadcastCameras::LiveCamera() const {
  // previewCamera is left out, so the inset being on does not make it the live camera.
  for (const BroadcastCamera* c : {&mainCamera, &leftSideCamera, &rightSideCamera, &umpireCamera, &closeUpCamera,
                                   &introCamera, &ultraMotionCamera})
    if (c->on()) return c->name();
  return "";
}

void BroadcastCameras::StopTweens(engine::Tweener& tweens) {
  for (BroadcastCamera* c : all()) tweens.StopTarget(c);
  tweens.StopTarget(umpireCameraPivot);
}

}  // namespace crease
