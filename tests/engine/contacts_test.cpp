#include <gtest/gtest.h>

#include "engine/contacts/contacts.h"
#include "engine/paths.h"
#include "engine/scene/scene_file.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60;

Collider& Box(Scene& s, const char* name, Vec3 at, Vec3 size, int layer = 0, bool trigger = false) {
  SceneObject& o = s.Create(name);
  o.SetLocalPosition(at);
  ColliderSetup setup;
  setup.shape = ColliderShape::Box;
  setup.size = size;
  setup.layer = layer;
  setup.trigger = trigger;
  return o.AddCollider(setup);
}

Collider& Sphere(Scene& s, const char* name, Vec3 at, float radius, int layer = 0,
                 bool trigger = false) {
  SceneObject& o = s.Create(name);
  o.SetLocalPosition(at);
  ColliderSetup setup;
  setup.shape = ColliderShape::Sphere;
  setup.radius = radius;
  setup.layer = layer;
  setup.trigger = trigger;
  return o.AddCollider(setup);
}

std::string Describe(const std::vector<ContactEvent>& events) {
  std::string out;
  for (const ContactEvent& e : events)
    out += std::string(e.kind == ContactEvent::Kind::Enter ? "+" : "-") + e.trigger->name() + " ";
  return out;
}

}  // namespace

TEST(RayCast, FirstHitByDistanceWithMasksAndFlags) {
  Scene s;
  Collider& near = Box(s, "Near", {0, 0, 5}, {2, 2, 2}, 1);
  Collider& ball = Sphere(s, "Ball", {0, 0, 10}, 0.5f, 2);
  Collider& far = Box(s, "Far", {0, 0, 15}, {2, 2, 2}, 3, true);
  Contacts c(s);
  struct Case {
    uint32_t mask;
    float max;
    bool triggers;
    const char* hit;  // null: nothing
    float distance;
  } cases[] = {
      {kAllLayers, 100, true, "Near", 4},
      {AllLayersBut(1), 100, true, "Ball", 9.5f},
      {LayerBit(3), 100, true, "Far", 14},
      {LayerBit(3), 100, false, nullptr, 0},
      {kAllLayers, 3.9f, true, nullptr, 0},
      {kAllLayers, 4, true, "Near", 4},
      {0, 100, true, nullptr, 0},
  };
  for (const Case& k : cases) {
    auto hit = c.RayCast({0, 0, 0}, {0, 0, 2}, k.max, k.mask, k.triggers);
    if (!k.hit) {
      EXPECT_FALSE(hit) << k.mask << " " << k.max;
      continue;
    }
    ASSERT_TRUE(hit) << k.hit;
    EXPECT_EQ(hit->collider->name(), k.hit);
    EXPECT_NEAR(hit->distance, k.distance, 1e-5);
    EXPECT_NEAR(hit->point.z, k.distance, 1e-5);
    EXPECT_NEAR(hit->normal.z, -1, 1e-5);
  }
  // Disabled volumes and volumes of inactive objects are passed through.
  near.SetEnabled(false);
  EXPECT_EQ(c.RayCast({0, 0, 0}, {0, 0, 1}, 100)->collider, &ball);
  ball.object().SetActive(false);
  EXPECT_EQ(c.RayCast({0, 0, 0}, {0, 0, 1}, 100)->collider, &far);
  // Nothing for a zero direction or a negative length; distance 0 from inside.
  EXPECT_FALSE(c.RayCast({0, 0, 0}, {0, 0, 0}, 100));
  EXPECT_FALSE(c.RayCast({0, 0, 0}, {0, 0, 1}, -1));
  auto inside = c.RayCast({0, 0.5f, 15}, {1, 0, 0}, 100);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->collider, &far);
  EXPECT_EQ(inside->distance, 0);
}

