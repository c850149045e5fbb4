/*
 * Turns two parallel name lists into blob shadows that follow their figures. Build looks up the
 * scene objects and records, for each blob, its reference point and the figure whose visibility
 * governs it. UpdateShadows compares those records with the scene and places again just the blobs
 * whose reference or visibility changed, while CheckAndHideShadow sinks a single blob by list
 * position. The records hold raw pointers into the scene, so Build has to run again if those
 * objects are replaced.
 */
#include "game/ground/scene_setup/shadows.h"

#include <string>

namespace crease {

namespace {

// The figure a reference point belongs to: "Fielders/Fielder3/Armature/..." belongs to
// "Fielders/Fielder3", "WicketKeeper/Armature/..." to "WicketKeeper", "Ball/ShadowRef" to
// "Ball".
const engine::SceneObject* BodyOf(const engine::SceneObject& ref) {
  // The walk stops one level below the root: at Fielder3 under "Fielders", but at Armature under
  // "WicketKeeper", which is why the second case steps up once more.
  const engine::SceneObject* o = &ref;
  while (o->parent() && o->parent()->parent()) o = o->parent();
  if (!o->parent() || o->parent()->name() == "Fielders") return o;
  return o->parent();
}

}  // namespace

// The order is shared with BlobNames, entry by entry, and kFielder10Shadow (9) and kKeeperShadow
// (10) index into it, so a new figure must not shift those two.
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
  entries_.clear();
  // The lists are emptied before this exit, so a rebuild without shadows drops the old pointers
  // and the other methods find nothing to do.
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
    entries_.push_back({ShadowsArray.back(), &ref, bodies_.back()});
  }
  bowlerShadowRef = &scene.Require(kBowlerReference);
  bowlerShadow = &blob(kBowlerBlob);
  // The bowler goes in after the loop so that entries_ keeps the same indices as ShadowsArray and
  // bodies_, which CheckAndHideShadow relies on.
  entries_.push_back({bowlerShadow, bowlerShadowRef, BodyOf(*bowlerShadowRef)});
}

void GroundShadows::Place(engine::SceneObject& blob, const engine::Vec3& at) {
  // Under a holder left where the scene puts it (at the origin, unturned, unscaled) a blob's
  // own position is its place on the ground.
  const engine::SceneObject* holder = blob.parent();
  const engine::Quat& q = holder ? holder->localRotation() : engine::Quat{};
  const bool plainHolder = !holder || (!holder->parent() && holder->localPosition() == engine::Vec3{} &&
                                       q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0 &&
                                       holder->localScale() == engine::Vec3{1, 1, 1});
  if (plainHolder) {
    if (blob.localPosition() != at) blob.SetLocalPosition(at);
  } else if (blob.Position() != at) {
    blob.SetPosition(at);
  }
}

// A reference at (3, 1, 7) puts its blob at (3, -0.1, 7) while the figure is shown and at (3,
// -100, 7) once it is hidden.
bool GroundShadows::UpdateShadows() {
  bool moved = false;
  for (Entry& e : entries_) {
    // A reference that has not moved, on a figure still shown or still hidden, keeps its blob.
    const uint64_t version = e.ref->WorldVersion();
    const bool shown = e.body->Shown();
    if (version == e.placedVersion && shown == e.placedShown) continue;
    e.placedVersion = version;
    e.placedShown = shown;
    const engine::Vec3 at = e.ref->Position();
    Place(*e.blob, {at.x, shown ? shadowY : hiddenY, at.z});
    moved = true;
  }
  return moved;
}

void GroundShadows::Hide(engine::SceneObject& blob) {
  const engine::Vec3 at = blob.Position();
  Place(blob, {at.x, hiddenY, at.z});
}

void GroundShadows::CheckAndHideShadow(size_t i) {
  if (i >= ShadowsArray.size() || bodies_[i]->Shown()) return;
  Hide(*ShadowsArray[i]);
  // Forgetting the placed version makes the next UpdateShadows place this blob afresh, even if its
  // reference has not moved.
  entries_[i].placedVersion = kNotPlaced;
}

}  // namespace crease
