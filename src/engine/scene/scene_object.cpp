/*
 * Keeps an object's place in the tree and works out its world transform on demand. Setters change
 * only local values and call MarkDirty, which passes down to the children; the next world read
 * runs UpdateWorld, which brings the parents up to date first and then caches the result. World
 * setters turn the wanted value into a local one through the parent and go through the local
 * setters. Changes to the tree or the colliders also call the scene's Changed, so that caches of
 * the layout notice.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene) {
  SetName(std::move(name));
}

void SceneObject::SetName(std::string name) {
  // Checked before the assignment, so a refused rename keeps the old name.
  Scene::CheckName(name);
  name_ = std::move(name);
}

SceneObject* SceneObject::Child(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const SceneObject* at = this;
  while (at) {
    const size_t slash = path.find('/');
    // No name is empty, so a doubled or trailing slash ("a//b", "a/") looks for a child "" and
    // ends in null.
    at = at->Child(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

SceneObject& SceneObject::Require(std::string_view path) const {
  if (SceneObject* o = Find(path)) return *o;
  throw SceneError("scene '" + scene_->name() + "': no object '" + std::string(path) +
                   "' under '" + Path() + "'");
}

std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // Moving an object below itself would make a loop of owners that no longer hangs from the scene.
  if (parent && (parent == this || parent->IsDescendantOf(*this)))
    throw SceneError("scene '" + scene_->name() + "': '" + Path() +
                     "' cannot be moved under itself ('" + parent->Path() + "')");
  if (parent && &parent->scene() != scene_)
    throw SceneError("'" + Path() + "' cannot be moved to another scene");
  // Read before the move, while the old parent still determines them.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = LossyScale();

  auto& from = scene_->SiblingsOf(parent_);
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  // Ownership is taken out of the slot before the slot is erased; otherwise the erase would
  // destroy this object and its children.
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  scene_->SiblingsOf(parent).push_back(std::move(self));
  parent_ = parent;
  MarkDirty();
  scene_->Changed();

  if (keepWorld) {
    SetPosition(position);
    SetRotation(rotation);
    // The local scale is the old world scale divided by the new parent's: 2 under a parent of 4
    // becomes 0.5. Where the parent's scale is 0 the old value is kept, which avoids dividing by
    // zero. With turned parents this is an approximation, as scales are multiplied axis by axis.
    const Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
    auto ratio = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({ratio(scale.x, ps.x), ratio(scale.y, ps.y), ratio(scale.z, ps.z)});
  }
}

void SceneObject::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void SceneObject::SetLocalEulerAngles(const Vec3& degrees) {
  localEuler_ = degrees;
  localRotation_ = Quat::FromEuler(degrees);
  UpdatePlain();
  MarkDirty();
}

void SceneObject::SetLocalRotation(const Quat& q) {
  localRotation_ = q;
  // Both forms of the rotation are kept in step; the angles read back here may differ from those
  // an earlier caller set.
  localEuler_ = q.ToEuler();
  UpdatePlain();
  MarkDirty();
}

void SceneObject::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  UpdatePlain();
  MarkDirty();
}

void SceneObject::UpdatePlain() {
  const Quat& q = localRotation_;
  // The comparison is exact on purpose: a rotation that is only nearly none must take the full
  // path in UpdateWorld, or it would be lost.
  plain_ = q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0 && localScale_ == Vec3{1, 1, 1};
}

void SceneObject::MarkDirty() {
  // Holds because UpdateWorld cleans the parents before the object itself, so a clean object never
  // sits under a dirty one. Repeated setter calls therefore cost one walk, not many.
  if (dirty_) return;  // its children are dirty already
  dirty_ = true;
  for (const auto& c : children_) c->MarkDirty();
}

void SceneObject::UpdateWorld() const {
  if (!dirty_) return;
  // Most children (bones, reference points, markers) are neither turned nor scaled against
  // their parent: they take the parent's rotation and scale as they are.
  if (plain_) {
    if (parent_) {
      parent_->UpdateWorld();
      worldLinear_ = parent_->worldLinear_;
      // The offset is turned and scaled by the parent: local (1, 0, 0) under an unturned parent at
      // (10, 0, 0) with scale 2 lands at (12, 0, 0).
      worldPosition_ = parent_->worldPosition_ + parent_->worldLinear_ * localPosition_;
      worldRotation_ = parent_->worldRotation_;
      lossyScale_ = parent_->lossyScale_;
    } else {
      worldLinear_ = Mat3{};
      worldPosition_ = localPosition_;
      worldRotation_ = localRotation_;
      lossyScale_ = localScale_;
    }
    dirty_ = false;
    // Counts recalculations, not setter calls: three moves before the next read raise it by one.
    ++worldVersion_;
    return;
  }
  const Mat3 local = Mat3::RotationScale(localRotation_, localScale_);
  if (parent_) {
    parent_->UpdateWorld();
    // The parent's matrix stands on the left, so a point is first taken through the local
    // transform and then through the parent's.
    worldLinear_ = parent_->worldLinear_ * local;
    worldPosition_ = parent_->worldPosition_ + parent_->worldLinear_ * localPosition_;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    const Vec3& ps = parent_->lossyScale_;
    lossyScale_ = {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
  } else {
    worldLinear_ = local;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  dirty_ = false;
  ++worldVersion_;
}

Vec3 SceneObject::Position() const {
  UpdateWorld();
  return worldPosition_;
}

void SceneObject::SetPosition(const Vec3& world) {
  if (!parent_) return SetLocalPosition(world);
  parent_->UpdateWorld();
  // Solves world = parent position + parent matrix * local for the local position, the reverse of
  // the sum in UpdateWorld.
  SetLocalPosition(parent_->worldLinear_.Inverse() * (world - parent_->worldPosition_));
}

Quat SceneObject::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void SceneObject::SetRotation(const Quat& world) {
  // World rotation is parent * local, so local is the parent's inverse * world; for a unit
  // quaternion the conjugate is that inverse.
  SetLocalRotation(parent_ ? parent_->Rotation().Conjugate() * world : world);
}

Vec3 SceneObject::LossyScale() const {
  UpdateWorld();
  return lossyScale_;
}

Vec3 SceneObject::TransformPoint(const Vec3& local) const {
  UpdateWorld();
  return worldPosition_ + worldLinear_ * local;
}

Vec3 SceneObject::InverseTransformPoint(const Vec3& world) const {
  UpdateWorld();
  return worldLinear_.Inverse() * (world - worldPosition_);
}

void SceneObject::SetLayer(int layer) {
  // Thrown before the assignment, so the old layer stays.
  if (layer < 0 || layer >= kLayerCount)
    throw std::invalid_argument("object '" + Path() + "': layer " + std::to_string(layer) +
                                " is not in 0-31");
  layer_ = layer;
}

bool SceneObject::HasTag(std::string_view tag) const {
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

void SceneObject::AddTag(std::string tag) {
  if (!HasTag(tag)) tags_.push_back(std::move(tag));
}

Collider& SceneObject::AddCollider(ColliderSetup setup) {
  // Held by unique_ptr, so references to colliders stay good when the vector grows. Ids come from
  // the scene's counter and start at 1.
  colliders_.push_back(std::make_unique<Collider>(*this, scene_->NextColliderId(), std::move(setup)));
  scene_->Changed();
  return *colliders_.back();
}

void SceneObject::RemoveCollider(Collider& collider) {
  auto it = std::find_if(colliders_.begin(), colliders_.end(),
                         [&](const auto& c) { return c.get() == &collider; });
  // A collider of another object is not found here, and the scene's version stays as it is.
  if (it == colliders_.end()) return;
  colliders_.erase(it);
  scene_->Changed();
}

Collider* SceneObject::FindCollider(std::string_view name) const {
  for (const auto& c : colliders_)
    if (c->name() == name) return c.get();
  return nullptr;
}

}  // namespace engine
