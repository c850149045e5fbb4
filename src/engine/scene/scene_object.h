#pragma once
// One object of a scene: a name, a parent and children, a local transform (position, Euler
// rotation in degrees, scale) and the world transform that follows from its parents, active
// and visible flags, tags, a layer and contact volumes. Markers are plain objects whose
// position is all that matters.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/contacts/collider.h"
#include "engine/math/quat.h"
#include "engine/scene/material.h"

namespace engine {

class Scene;

// A path that names no object, or a name that cannot be used.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Scene& scene() const { return *scene_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name);  // SceneError for an empty name or one holding '/'

  // --- Hierarchy -----------------------------------------------------------------------
  SceneObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  SceneObject& child(size_t i) const { return *children_[i]; }
  // The first child of that name, or null.
  SceneObject* Child(std::string_view name) const;
  // An object below this one by a path of names ("Armature/Bone/hip"); null when any step is
  // missing. Inactive objects are found too.
  SceneObject* Find(std::string_view path) const;
  // As Find, but a missing object is a SceneError naming the path.
  SceneObject& Require(std::string_view path) const;
  // The path from the top of the scene, e.g. "Fielders/Fielder3/Sphere".
  std::string Path() const;
  bool IsDescendantOf(const SceneObject& other) const;
  // Moves this object under another (null: to the top). With keepWorld the world position,
  // rotation and (approximately) scale stay as they are; otherwise the local ones do.
  void SetParent(SceneObject* parent, bool keepWorld = false);

  // --- Local transform -----------------------------------------------------------------
  const Vec3& localPosition() const { return localPosition_; }
  // The Euler angles as last set (degrees, not wrapped).
  const Vec3& localEulerAngles() const { return localEuler_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalEulerAngles(const Vec3& degrees);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);

  // --- World transform -----------------------------------------------------------------
  Vec3 Position() const;
  void SetPosition(const Vec3& world);
  Quat Rotation() const;
  void SetRotation(const Quat& world);
  Vec3 EulerAngles() const { return Rotation().ToEuler(); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::FromEuler(degrees)); }
  Vec3 Forward() const { return Rotation().Rotate({0, 0, 1}); }
  Vec3 Right() const { return Rotation().Rotate({1, 0, 0}); }
  Vec3 Up() const { return Rotation().Rotate({0, 1, 0}); }
  // The product of the scales down the hierarchy.
  Vec3 LossyScale() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return Rotation().Rotate(local); }
  // Changes whenever the world transform does; caches of world shapes compare it.
  uint64_t WorldVersion() const {
    if (dirty_) UpdateWorld();
    return worldVersion_;
  }

  // --- Flags ---------------------------------------------------------------------------
  bool activeSelf() const { return active_; }
  void SetActive(bool on) { active_ = on; }
  // Active itself and every parent active.
  bool ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (!o->active_) return false;
    return true;
  }
  bool visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  // What a renderer draws: visible and active in the hierarchy.
  bool Shown() const { return visible_ && ActiveInHierarchy(); }

  int layer() const { return layer_; }
  void SetLayer(int layer);  // std::invalid_argument outside 0-31
  const std::vector<std::string>& tags() const { return tags_; }
  bool HasTag(std::string_view tag) const;
  void AddTag(std::string tag);

  // --- Contact volumes -----------------------------------------------------------------
  Collider& AddCollider(ColliderSetup setup);
  void RemoveCollider(Collider& collider);
  size_t colliderCount() const { return colliders_.size(); }
  Collider& collider(size_t i) const { return *colliders_[i]; }
  Collider* FindCollider(std::string_view name) const;

  // --- Look ----------------------------------------------------------------------------
  Material& material() { return material_; }
  const Material& material() const { return material_; }

 private:
  friend class Scene;
  void MarkDirty();
  void UpdateWorld() const;
  void UpdatePlain();

  Scene* scene_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;

  Vec3 localPosition_;
  Vec3 localEuler_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  // Neither turned nor scaled against the parent.
  bool plain_ = true;

  // The world transform is worked out on demand and kept until this object or a parent
  // moves (a dirty object always has dirty children).
  mutable bool dirty_ = true;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Mat3 worldLinear_;
  mutable Vec3 lossyScale_{1, 1, 1};
  mutable uint64_t worldVersion_ = 0;

  bool active_ = true;
  bool visible_ = true;
  int layer_ = 0;
  std::vector<std::string> tags_;
  std::vector<std::unique_ptr<Collider>> colliders_;
  Material material_;
};

}  // namespace engine
