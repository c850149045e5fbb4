#pragma once
// The objects of the ground scene the in-ground controller works with, found by name when
// the scene starts. The names are the contract with the scene files: the delivery's part
// (assets/scenes/ground.json) and the fielding side's (assets/scenes/fielding.json). A
// missing object is an error naming it, never an empty reference.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/ground/fielding/field_placement.h"

namespace crease {

// The two parts of the ground scene, searched in order.
class GroundSceneParts {
 public:
  GroundSceneParts(engine::Scene& ground, engine::Scene& fielding) : ground_(ground), fielding_(fielding) {}
  // Null when neither part has it.
  engine::SceneObject* Find(const std::string& path) const;
  // SceneError "the ground scene has no object '<path>'" when neither part has it.
  engine::SceneObject& Require(const std::string& path) const;

 private:
  engine::Scene& ground_;
  engine::Scene& fielding_;
};

struct GroundObjects {
  // Every name looked up at scene start, in the order they are looked up.
  static const std::vector<std::string>& Names();
  // SceneError naming the first missing object.
  static GroundObjects Find(const GroundSceneParts& scene);

  // Fielders 1 to 9 at [1..9] ([0] unused), the bowler's-end fielder at [10].
  std::array<engine::SceneObject*, noOfFielders + 2> fielders{};
  engine::SceneObject *wicketKeeper = nullptr, *batsman = nullptr, *runner = nullptr, *bowler = nullptr;
  engine::SceneObject *mainUmpire = nullptr, *sideUmpire = nullptr, *ball = nullptr;
  engine::SceneObject *stump1 = nullptr, *stump2 = nullptr;
  engine::SceneObject *stump1Crease = nullptr, *stump2Crease = nullptr, *stump1Spot = nullptr, *stump2Spot = nullptr;
  engine::SceneObject *ground = nullptr, *replayController = nullptr, *hideableObjects = nullptr;
  engine::SceneObject* shadowHolder = nullptr;
  engine::SceneObject *mainCamera = nullptr, *leftSideCamera = nullptr, *rightSideCamera = nullptr;
  engine::SceneObject *umpireCamera = nullptr, *closeUpCamera = nullptr, *introCamera = nullptr;
  engine::SceneObject *ultraMotionCamera = nullptr, *replayCamera = nullptr, *previewCamera = nullptr;
};

}  // namespace crease
