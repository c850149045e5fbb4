/*
 * Works out a collider's world-space shape by reading its object's transform on each call, so
 * nothing here goes stale when the object moves. The constructor passes its layer through
 * SetLayer, which keeps the value within 0-31.
 */
#include "engine/contacts/collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/scene_object.h"

namespace engine {

Collider::Collider(SceneObject& object, uint64_t id, ColliderSetup setup)
    : object_(&object), id_(id), setup_(std::move(setup)) {
  // Filled in before SetLayer runs, so that its exception can name the collider.
  if (setup_.name.empty()) setup_.name = object.name();
  SetLayer(setup_.layer);
}

void Collider::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount)
    throw std::invalid_argument("collider '" + setup_.name + "': layer " + std::to_string(layer) +
                                " is not in 0-31");
  setup_.layer = layer;
}

bool Collider::Live() const { return setup_.enabled && object_->ActiveInHierarchy(); }

Vec3 Collider::WorldCenter() const { return object_->TransformPoint(setup_.center); }

Quat Collider::WorldRotation() const { return object_->Rotation(); }

Vec3 Collider::WorldHalfExtents() const {
  // A mirrored object has a negative scale; the absolute value keeps the extents positive, so size
  // 2 at scale -3 gives 3.
  const Vec3 s = object_->LossyScale();
  return {std::fabs(setup_.size.x * s.x) * 0.5f, std::fabs(setup_.size.y * s.y) * 0.5f,
          std::fabs(setup_.size.z * s.z) * 0.5f};
}

float Collider::WorldRadius() const {
  const Vec3 s = object_->LossyScale();
  return std::fabs(setup_.radius) *
         std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace engine
