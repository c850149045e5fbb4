#pragma once
// Scene files (JSON, in assets/scenes/). The format:
//   { "name": "Ground",                       (optional; default: the file's stem)
//     "objects": [ <object>, ... ] }
// where an object is
//   { "name": "Fielder3",                     (required; unique among its siblings, no '/')
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "active": true, "visible": true, "tags": ["fielder"], "layer": 0-31,
//     "colliders": [ { "name": "BatCollider" (default: the object's name),
//                      "shape": "box" | "sphere", "center": [x, y, z],
//                      "size": [x, y, z] (box), "radius": r (sphere),
//                      "layer": 0-31 (default: the object's), "enabled": true,
//                      "trigger": false } ],
//     "children": [ <object>, ... ],
//     "markers": { "Stump1Spot": [x, y, z], ... } }   (plain child objects at those spots)
// Everything but the names is optional. Unknown keys, wrong types and duplicate sibling names
// are errors that name the file and the JSON path.
#include <memory>
#include <string>

#include "engine/asset_reader.h"
#include "engine/scene/scene.h"

namespace engine {

// AssetError on any fault; nothing half-loaded is returned.
std::unique_ptr<Scene> LoadSceneFile(const std::string& path);
std::unique_ptr<Scene> ParseScene(const std::string& text, const std::string& source);

}  // namespace engine
