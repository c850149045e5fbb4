#pragma once
// What the ground view draws, gathered from a match's ground each frame: the figures with
// the clip player that poses each, the ball, the stumps and whether each wicket is broken,
// the blob shadows, the cameras and the boards. Pointers into the game's own state; nothing
// is changed.
#include <string>
#include <vector>

#include "desktop/ground/figure_model.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"

namespace crease {
class BroadcastCameras;
class MatchGround;
}  // namespace crease

namespace desktop {

struct FigureSource {
  const engine::SceneObject* body = nullptr;  // where he stands; hidden when not Shown()
  const engine::Animator* animator = nullptr; // null: posed from how he moves
  FigureRole role = FigureRole::Fielder;
  bool striker = false;  // holds the bat on the stroke's path
  bool carriesBat = false;
  const engine::SceneObject* dress = nullptr;  // whose kit he wears (null: the body's own)
};

struct GroundSources {
  const engine::Scene* ground = nullptr;    // the delivery's part of the scene
  const engine::Scene* fielding = nullptr;  // the fielding side's part
  std::vector<FigureSource> figures;
  const engine::SceneObject* ball = nullptr;
  const engine::SceneObject* striker = nullptr;  // the delivery's striker, bat and leg tracks
  const engine::SceneObject* bat = nullptr;
  const engine::SceneObject *frontShin = nullptr, *backShin = nullptr;
  const engine::SceneObject *stump1 = nullptr, *stump2 = nullptr;
  bool stump1Broken = false, stump2Broken = false;
  std::vector<const engine::SceneObject*> shadows;  // the blobs under "ShadowHolder"
  std::vector<const engine::SceneObject*> boards;   // boundary boards and advertising boards
  const crease::BroadcastCameras* cameras = nullptr;
  const engine::SceneObject* replayCamera = nullptr;
  float ropeRadius = 68.5f;
  bool ballInHand = false;  // a figure holds it (drawn at his hand)
};

GroundSources SourcesOf(crease::MatchGround& ground);

}  // namespace desktop
