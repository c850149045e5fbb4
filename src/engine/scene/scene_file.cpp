/*
 * Turns scene JSON into a Scene, refusing input that breaks the format. Both entry points make an
 * AssetReader for the source and hand the parsed root to Build, which creates the scene and lets a
 * SceneReader fill it. Object creates one object, sets its fields and calls itself for the
 * children, so parents exist before what lies below them. The JSON path grows along with the
 * recursion, as in "/objects/0/children/2", so that an error can point at its place.
 */
#include "engine/scene/scene_file.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {
namespace {

using Json = AssetReader::Json;

class SceneReader {
 public:
  SceneReader(const AssetReader& in, Scene& scene) : in_(in), scene_(scene) {}

  void Objects(const Json& list, const std::string& at, SceneObject* parent) {
    // One set for each sibling list: the same name may appear again under another parent.
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string here = at + "/" + std::to_string(i);
      Object(list[i], here, parent, names);
    }
  }

 private:
  SceneObject& Named(const std::string& name, const std::string& at, SceneObject* parent,
                     std::set<std::string>& siblings) {
    // Scene::Create checks the first two rules as well, but its SceneError knows no JSON path. It
    // accepts duplicate names, of which a path lookup would reach only the first, so they are
    // refused here.
    if (name.empty()) in_.Fail(at, "an object needs a name");
    if (name.find('/') != std::string::npos) in_.Fail(at, "a name must not hold '/'");
    if (!siblings.insert(name).second)
      in_.Fail(at, "duplicate name '" + name + "' among its siblings");
    return scene_.Create(name, parent);
  }

  void Object(const Json& o, const std::string& at, SceneObject* parent,
              std::set<std::string>& siblings) {
    in_.ExpectObject(o, at,
                     {"name", "position", "rotation", "scale", "active", "visible", "tags",
                      "layer", "colliders", "children", "markers"});
    // The reference stays good while children are added below, since the scene keeps each object
    // at a fixed place in memory.
    SceneObject& obj = Named(in_.String(o, "name", at), at + "/name", parent, siblings);
    obj.SetLocalPosition(in_.Vector(o, "position", at, Vec3{}));
    obj.SetLocalEulerAngles(in_.Vector(o, "rotation", at, Vec3{}));
    obj.SetLocalScale(in_.Vector(o, "scale", at, Vec3{1, 1, 1}));
    obj.SetActive(in_.Bool(o, "active", at, true));
    obj.SetVisible(in_.Bool(o, "visible", at, true));
    // Must come before the colliders are read: ColliderAt takes the owner's layer as their
    // default.
    obj.SetLayer(in_.Integer(o, "layer", at, 0, kLayerCount - 1, 0));
    const Json& tags = in_.Array(o, "tags", at);
    for (size_t i = 0; i < tags.size(); ++i) {
      // An empty tag is an error, while a repeated one is dropped by AddTag.
      if (!tags[i].is_string() || tags[i].get<std::string>().empty())
        in_.Fail(at + "/tags/" + std::to_string(i), "expected a text");
      obj.AddTag(tags[i].get<std::string>());
    }
    const Json& colliders = in_.Array(o, "colliders", at);
    for (size_t i = 0; i < colliders.size(); ++i)
      obj.AddCollider(ColliderAt(colliders[i], at + "/colliders/" + std::to_string(i), obj));

    std::set<std::string> childNames;
    const Json& children = in_.Array(o, "children", at);
    for (size_t i = 0; i < children.size(); ++i)
      Object(children[i], at + "/children/" + std::to_string(i), &obj, childNames);
    // Markers become children too and share childNames, so a marker named like a child of the same
    // object is refused as a duplicate.
    if (auto m = o.find("markers"); m != o.end()) {
      if (!m->is_object()) in_.Fail(at + "/markers", "expected an object of name: [x, y, z]");
      for (const auto& [name, spot] : m->items()) {
        const std::string here = at + "/markers/" + name;
        SceneObject& marker = Named(name, here, &obj, childNames);
        marker.SetLocalPosition(in_.VectorValue(spot, here));
      }
    }
  }

  ColliderSetup ColliderAt(const Json& c, const std::string& at, const SceneObject& owner) {
    // The key list covers both shapes; the branches below refuse the key that belongs to the other
    // one.
    in_.ExpectObject(c, at,
                     {"name", "shape", "center", "size", "radius", "layer", "enabled", "trigger"});
    ColliderSetup setup;
    setup.name = in_.String(c, "name", at, owner.name());
    const std::string shape = in_.String(c, "shape", at);
    if (shape == "box") {
      setup.shape = ColliderShape::Box;
      if (c.contains("radius")) in_.Fail(at + "/radius", "a box has a size, not a radius");
      setup.size = in_.Vector(c, "size", at, Vec3{1, 1, 1});
      // Zero is allowed, so a box may be flat; only negative sizes are refused.
      if (setup.size.x < 0 || setup.size.y < 0 || setup.size.z < 0)
        in_.Fail(at + "/size", "expected sizes of 0 or more");
    } else if (shape == "sphere") {
      setup.shape = ColliderShape::Sphere;
      if (c.contains("size")) in_.Fail(at + "/size", "a sphere has a radius, not a size");
      // The default radius of 0.5 makes a sphere 1 across, as wide as the default box.
      setup.radius = in_.Number(c, "radius", at, 0.5f);
      if (setup.radius < 0) in_.Fail(at + "/radius", "expected a radius of 0 or more");
    } else {
      in_.Fail(at + "/shape", "expected \"box\" or \"sphere\"");
    }
    setup.center = in_.Vector(c, "center", at, Vec3{});
    setup.layer = in_.Integer(c, "layer", at, 0, kLayerCount - 1, owner.layer());
    setup.enabled = in_.Bool(c, "enabled", at, true);
    setup.trigger = in_.Bool(c, "trigger", at, false);
    return setup;
  }

  const AssetReader& in_;
  Scene& scene_;
};

std::unique_ptr<Scene> Build(const Json& root, const AssetReader& in,
                             const std::string& defaultName) {
  in.ExpectObject(root, "", {"name", "objects"});
  // The scene is owned here until it is filled, so an exception on the way frees the partly built
  // tree and the caller gets nothing.
  auto scene = std::make_unique<Scene>(in.String(root, "name", "", defaultName));
  SceneReader(in, *scene).Objects(in.Array(root, "objects", ""), "/objects", nullptr);
  return scene;
}

}  // namespace

std::unique_ptr<Scene> LoadSceneFile(const std::string& path) {
  AssetReader in(path);
  // The stem is the default scene name: "assets/scenes/ground.json" gives "ground".
  return Build(AssetReader::ParseFile(path), in, std::filesystem::path(path).stem().string());
}

std::unique_ptr<Scene> ParseScene(const std::string& text, const std::string& source) {
  AssetReader in(source);
  // The source serves as the label for errors and, through its stem, as the default name.
  return Build(in.ParseText(text), in, std::filesystem::path(source).stem().string());
}

}  // namespace engine
