#pragma once
// A scene: a tree of named objects, found by path ("Fielders/Fielder3/Sphere"). Objects can
// be created, cloned, moved and destroyed while the game runs. Objects are owned by the scene
// and stay where they are in memory until destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name = "Scene");
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  // A new object under `parent` (null: at the top), at the origin, unrotated, scale 1.
  SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  // A deep copy of `original` and everything below it (transform, flags, tags, layer,
  // contact volumes, material), placed under `parent` (null: at the top).
  SceneObject& Clone(const SceneObject& original, SceneObject* parent);
  // Removes the object and everything below it; references to them become invalid.
  void Destroy(SceneObject& object);

  // An object by its path from the top; a leading '/' is allowed. Null when missing.
  SceneObject* Find(std::string_view path) const;
  // As Find, but a missing object is a SceneError naming the path and the scene.
  SceneObject& Require(std::string_view path) const;

  size_t rootCount() const { return roots_.size(); }
  SceneObject& root(size_t i) const { return *roots_[i]; }

  // Objects in depth-first order (parents before children, children in order).
  template <typename F>
  void ForEach(F&& visit) const {
    for (const auto& r : roots_) Visit(*r, visit);
  }
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;

  // Changes whenever objects or contact volumes are added, removed or moved in the tree;
  // caches of the scene's layout compare it.
  uint64_t structureVersion() const { return version_; }

 private:
  friend class SceneObject;
  template <typename F>
  static void Visit(SceneObject& o, F& visit) {
    visit(o);
    for (const auto& c : o.children_) Visit(*c, visit);
  }
  static void CheckName(const std::string& name);
  uint64_t NextColliderId() { return ++lastColliderId_; }
  void Changed() { ++version_; }
  std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);
  std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject* parent);

  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  uint64_t version_ = 0;
  uint64_t lastColliderId_ = 0;
};

}  // namespace engine
