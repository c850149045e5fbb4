/*
 * Answers ray casts and reports when sphere bodies enter and leave trigger volumes. Both paths
 * first call Refresh, which rebuilds the flat volume list when the scene's structure version has
 * changed, then take world shapes from a cache that Shape keeps current. Step runs StepBody for
 * each body in turn, which compares the ids touched last time with a sweep over the new motion and
 * appends events to one shared list. Steps obey the layer pairs set by IgnoreLayerCollision, while
 * ray casts go by their own mask.
 */
#include "engine/contacts/contacts.h"

#include <algorithm>
#include <stdexcept>

#include "engine/contacts/shape_tests.h"

namespace engine {
namespace {
bool Has(const std::vector<uint64_t>& ids, uint64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

Contacts::Contacts(Scene& scene) : scene_(scene) {
  volumes_.reserve(64);
  events_.reserve(16);
}

void Contacts::Refresh() {
  if (seenVersion_ == scene_.structureVersion()) return;
  seenVersion_ = scene_.structureVersion();
  volumes_.clear();
  scene_.ForEach([&](SceneObject& o) {
    for (size_t i = 0; i < o.colliderCount(); ++i) volumes_.push_back(Volume{&o.collider(i), 0, 0, {}});
  });
  // Volumes that are gone drop out of every body's contacts without an exit; a body whose
  // volume is gone is removed.
  auto present = [&](uint64_t id) -> Collider* {
    // Matches by id, which is never reused, because a body's stored pointer may refer to a
    // collider that no longer exists.
    for (const Volume& v : volumes_)
      if (v.collider->id() == id) return v.collider;
    return nullptr;
  };
  for (Body& b : bodies_) {
    if (!b.collider) continue;
    b.collider = present(b.colliderId);
    if (!b.collider) {
      b.touching.clear();
      continue;
    }
    std::erase_if(b.touching, [&](uint64_t id) { return !present(id); });
  }
}

const shape_tests::WorldShape& Contacts::Shape(Volume& v) {
  const uint64_t world = v.collider->object().WorldVersion();
  // A rebuilt entry holds revision 0 while colliders count from 1, so its first use places the
  // shape whatever the world version is.
  if (world != v.worldVersion || v.collider->revision() != v.revision) {
    v.shape = shape_tests::Place(*v.collider);
    v.worldVersion = world;
    v.revision = v.collider->revision();
  }
  return v.shape;
}

std::optional<RayHit> Contacts::RayCast(const Vec3& origin, const Vec3& direction,
                                        float maxDistance, uint32_t layerMask,
                                        bool hitTriggers) {
  Refresh();
  const Vec3 dir = direction.Normalized();
  // The negated comparison turns away a NaN distance as well as a negative one.
  if (dir.LengthSquared() == 0 || !(maxDistance >= 0)) return std::nullopt;
  std::optional<RayHit> best;
  for (Volume& v : volumes_) {
    Collider* c = v.collider;
    if (!(layerMask & LayerBit(c->layer())) || (c->trigger() && !hitTriggers) || !c->enabled())
      continue;
    // A bounding sphere turns most volumes away before the exact test.
    const shape_tests::WorldShape& shape = Shape(v);
    const Vec3 toCenter = shape.center - origin;
    const float bound = shape.bound;
    const float along = Dot(toCenter, dir);
    const float reach = best ? best->distance : maxDistance;
    // Skips a sphere that is wholly behind the origin, beyond the best hit so far, or too far to
    // the side. For a ray from the origin along x and a centre at (5, 3, 0), along is 5 and the
    // squared side distance is 34 - 25 = 9, so a bound of 2 is a miss.
    if (along + bound < 0 || along - bound > reach ||
        toCenter.LengthSquared() - along * along > bound * bound)
      continue;
    if (!c->object().ActiveInHierarchy()) continue;
    float distance;
    Vec3 normal;
    if (!shape_tests::Ray(shape, origin, dir, maxDistance, distance, normal)) continue;
    if (best && distance >= best->distance) continue;
    best = RayHit{c, origin + dir * distance, distance, normal};
  }
  return best;
}

int Contacts::AddBody(Collider& sphere) {
  if (sphere.shape() != ColliderShape::Sphere)
    throw std::invalid_argument("body '" + sphere.name() + "' must be a sphere");
  Refresh();
  Body b;
  b.colliderId = sphere.id();
  b.collider = &sphere;
  b.touching.reserve(8);
  b.next.reserve(8);
  bodies_.push_back(std::move(b));
  return static_cast<int>(bodies_.size()) - 1;
}

void Contacts::RemoveBody(int body) {
  if (body < 0 || body >= static_cast<int>(bodies_.size())) return;
  // The slot stays in the list: body numbers are indices, and erasing one would shift those after
  // it.
  bodies_[body].collider = nullptr;
  bodies_[body].touching.clear();
}

void Contacts::Teleported(int body) {
  if (body >= 0 && body < static_cast<int>(bodies_.size())) bodies_[body].hasPrevious = false;
}

void Contacts::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount)
    throw std::invalid_argument("layers must be in 0-31");
  // Both entries are changed so that a lookup works in either order: ignoring 3 and 5 sets bit 5
  // in entry 3 and bit 3 in entry 5.
  if (ignore) {
    ignore_[a] |= LayerBit(b);
    ignore_[b] |= LayerBit(a);
  } else {
    ignore_[a] &= ~LayerBit(b);
    ignore_[b] &= ~LayerBit(a);
  }
}

bool Contacts::LayersCollide(int a, int b) const { return !(ignore_[a] & LayerBit(b)); }

bool Contacts::Touching(int body, const Collider& trigger) const {
  return body >= 0 && body < static_cast<int>(bodies_.size()) &&
         Has(bodies_[body].touching, trigger.id());
}

const std::vector<ContactEvent>& Contacts::Step() {
  Refresh();
  events_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i) StepBody(static_cast<int>(i), bodies_[i]);
  return events_;
}

