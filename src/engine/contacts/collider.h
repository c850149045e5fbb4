#pragma once
// A contact volume attached to a scene object: a box (turning with its object) or a sphere,
// with a name, a layer (0-31), an enabled flag and a trigger flag. Its shape is given in the
// object's local frame and follows the object's world transform.
#include <cstdint>
#include <string>

#include "engine/math/quat.h"

namespace engine {

class SceneObject;

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr uint32_t LayerBit(int layer) { return 1u << layer; }
constexpr uint32_t AllLayersBut(int layer) { return kAllLayers & ~LayerBit(layer); }

enum class ColliderShape { Box, Sphere };

struct ColliderSetup {
  std::string name;  // empty: the object's name
  ColliderShape shape = ColliderShape::Box;
  Vec3 center;             // local
  Vec3 size{1, 1, 1};      // box, full extents, local
  float radius = 0.5f;     // sphere, local
  int layer = 0;
  bool enabled = true;
  bool trigger = false;
};

class Collider {
 public:
  Collider(SceneObject& object, uint64_t id, ColliderSetup setup);
  Collider(const Collider&) = delete;
  Collider& operator=(const Collider&) = delete;

  SceneObject& object() const { return *object_; }
  // Unique within its scene for the scene's whole life; never reused.
  uint64_t id() const { return id_; }
  const ColliderSetup& setup() const { return setup_; }
  const std::string& name() const { return setup_.name; }
  ColliderShape shape() const { return setup_.shape; }
  int layer() const { return setup_.layer; }
  bool enabled() const { return setup_.enabled; }
  bool trigger() const { return setup_.trigger; }

  void SetLayer(int layer);  // std::invalid_argument outside 0-31
  void SetEnabled(bool on) { setup_.enabled = on; }
  void SetTrigger(bool on) { setup_.trigger = on; }
  void SetCenter(const Vec3& c) { setup_.center = c; ++revision_; }
  void SetSize(const Vec3& s) { setup_.size = s; ++revision_; }
  void SetRadius(float r) { setup_.radius = r; ++revision_; }
  // Changes whenever the local shape does.
  uint64_t revision() const { return revision_; }

  // Takes part in contacts: enabled, on an object active in the hierarchy.
  bool Live() const;

  // The shape in world space.
  Vec3 WorldCenter() const;
  Quat WorldRotation() const;
  Vec3 WorldHalfExtents() const;  // box
  float WorldRadius() const;      // sphere: the radius times the largest scale

 private:
  SceneObject* object_;
  uint64_t id_;
  ColliderSetup setup_;
  uint64_t revision_ = 1;
};

}  // namespace engine
