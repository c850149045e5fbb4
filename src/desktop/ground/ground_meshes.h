#pragma once
// The ground's static meshes, built once: the outfield, the pitch with its creases, the
// boundary rope, the stands with their crowd, the boards (from the scene's board objects),
// the sky dome, and the shapes the moving things are drawn with.
#include <vector>

#include "desktop/ground/mesh.h"

namespace engine {
class SceneObject;
}

namespace desktop {

// Creases on a pitch whose popping creases are at z = +-`popping` and stumps at +-`stumps`.
struct PitchMarks {
  float popping = 8.73f, stumps = 9.95f;
  float returnHalf = 1.32f;  // the return creases' distance from the middle
  float wideHalf = 0.89f;    // the wide guides' distance from the middle
};

MeshBuilder OutfieldMesh(float radius);
MeshBuilder PitchMesh();
MeshBuilder CreaseMesh(const PitchMarks& marks);
MeshBuilder RopeMesh(float radius);
MeshBuilder StandsMesh(float inner, float outer);  // the tiers, painted with the crowd
MeshBuilder StandFrameMesh(float inner, float outer);  // front wall, roof, back
// The boards as boxes where the scene puts them, sized by their colliders.
MeshBuilder BoardsMesh(const std::vector<const engine::SceneObject*>& boards);

}  // namespace desktop
