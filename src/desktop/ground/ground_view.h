#pragma once
// Draws the ground in 3D from the game's state: the scene objects' world transforms, the
// figures posed from the clip their animator plays, the ball, and the broadcast camera that
// is on. Needs a current OpenGL 3.3 core context; it reads the state and changes nothing.
#include <memory>
#include <string>

namespace engine {
class Platform;
}
namespace crease {
class BroadcastCameras;
class MatchGround;
}

namespace desktop {

struct ViewCamera;

struct GroundFrame {
  const engine::Platform* platform = nullptr;         // scene, figures, clock
  const crease::BroadcastCameras* cameras = nullptr;  // null: a default view from behind the bowler
  int width = 1280, height = 720;                     // the drawable in pixels
  // The match's ground: figures, ball, stumps, shadows and its cameras (used when `cameras`
  // is null). Only read. Null: the bare ground.
  crease::MatchGround* ground = nullptr;
  // A view of one's own instead of the broadcast camera that is on (tools, tests).
  const ViewCamera* view = nullptr;
};

class GroundView {
 public:
  GroundView();
  ~GroundView();
  GroundView(const GroundView&) = delete;
  GroundView& operator=(const GroundView&) = delete;

  // Compiles the shaders and builds the static meshes. False with a message on failure.
  bool Init(std::string* error);
  void Draw(const GroundFrame& frame);

  // The camera of the last Draw (tests find where things landed on the picture through it).
  const ViewCamera& LastCamera() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