void Contacts::StepBody(int index, Body& body) {
  if (!body.collider) return;
  const Collider& self = *body.collider;
  const Vec3 now = self.WorldCenter();
  // Marks where this body's events begin, so the sort at the end leaves those of earlier bodies in
  // place.
  const size_t first = events_.size();
  auto emit = [&](ContactEvent::Kind kind, Collider* trigger, float fraction, const Vec3& from) {
    events_.push_back({kind, index, trigger, fraction, Lerp(from, now, fraction)});
  };

  if (!self.Live()) {
    for (const Volume& v : volumes_)
      if (Has(body.touching, v.collider->id())) emit(ContactEvent::Kind::Exit, v.collider, 0, now);
    body.touching.clear();
    body.hasPrevious = false;
    return;
  }
  // Without a previous place the motion has zero length, so a trigger the body already overlaps is
  // entered at fraction 0.
  const Vec3 from = body.hasPrevious ? body.previous : now;
  const float radius = self.WorldRadius();
  body.next.clear();
  for (Volume& v : volumes_) {
    Collider* c = v.collider;
    const bool was = Has(body.touching, c->id());
    const bool eligible = c->trigger() && &c->object() != &self.object() &&
                          LayersCollide(self.layer(), c->layer()) && c->Live();
    if (!eligible) {
      if (was) emit(ContactEvent::Kind::Exit, c, 0, from);
      continue;
    }
    float enter = 1, leave = 1;
    const shape_tests::WorldShape& shape = Shape(v);
    const bool crossed = shape_tests::Sweep(shape, from, now, radius, enter, leave);
    const bool inside = shape_tests::Overlaps(shape, now, radius);
    if (inside) {
      // The overlap at the end of the motion decides what counts as touching; if rounding makes
      // the sweep disagree, the entry is put at fraction 1.
      if (!was) emit(ContactEvent::Kind::Enter, c, crossed ? enter : 1.0f, from);
      body.next.push_back(c->id());
    } else if (crossed) {
      // The body ends outside, so the id is not kept. Passing right through gives both events; a
      // body that was already touching gets just the exit.
      if (!was) emit(ContactEvent::Kind::Enter, c, enter, from);
      emit(ContactEvent::Kind::Exit, c, leave, from);
    } else if (was) {
      emit(ContactEvent::Kind::Exit, c, 0, from);
    }
  }
  // Swapping lets both buffers keep their capacity for later steps.
  std::swap(body.touching, body.next);
  body.previous = now;
  body.hasPrevious = true;
  // Insertion sort: stable, and no buffer to allocate for the few events of one body.
  auto before = [](const ContactEvent& a, const ContactEvent& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return a.kind == ContactEvent::Kind::Enter && b.kind == ContactEvent::Kind::Exit;
  };
  for (size_t i = first + 1; i < events_.size(); ++i)
    for (size_t j = i; j > first && before(events_[j], events_[j - 1]); --j)
      std::swap(events_[j], events_[j - 1]);
}

}  // namespace engine
