#pragma once
// Contacts over a scene: ray casts against its contact volumes, and trigger volumes that tell
// when a moving body (a sphere volume, e.g. the ball) comes into and leaves them. Each Step
// sweeps every body from where it was at the previous step to where it is now, so a fast body
// that passes through a thin volume within one step still enters (and leaves) it.
//
// Determinism: volumes are visited in the scene's depth-first order; equal ray distances go
// to the earlier volume; a step's events come body by body (in the order they were added),
// then by the fraction of the motion at which they happen, entries before exits at the same
// fraction, then by volume order.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/contacts/collider.h"
#include "engine/contacts/shape_tests.h"
#include "engine/scene/scene.h"

namespace engine {

struct RayHit {
  Collider* collider = nullptr;
  Vec3 point;
  float distance = 0;
  Vec3 normal;
  SceneObject& object() const { return collider->object(); }
};

struct ContactEvent {
  enum class Kind { Enter, Exit };
  Kind kind = Kind::Enter;
  int body = 0;
  Collider* trigger = nullptr;
  float fraction = 0;  // along this step's motion of the body: 0 = its previous place, 1 = now
  Vec3 point;          // the body's centre at that moment
};

class Contacts {
 public:
  explicit Contacts(Scene& scene);
  Contacts(const Contacts&) = delete;
  Contacts& operator=(const Contacts&) = delete;

  // The nearest volume on the ray within maxDistance whose layer is in the mask; disabled
  // volumes and volumes of inactive objects are skipped, and triggers unless hitTriggers.
  // A zero direction or a negative distance hits nothing.
  std::optional<RayHit> RayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                uint32_t layerMask = kAllLayers, bool hitTriggers = true);

  // A body is a sphere volume; it moves with its object and takes part while that volume is
  // live. Returns the body's number. std::invalid_argument for a box.
  int AddBody(Collider& sphere);
  void RemoveBody(int body);
  // The body was put somewhere rather than moved there: the next step does not sweep.
  void Teleported(int body);

  // Bodies on layer a pass through triggers on layer b unnoticed (and the other way round).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool LayersCollide(int a, int b) const;

  // One step: the entries and exits since the previous step. The list is reused by the next
  // step. A trigger, or a body, that stops being live while touching gets its exit.
  const std::vector<ContactEvent>& Step();

  // The body touched this trigger at the end of the last step.
  bool Touching(int body, const Collider& trigger) const;

 private:
  struct Body {
    uint64_t colliderId = 0;
    Collider* collider = nullptr;
    Vec3 previous;
    bool hasPrevious = false;
    std::vector<uint64_t> touching;
    std::vector<uint64_t> next;
  };
  // A volume with its world shape, redone only when its object or its shape has changed.
  struct Volume {
    Collider* collider;
    uint64_t worldVersion = 0, revision = 0;
    shape_tests::WorldShape shape;
  };
  void Refresh();
  const shape_tests::WorldShape& Shape(Volume& v);
  void StepBody(int index, Body& body);

  Scene& scene_;
  uint64_t seenVersion_ = ~uint64_t{0};
  std::vector<Volume> volumes_;  // depth-first order
  std::vector<Body> bodies_;
  uint32_t ignore_[kLayerCount] = {};
  std::vector<ContactEvent> events_;
};

}  // namespace engine
