#include "game/ground/scene_setup/shadows.h"

#include <string>

namespace crease {

namespace {

// The figure a reference point belongs to: "Fielders/Fielder3/Armature/..." belongs to
// "Fielders/Fielder3", "WicketKeeper/Armature/..." to "WicketKeeper", "Ball/ShadowRef" to
// "Ball".
const engine::SceneObject* BodyOf(const engine::SceneObject& ref) {
  const engine::SceneObject* o = &ref;
  while (o->parent() && o->parent()->parent()) o = o->parent();
  if (!o->parent() || o->parent()->name() == "Fielders") return o;
  return o->parent();
}

}  // namespace

const std::vector<const char*>& GroundShadows::ReferenceNames() {
  static const std::vector<const char*> names = {
      "Fielders/Fielder1/Armature/Bone/hip/ShadowRef",  "Fielders/Fielder2/Armature/Bone/hip/ShadowRef",
      "Fielders/Fielder3/Armature/Bone/hip/ShadowRef",  "Fielders/Fielder4/Armature/Bone/hip/ShadowRef",
      "Fielders/Fielder5/Armature/Bone/hip/ShadowRef",  "Fielders/Fielder6/Armature/Bone/hip/ShadowRef",
      "Fielders/Fielder7/Armature/Bone/hip/ShadowRef",  "Fielders/Fielder8/Armature/Bone/hip/ShadowRef",
      "Fielders/Fielder9/Armature/Bone/hip/ShadowRef",  "Fielders/Fielder10/Armature/Bone/hip/ShadowRef",
      "WicketKeeper/Armature/Bone/hip/ShadowRef",       "Batsman/Armature/Bone/hip/ShadowRef",
      "Runner/Armature/Bone/hip/ShadowRef",             "MainUmpire/metarig/hips/ShadowRef",
      "SideUmpire/metarig/hips/ShadowRef",              "Ball/ShadowRef",
  };
  return names;
}

const std::vector<const char*>& GroundShadows::BlobNames() {
  static const std::vector<const char*> names = {
      "FielderShadow1", "FielderShadow2", "FielderShadow3",      "FielderShadow4",  "FielderShadow5",
      "FielderShadow6", "FielderShadow7", "FielderShadow8",      "FielderShadow9",  "FielderShadow10",
      "WicketKeeperShadow", "BatsmanShadow", "RunnerShadow", "MainUmpireShadow", "SideUmpireShadow",
      "BallShadow",
  };
  return names;
}

void GroundShadows::Build(const GroundSceneParts& scene, bool show) {
  showShadows = show;
  ShadowRefArray.clear();
  ShadowsArray.clear();
  bodies_.clear();
  bowlerShadowRef = bowlerShadow = nullptr;
  bowlerBody_ = nullptr;
  if (!showShadows) return;
  engine::SceneObject& holder = scene.Require("ShadowHolder");
  auto blob = [&](const char* name) -> engine::SceneObject& {
    engine::SceneObject* b = holder.Child(name);
    if (!b) throw engine::SceneError(std::string("the ground scene has no object 'ShadowHolder/") + name + "'");
    return *b;
  };
  for (size_t i = 0; i < ReferenceNames().size(); ++i) {
    engine::SceneObject& ref = scene.Require(ReferenceNames()[i]);
    ShadowRefArray.push_back(&ref);
    bodies_.push_back(BodyOf(ref));
    ShadowsArray.push_back(&blob(BlobNames()[i]));
  }
  bowlerShadowRef = &scene.Require(kBowlerReference);
  bowlerBody_ = BodyOf(*bowlerShadowRef);
  bowlerShadow = &blob(kBowlerBlob);
}

void GroundShadows::Place(engine::SceneObject& blob, const engine::Vec3& at) {
  // Most figures stand still most of the time: a blob already there is left alone.
  if (blob.Position() != at) blob.SetPosition(at);
}

void GroundShadows::UpdateShadows() {
  for (size_t i = 0; i < ShadowsArray.size(); ++i) {
    const engine::Vec3 ref = ShadowRefArray[i]->Position();
    Place(*ShadowsArray[i], {ref.x, bodies_[i]->Shown() ? shadowY : hiddenY, ref.z});
  }
  if (bowlerShadow) {
    const engine::Vec3 ref = bowlerShadowRef->Position();
    Place(*bowlerShadow, {ref.x, bowlerBody_->Shown() ? shadowY : hiddenY, ref.z});
  }
}

void GroundShadows::Hide(engine::SceneObject& blob) {
  const engine::Vec3 at = blob.Position();
  Place(blob, {at.x, hiddenY, at.z});
}

void GroundShadows::CheckAndHideShadow(size_t i) {
  if (i < ShadowsArray.size() && !bodies_[i]->Shown()) Hide(*ShadowsArray[i]);
}

}  // namespace crease
