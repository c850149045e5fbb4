#pragma once
// The camera the ground is seen through: the broadcast camera that is on (the replay camera
// when it runs), its pose and field of view, and the preview inset's top-down view with its
// viewport. The scene's frame is left-handed (x right, y up, z ahead), so the projection
// mirrors x to show it as the cameras see it.
#include <array>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class SceneObject;
}
namespace crease {
class BroadcastCameras;
}

namespace desktop {

struct ViewCamera {
  glm::vec3 eye{0, 6, -30};
  glm::vec3 forward{0, 0, 1};
  glm::vec3 up{0, 1, 0};
  float fieldOfView = 45;      // vertical, degrees
  float orthographicSize = 0;  // > 0: a top-down orthographic view of this half-height
  std::string name = "default";

  glm::mat4 View() const;
  glm::mat4 Projection(float aspect) const;
  glm::mat4 ViewProjection(float aspect) const { return Projection(aspect) * View(); }
};

// From a scene object's world pose.
ViewCamera CameraOf(const engine::SceneObject& object, float fieldOfView, std::string name);
// A view from behind the bowler's end, for a ground without broadcast cameras.
ViewCamera DefaultCamera();
// The camera that is on: the replay camera while it is active, else the first broadcast
// camera that is on (the preview excepted), else the default view.
ViewCamera LiveCamera(const crease::BroadcastCameras* cameras, const engine::SceneObject* replayCamera);
// Metres of ground per unit of the preview camera's orthographic size.
inline constexpr float kPreviewMetresPerSize = 160.0f / 4.2f;
// The preview inset when its panel is on: its camera and viewport (x, y, w, h as fractions).
bool PreviewCamera(const crease::BroadcastCameras* cameras, ViewCamera& camera, std::array<float, 4>& viewport);

// Where a world point lands on a `width` x `height` picture (pixels from the top left);
// false when it is behind the camera.
bool ProjectToPixel(const ViewCamera& camera, const glm::vec3& world, int width, int height, glm::vec2& pixel);

}  // namespace desktop