TEST(RayCast, TurnedAndScaledBoxesAndTies) {
  Scene s;
  // A 2 m cube turned 45 degrees: seen along +z it is a diamond whose near faces run at 45.
  Collider& diamond = Box(s, "Diamond", {0, 0, 5}, {2, 2, 2});
  diamond.object().SetLocalEulerAngles({0, 45, 0});
  Contacts c(s);
  auto hit = c.RayCast({0.2f, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5 - (std::sqrt(2.0f) - 0.2f), 1e-4);
  EXPECT_NEAR(hit->normal.x, std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(hit->normal.z, -std::sqrt(0.5f), 1e-4);
  // Scaled by its parent, a volume grows with it.
  SceneObject& holder = s.Create("Holder");
  holder.SetLocalScale({3, 3, 3});
  holder.SetLocalPosition({10, 0, 0});
  Collider& small = Box(s, "Small", {0, 0, 2}, {1, 1, 1});
  small.object().SetParent(&holder);
  hit = c.RayCast({10, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &small);
  EXPECT_NEAR(hit->distance, 6 - 1.5f, 1e-4);
  // Two volumes at the same distance: the earlier one in the scene wins, every time.
  Collider& first = Box(s, "TwinA", {0, 0, -5}, {1, 1, 1});
  Box(s, "TwinB", {0, 0, -5}, {1, 1, 1});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.RayCast({0, 0, 0}, {0, 0, -1}, 100)->collider, &first);
}

TEST(RayCast, TheShippedTestScene) {
  auto scene = LoadSceneFile(paths::AssetsDir() + "/scenes/test_scene.json");
  Contacts c(*scene);
  const Vec3 from{0, 0.36f, 0}, along{0, 0, 1};
  auto hit = c.RayCast(from, along, 100, AllLayersBut(8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Stump1Collider");
  EXPECT_NEAR(hit->distance, 9.93f, 1e-4);
  EXPECT_EQ(hit->object().Path(), "Stumps/Stump1");
  hit = c.RayCast(from, along, 100, ~LayerBit(3));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Board");
  EXPECT_NEAR(hit->distance, 69.9f, 1e-3);
  EXPECT_FALSE(c.RayCast(from, along, 100, AllLayersBut(8) & ~LayerBit(3)));
  // The bat stands in front of the stumps when the batsman steps across.
  scene->Require("Batsman").SetLocalPosition({-0.3f, 0, 9.2f});
  hit = c.RayCast({-0.3f, 0.6f, 0}, along, 100, AllLayersBut(8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "BatCollider");
}

TEST(Triggers, AFastBodyThroughAThinVolumeEntersExactlyOnce) {
  struct Case {
    float speed;  // m/s along +z
    bool sameStep;  // enter and exit within one step
  } cases[] = {{40, true}, {150, true}, {0.5f, false}};
  for (const Case& k : cases) {
    Scene s;
    Collider& stump = Box(s, "Stump", {0, 0.36f, 9.95f}, {0.23f, 0.72f, 0.04f}, 3, true);
    // Started so that no step of the fast cases ends inside the 0.11 m deep touching zone.
    Collider& ball = Sphere(s, "Ball", {0, 0.3f, 0.3f}, 0.036f, 11);
    Contacts c(s);
    const int body = c.AddBody(ball);
    int enters = 0, exits = 0, touchingSteps = 0;
    float enterZ = 0;
    bool sameStep = false;
    c.Step();
    for (int i = 0; i < 2000 && ball.object().Position().z < 12; ++i) {
      ball.object().SetLocalPosition(ball.object().localPosition() + Vec3{0, 0, k.speed * kStep});
      const auto& events = c.Step();
      int stepEnters = 0, stepExits = 0;
      for (const ContactEvent& e : events) {
        EXPECT_EQ(e.trigger, &stump);
        EXPECT_EQ(e.body, body);
        if (e.kind == ContactEvent::Kind::Enter) {
          ++stepEnters;
          enterZ = e.point.z;
        } else {
          ++stepExits;
        }
      }
      enters += stepEnters;
      exits += stepExits;
      sameStep = sameStep || (stepEnters && stepExits);
      touchingSteps += c.Touching(body, stump);
    }
    EXPECT_EQ(enters, 1) << k.speed;
    EXPECT_EQ(exits, 1) << k.speed;
    EXPECT_EQ(sameStep, k.sameStep) << k.speed;
    if (k.sameStep) EXPECT_EQ(touchingSteps, 0) << "the ball never rests inside";
    else EXPECT_GT(touchingSteps, 0);
    // The ball's centre at the moment it meets the near face.
    EXPECT_NEAR(enterZ, 9.95f - 0.02f - 0.036f, 1e-3) << k.speed;
  }
}

TEST(Triggers, TeleportsLayersAndSwitchedOffVolumes) {
  Scene s;
  Collider& gate = Box(s, "Gate", {0, 0, 5}, {2, 2, 0.1f}, 8, true);
  Collider& ball = Sphere(s, "Ball", {0, 0, 0}, 0.1f, 11);
  Contacts c(s);
  const int body = c.AddBody(ball);
  c.Step();
  // Put across the gate, not moved through it: nothing.
  ball.object().SetLocalPosition({0, 0, 10});
  c.Teleported(body);
  EXPECT_TRUE(c.Step().empty());
  // Layers told to ignore each other pass unnoticed.
  c.IgnoreLayerCollision(11, 8);
  ball.object().SetLocalPosition({0, 0, 0});
  EXPECT_TRUE(c.Step().empty());
  c.IgnoreLayerCollision(8, 11, false);
  ball.object().SetLocalPosition({0, 0, 5});
  EXPECT_EQ(Describe(c.Step()), "+Gate ");
  EXPECT_TRUE(c.Step().empty());
  // Switching a touched volume off ends the touch; on again, it is entered again.
  gate.SetEnabled(false);
  EXPECT_EQ(Describe(c.Step()), "-Gate ");
  EXPECT_TRUE(c.Step().empty());
  gate.SetEnabled(true);
  EXPECT_EQ(Describe(c.Step()), "+Gate ");
  // The body's own volume switched off ends its touches and nothing more happens.
  ball.SetEnabled(false);
  EXPECT_EQ(Describe(c.Step()), "-Gate ");
  ball.object().SetLocalPosition({0, 0, -5});
  EXPECT_TRUE(c.Step().empty());
  ball.SetEnabled(true);
  // A volume that is destroyed while touched just goes; a new one in its place is entered.
  ball.object().SetLocalPosition({0, 0, 5});
  EXPECT_EQ(Describe(c.Step()), "+Gate ");
  s.Destroy(gate.object());
  EXPECT_TRUE(c.Step().empty());
  Box(s, "NewGate", {0, 0, 5}, {2, 2, 0.1f}, 8, true);
  EXPECT_EQ(Describe(c.Step()), "+NewGate ");
  // Solid volumes are not triggers.
  Box(s, "Wall", {0, 0, 5}, {2, 2, 2});
  ball.object().SetLocalPosition({0, 0, 5.01f});
  EXPECT_TRUE(c.Step().empty());
}

TEST(Triggers, EventsComeInTheOrderOfTheMotion) {
  Scene s;
  // In the scene the far volume comes first; along the motion the near one does, and the
  // big sphere (entered at z 5.75) comes before the far gate (5.9).
  Box(s, "Far", {0, 0, 6}, {2, 2, 0.1f}, 0, true);
  Box(s, "Near", {0, 0, 5}, {2, 2, 0.1f}, 0, true);
  Sphere(s, "Big", {0, 0, 6.3f}, 0.5f, 0, true);
  Collider& a = Sphere(s, "BallA", {0, 0, 0}, 0.05f);
  Collider& b = Sphere(s, "BallB", {0.5f, 0, 0}, 0.05f);
  Contacts c(s);
  c.AddBody(a);
  c.AddBody(b);
  c.Step();
  a.object().SetLocalPosition({0, 0, 6.5f});
  b.object().SetLocalPosition({0.5f, 0, 5.5f});
  const auto& events = c.Step();
  EXPECT_EQ(Describe(events), "+Near -Near +Big +Far -Far +Near -Near ");
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[4].body, 0);
  EXPECT_EQ(events[5].body, 1);
  for (size_t i = 1; i < 5; ++i) EXPECT_LE(events[i - 1].fraction, events[i].fraction);
}

TEST(Triggers, BoxCornersAreRoundedByTheBodysRadius) {
  // A sphere of radius 0.1 sliding past the edge of a unit cube, 0.08 or 0.06 out on both x
  // and y: 0.113 or 0.085 from the edge.
  struct Case {
    float offset;
    bool touches;
  } cases[] = {{0.58f, false}, {0.56f, true}, {0.61f, false}, {0.5f, true}};
  for (const Case& k : cases) {
    Scene s;
    Box(s, "Cube", {0, 0, 0}, {1, 1, 1}, 0, true);
    Collider& ball = Sphere(s, "Ball", {k.offset, k.offset, -3}, 0.1f);
    Contacts c(s);
    c.AddBody(ball);
    c.Step();
    ball.object().SetLocalPosition({k.offset, k.offset, 3});
    EXPECT_EQ(Describe(c.Step()), k.touches ? "+Cube -Cube " : "") << k.offset;
  }
}
