#pragma once
// The figures' blob shadows: one reference point per figure (on its hips, or the ball's
// centre) and one blob under "ShadowHolder" that is put on the ground below it every frame.
// A figure whose body is hidden has its blob moved far below the ground.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/scene.h"
#include "game/ground/scene_setup/ground_objects.h"

namespace crease {

class GroundShadows {
 public:
  // Height of the blobs, just under the grass.
  static constexpr float shadowY = -0.1f;
  // Height of a blob whose figure is hidden: out of sight.
  static constexpr float hiddenY = -100.0f;
  // List positions of the two figures the field map reads from their blobs.
  static constexpr size_t kFielder10Shadow = 9, kKeeperShadow = 10;

  // The reference points, in list order, and the blob of each.
  static const std::vector<const char*>& ReferenceNames();
  static const std::vector<const char*>& BlobNames();
  static constexpr const char* kBowlerReference = "Bowler/Armature/Bone/hip/ShadowRef";
  static constexpr const char* kBowlerBlob = "BowlerShadow";

  // With showShadows the lists are built (SceneError naming a missing reference or blob);
  // without, they stay empty and nothing is placed.
  void Build(const GroundSceneParts& scene, bool showShadows);

  // Each frame: every blob below its reference, hidden bodies' blobs out of sight
  // (CheckAndHideShadow's rule, applied as each blob is placed).
  // True when any blob moved.
  bool UpdateShadows();
  // Moves blob i out of sight when its figure's body is not shown.
  void CheckAndHideShadow(size_t i);

  bool showShadows = true;
  std::vector<engine::SceneObject*> ShadowRefArray;
  std::vector<engine::SceneObject*> ShadowsArray;
  engine::SceneObject* bowlerShadowRef = nullptr;
  engine::SceneObject* bowlerShadow = nullptr;

 private:
  static void Place(engine::SceneObject& blob, const engine::Vec3& at);
  static void Hide(engine::SceneObject& blob);
  static constexpr uint64_t kNotPlaced = ~0ull;
  // One blob with its reference and the figure the reference belongs to (the top of its
  // path, whose flags hide the body), and what the blob was last placed from. The bowler's
  // comes last.
  struct Entry {
    engine::SceneObject* blob;
    const engine::SceneObject* ref;
    const engine::SceneObject* body;
    uint64_t placedVersion = kNotPlaced;
    bool placedShown = false;
  };
  std::vector<Entry> entries_;
  std::vector<const engine::SceneObject*> bodies_;
};

}  // namespace crease
