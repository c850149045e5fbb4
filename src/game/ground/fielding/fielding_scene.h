#pragma once
// The fielding side's part of the ground scene: the field-set markers, the figures of the
// fielders, keeper, runner and umpires, their spots and the cameras. It lives in its own
// scene file and is merged into the ground scene when the ground starts.
#include <string>

#include "engine/scene/scene.h"

namespace crease {

// assets/scenes/fielding.json
std::string FieldingSceneFile();
// assets/animation/fielding_clips.json
std::string FieldingClipsFile();

// Copies every top-level object of the scene file into `into`. AssetError for a bad file,
// SceneError when `into` already has a top-level object of one of its names (nothing is
// copied then).
void MergeSceneFile(engine::Scene& into, const std::string& path);

}  // namespace crease
