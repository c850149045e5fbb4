/*
 * Locates the fielding side's scene and clip files under the assets directory and merges a scene
 * file's root objects into a scene already loaded.
 */
#include "game/ground/fielding/fielding_scene.h"

#include "engine/paths.h"
#include "engine/scene/scene_file.h"

namespace crease {

std::string FieldingSceneFile() { return engine::paths::AssetsDir() + "/scenes/fielding.json"; }
std::string FieldingClipsFile() {
  return engine::paths::AssetsDir() + "/animation/fielding_clips.json";
}

void MergeSceneFile(engine::Scene& into, const std::string& path) {
  auto part = engine::LoadSceneFile(path);
  // Every name is checked before the first clone, so a clash throws with the target unchanged;
  // merging the same non-empty file twice fails here.
  for (size_t i = 0; i < part->rootCount(); ++i) {
    const std::string& name = part->root(i).name();
    for (size_t j = 0; j < into.rootCount(); ++j)
      if (into.root(j).name() == name)
        throw engine::SceneError("'" + name + "' from " + path + " is already in scene '" +
                                 into.name() + "'");
  }
  for (size_t i = 0; i < part->rootCount(); ++i) into.Clone(part->root(i), nullptr);
}

}  // namespace crease
