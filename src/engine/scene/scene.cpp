/*
 * Builds, copies, removes and looks up objects of a tree held by unique_ptr: top objects sit in
 * roots_, the others in their parent's children_. Create and Clone finish an object before
 * SiblingsOf picks the list it joins; Destroy erases it from that list and so frees everything
 * below it. These three call Changed only after the tree has changed, so a refused call leaves the
 * version alone.
 */
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

void Scene::CheckName(const std::string& name) {
  if (name.empty()) throw SceneError("an object needs a name");
  if (name.find('/') != std::string::npos)
    throw SceneError("object name '" + name + "' must not hold '/'");
}

std::vector<std::unique_ptr<SceneObject>>& Scene::SiblingsOf(SceneObject* parent) {
  return parent ? parent->children_ : roots_;
}

SceneObject& Scene::Create(std::string name, SceneObject* parent) {
  if (parent && &parent->scene() != this)
    throw SceneError("'" + name + "' cannot be created under an object of another scene");
  // The constructor throws on a bad name, before any list is touched.
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  object->parent_ = parent;
  SceneObject& ref = *object;
  SiblingsOf(parent).push_back(std::move(object));
  Changed();
  return ref;
}

std::unique_ptr<SceneObject> Scene::CloneTree(const SceneObject& original) {
  auto copy = std::make_unique<SceneObject>(*this, original.name_);
  // The fields are set directly, past the setters, so plain_ has to be copied as well. World
  // values are left out because a new object starts dirty.
  copy->localPosition_ = original.localPosition_;
  copy->localEuler_ = original.localEuler_;
  copy->localRotation_ = original.localRotation_;
  copy->localScale_ = original.localScale_;
  copy->plain_ = original.plain_;
  copy->active_ = original.active_;
  copy->visible_ = original.visible_;
  copy->layer_ = original.layer_;
  copy->tags_ = original.tags_;
  copy->material_ = original.material_;
  // Colliders point to an owner, so each is rebuilt for the copy, with a fresh id from this scene.
  for (const auto& c : original.colliders_)
    copy->colliders_.push_back(std::make_unique<Collider>(*copy, NextColliderId(), c->setup()));
  for (const auto& child : original.children_) {
    auto c = CloneTree(*child);
    c->parent_ = copy.get();
    copy->children_.push_back(std::move(c));
  }
  return copy;
}

SceneObject& Scene::Clone(const SceneObject& original, SceneObject* parent) {
  if (parent && &parent->scene() != this)
    throw SceneError("a clone of '" + original.name() + "' cannot go under another scene");
  // The copy is complete before it is attached, so an object can be cloned under itself without
  // the copy being copied again.
  auto copy = CloneTree(original);
  copy->parent_ = parent;
  SceneObject& ref = *copy;
  SiblingsOf(parent).push_back(std::move(copy));
  Changed();
  return ref;
}

void Scene::Destroy(SceneObject& object) {
  if (&object.scene() != this) return;
  auto& siblings = SiblingsOf(object.parent_);
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& p) { return p.get() == &object; });
  if (it == siblings.end()) return;
  siblings.erase(it);
  Changed();
}

SceneObject* Scene::Find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  // "A/B/C" gives first = "A" and leaves "B/C" for the root's own Find; without a slash, substr
  // takes the whole path.
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != first) continue;
    return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
  }
  return nullptr;
}

SceneObject& Scene::Require(std::string_view path) const {
  if (SceneObject* o = Find(path)) return *o;
  throw SceneError("scene '" + name_ + "': no object '" + std::string(path) + "'");
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  ForEach([&](SceneObject& o) {
    // ForEach cannot stop early, so the test of found keeps a later match from replacing the
    // first.
    if (!found && o.HasTag(tag)) found = &o;
  });
  return found;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> all;
  ForEach([&](SceneObject& o) {
    if (o.HasTag(tag)) all.push_back(&o);
  });
  return all;
}

}  // namespace engine
