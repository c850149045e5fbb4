#include "desktop/ground/view_camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene_object.h"
#include "game/ground/broadcast/cameras.h"

namespace desktop {

namespace {
glm::vec3 V(const engine::Vec3& v) { return {v.x, v.y, v.z}; }
}  // namespace

glm::mat4 ViewCamera::View() const { return glm::lookAt(eye, eye + forward, up); }

glm::mat4 ViewCamera::Projection(float aspect) const {
  glm::mat4 p = orthographicSize > 0
                    ? glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                 orthographicSize, 0.3f, 600.0f)
                    : glm::perspective(glm::radians(fieldOfView), aspect, 0.3f, 1200.0f);
  // The scene's +x is to the right of a camera looking along +z.
  return p * glm::scale(glm::mat4(1), {-1, 1, 1});
}

ViewCamera CameraOf(const engine::SceneObject& object, float fieldOfView, std::string name) {
  ViewCamera c;
  c.eye = V(object.Position());
  c.forward = V(object.Forward());
  c.up = V(object.Up());
  c.fieldOfView = fieldOfView;
  c.name = std::move(name);
  return c;
}

ViewCamera DefaultCamera() {
  ViewCamera c;
  c.eye = {0, 5.5f, -24};
  c.forward = glm::normalize(glm::vec3(0, 0.2f, 9.5f) - c.eye);
  c.up = {0, 1, 0};
  c.fieldOfView = 32;
  c.name = "default";
  return c;
}

ViewCamera LiveCamera(const crease::BroadcastCameras* cameras, const engine::SceneObject* replayCamera) {
  if (replayCamera && replayCamera->activeSelf()) return CameraOf(*replayCamera, 45, replayCamera->name());
  if (!cameras) return DefaultCamera();
  // all() only lists the cameras; nothing is changed through it.
  const auto all = const_cast<crease::BroadcastCameras*>(cameras)->all();
  for (const crease::BroadcastCamera* c : all) {
    if (c == &cameras->previewCamera || !c->on()) continue;
    return CameraOf(c->object(), c->fieldOfView, c->name());
  }
  return DefaultCamera();
}

bool PreviewCamera(const crease::BroadcastCameras* cameras, ViewCamera& camera, std::array<float, 4>& viewport) {
  if (!cameras || !cameras->previewPanel || !cameras->previewPanel->activeSelf()) return false;
  const crease::BroadcastCamera& c = cameras->previewCamera;
  camera = CameraOf(c.object(), c.fieldOfView, c.name());
  // The game's inset frames a miniature of the field on its panel; here the field itself is
  // seen from above at that framing's scale (4.2: the rope's circle fills under half the
  // inset, as the panel does).
  camera.orthographicSize = (c.orthographicSize > 0 ? c.orthographicSize : 4.2f) * kPreviewMetresPerSize;
  viewport = c.viewport;
  return true;
}

bool ProjectToPixel(const ViewCamera& camera, const glm::vec3& world, int width, int height, glm::vec2& pixel) {
  const glm::vec4 clip = camera.ViewProjection(static_cast<float>(width) / height) * glm::vec4(world, 1);
  if (clip.w <= 1e-5f) return false;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  pixel = {(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height};
  return true;
}

}  // namespace desktop
