/*
 * Exercises the scene tree from loading to destruction: lookup by path, world transforms, active
 * and visible flags, cloning, reparenting and the errors of the JSON reader. Most tests load the
 * same asset file into a scene of their own, change objects through references into it, and read
 * the effect back from relatives or through a new lookup. The expected world values therefore
 * depend on the numbers in that file and on the order of edits within a test, since later checks
 * build on earlier moves. Reader errors are tested on short JSON texts held in the test itself.
 */
#include <gtest/gtest.h>

#include "engine/paths.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"

using namespace engine;

namespace {

// The caller owns the scene, so it must keep the pointer for as long as it uses references to
// objects inside. A fresh load per test keeps one test's edits out of the next.
std::unique_ptr<Scene> TestScene() {
  return LoadSceneFile(paths::AssetsDir() + "/scenes/test_scene.json");
}

// Compares each axis on its own, so a failure shows which one is off, and the label tells apart
// the many calls in one test. The checks are not fatal; the rest of the test still runs.
void ExpectNear(const Vec3& got, const Vec3& want, const char* what, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// Taken before and after failed lookups to show that they add no objects anywhere in the tree.
size_t CountObjects(const Scene& s) {
  size_t n = 0;
  s.ForEach([&](SceneObject&) { ++n; });
  return n;
}

}  // namespace

TEST(Scene, PathsFindObjectsFromTheTopAndFromAParent) {
  auto scene = TestScene();
  struct Case {
    const char* path;
    const char* name;  // null: not found
  } cases[] = {
      {"Fielders/Fielder3/Sphere", "Sphere"},
      {"/Fielders/Fielder3/Sphere", "Sphere"},
      {"Fielders/Fielder10/Sphere", "Sphere"},  // under an inactive object
      {"Stumps/Stump1Crease", "Stump1Crease"},  // a marker
      {"Fielders", "Fielders"},
      {"Fielders/Fielder4", nullptr},
      {"Fielders/fielder3", nullptr},
      {"Fielders//Fielder3", nullptr},
      {"Fielders/Fielder3/", nullptr},
      {"Fielder3/Sphere", nullptr},
      {"", nullptr},
      {"/", nullptr},
  };
  for (const Case& c : cases) {
    SceneObject* o = scene->Find(c.path);
    if (!c.name) {
      EXPECT_EQ(o, nullptr) << c.path;
      continue;
    }
    // Fatal, because the next lines dereference the result.
    ASSERT_NE(o, nullptr) << c.path;
    EXPECT_EQ(o->name(), c.name);
    // Path() must give back a string that Find resolves to the very same object, also when the
    // lookup began with a slash.
    EXPECT_EQ(scene->Find(o->Path()), o) << c.path;
  }
  SceneObject& fielders = scene->Require("Fielders");
  EXPECT_EQ(fielders.Find("Fielder3/Sphere"), scene->Find("Fielders/Fielder3/Sphere"));
  // A lookup from an object starts at its children, so repeating the object's own name finds
  // nothing.
  EXPECT_EQ(fielders.Find("Fielders/Fielder3"), nullptr);
  EXPECT_EQ(scene->Find("Fielders/Fielder10/Sphere")->Path(), "Fielders/Fielder10/Sphere");
}

TEST(Scene, RequireNamesTheMissingPathAndCreatesNothing) {
  auto scene = TestScene();
  const size_t before = CountObjects(*scene);
  try {
    // FAIL() returns from the test, so the checks after the try blocks run only if both errors
    // were thrown.
    scene->Require("Fielders/Fieldr3/Sphere");
    FAIL() << "no error";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("'Fielders/Fieldr3/Sphere'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("TestScene"), std::string::npos) << e.what();
  }
  try {
    // When the lookup starts at an object, the message gives the relative path and the object it
    // was sought under.
    scene->Require("Batsman").Require("Bat/Handle");
    FAIL() << "no error";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("'Bat/Handle' under 'Batsman'"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(CountObjects(*scene), before);
  EXPECT_EQ(scene->Find("Fielders/Fieldr3"), nullptr);
}

TEST(Scene, WorldTransformsFollowTheParents) {
  auto scene = TestScene();
  // Fielders: at (0, 0, 10), heading 90 (its +z points along world +x).
  // Fielder3: 2 along the parent's x, scale 2. Sphere: (0, 1, 0.5) in Fielder3's frame.
  SceneObject& fielder = scene->Require("Fielders/Fielder3");
  SceneObject& sphere = fielder.Require("Sphere");
  // Heading 90 turns the parent's +x to world -z, so 2 along it from z = 10 ends at z = 8.
  ExpectNear(fielder.Position(), {0, 0, 8}, "fielder");
  ExpectNear(fielder.Forward(), {1, 0, 0}, "fielder forward");
  ExpectNear(fielder.Right(), {0, 0, -1}, "fielder right");
  // The local (0, 1, 0.5) doubles to (0, 2, 1) under scale 2. The heading turns that 1 along z
  // into 1 along world x, and adding (0, 0, 8) gives (1, 2, 8).
  ExpectNear(sphere.Position(), {1, 2, 8}, "sphere");
  ExpectNear(sphere.LossyScale(), {2, 2, 2}, "sphere scale");
  // One unit along local x is 2 in the world because of the scale, and points along -z: 8 - 2 = 6.
  ExpectNear(fielder.TransformPoint({1, 0, 0}), {0, 0, 6}, "point");
  ExpectNear(fielder.InverseTransformPoint({1, 2, 8}), {0, 1, 0.5f}, "inverse");
  EXPECT_NEAR(fielder.EulerAngles().y, 90, 1e-3);

  // Moving or turning a parent moves everything below it.
  SceneObject& fielders = scene->Require("Fielders");
  fielders.SetLocalPosition({5, 0, 10});
  ExpectNear(sphere.Position(), {6, 2, 8}, "after parent moved");
  // At heading 180 the parent's +x is world -x, so the fielder stands at 5 - 2 = 3. The sphere's 1
  // forward now runs along -z, from 10 to 9.
  fielders.SetLocalEulerAngles({0, 180, 0});
  ExpectNear(fielder.Position(), {3, 0, 10}, "after parent turned");
  ExpectNear(sphere.Position(), {3, 2, 9}, "sphere after parent turned");

  // Setting the world position or rotation works back through the parents.
  sphere.SetPosition({0, 0, 0});
  ExpectNear(sphere.Position(), {0, 0, 0}, "world set");
  // From the fielder at (3, 0, 10) the world origin lies at (-3, 0, -10). Undoing the half turn
  // gives (3, 0, 10), and dividing by the scale of 2 gives (1.5, 0, 5).
  ExpectNear(sphere.localPosition(), {1.5f, 0, 5}, "local after world set");
  fielder.SetEulerAngles({0, 30, 0});
  EXPECT_NEAR(fielder.EulerAngles().y, 30, 1e-3);
  // The parent heads 180, so the local heading is 30 - 180 = -150, reported as 210.
  EXPECT_NEAR(fielder.localEulerAngles().y, 210, 1e-3);
}

TEST(Scene, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0},    {10, 20, 30},  {0, 270, 0}, {300, 45, 10},
                        {45, 0, 180}, {80, 350, 5}};
  for (const Vec3& e : cases) {
    const Vec3 back = Quat::FromEuler(e).ToEuler();
    // The same rotation comes back, and for these angles the same numbers.
    ExpectNear(Quat::FromEuler(back).Rotate({0.3f, 0.5f, 0.8f}),
               Quat::FromEuler(e).Rotate({0.3f, 0.5f, 0.8f}), "rotation");
    // Equal numbers come back only for suitable inputs, since several angle triples can describe
    // one rotation. A new case needs angles in the form ToEuler returns, such as 300 rather than
    // -60.
    ExpectNear(back, e, "angles", 1e-2f);
  }
  // Straight down: the roll folds into the heading, the rotation is kept.
  const Vec3 down = Quat::FromEuler({90, 30, 20}).ToEuler();
  // With the pitch at 90, heading and roll turn about the same axis and cannot be told apart. The
  // test therefore fixes the roll at 0 and compares rotated vectors instead of the heading.
  EXPECT_NEAR(down.x, 90, 0.05);
  EXPECT_NEAR(down.z, 0, 1e-6);
  ExpectNear(Quat::FromEuler(down).Rotate({1, 2, 3}), Quat::FromEuler({90, 30, 20}).Rotate({1, 2, 3}),
             "folded", 1e-2f);
}

TEST(Scene, ActiveAndVisibleFlagsFollowTheHierarchy) {
  auto scene = TestScene();
  SceneObject& bench = scene->Require("Fielders/Fielder10");
  SceneObject& ball = bench.Require("Sphere");
  EXPECT_FALSE(bench.activeSelf());
  EXPECT_TRUE(ball.activeSelf());
  EXPECT_FALSE(ball.ActiveInHierarchy());
  EXPECT_FALSE(ball.Shown());
  // The ball's own flag was on all along, so switching on its parent is enough to show it.
  bench.SetActive(true);
  EXPECT_TRUE(ball.ActiveInHierarchy());
  EXPECT_TRUE(ball.Shown());
  scene->Require("Fielders").SetActive(false);
  EXPECT_FALSE(ball.ActiveInHierarchy());

  SceneObject& inHand = scene->Require("Fielders/Fielder3/Sphere");
  // This sphere is hidden by its own visible flag, apart from the active state. Both must allow it
  // before Shown() is true, so the parent is switched back on first and the flag set after.
  EXPECT_FALSE(inHand.visible());
  EXPECT_FALSE(inHand.Shown());
  scene->Require("Fielders").SetActive(true);
  inHand.SetVisible(true);
  EXPECT_TRUE(inHand.Shown());
  // The vectors are compared in order, so Fielder3 must come before Fielder10.
  EXPECT_EQ(scene->FindAllWithTag("fielder"),
            (std::vector<SceneObject*>{&scene->Require("Fielders/Fielder3"), &bench}));
  EXPECT_EQ(scene->Require("Fielders/Fielder3").layer(), 9);
}

TEST(Scene, ClonesAreDeepAndIndependent) {
  auto scene = TestScene();
  SceneObject& fielders = scene->Require("Fielders");
  SceneObject& original = fielders.Require("Fielder3");
  // The clone starts with the original's name under the same parent. It is renamed before any
  // lookup by path, so that each path means one object.
  SceneObject& copy = scene->Clone(original, &fielders);
  copy.SetName("Fielder4");
  copy.SetLocalPosition({-2, 0, 0});
  ASSERT_EQ(scene->Find("Fielders/Fielder4/Sphere"), &copy.Require("Sphere"));
  // The parent's +x is world -z, so local x = -2 puts the clone at z = 10 + 2 = 12, with its
  // sphere 1 along world x and 2 up.
  ExpectNear(copy.Require("Sphere").Position(), {1, 2, 12}, "clone's child");
  ExpectNear(original.Require("Sphere").Position(), {1, 2, 8}, "original's child");
  EXPECT_FALSE(copy.Require("Sphere").visible());
  EXPECT_TRUE(copy.HasTag("fielder"));

  SceneObject& stump = scene->Require("Stumps/Stump1");
  SceneObject& stumpCopy = scene->Clone(stump, nullptr);
  ASSERT_EQ(stumpCopy.colliderCount(), 1u);
  // Colliders are copied with the object but get ids of their own, so switching one off leaves the
  // other enabled.
  EXPECT_NE(stumpCopy.collider(0).id(), stump.collider(0).id());
  stumpCopy.collider(0).SetEnabled(false);
  EXPECT_TRUE(stump.collider(0).enabled());
  // A top-level clone with the same name as a nested object does not shadow it.
  EXPECT_EQ(scene->Find("Stumps/Stump1"), &stump);
  EXPECT_EQ(scene->Find("Stump1"), &stumpCopy);

  // The reference to the copy is not used after this; only lookups by path follow.
  scene->Destroy(copy);
  EXPECT_EQ(scene->Find("Fielders/Fielder4"), nullptr);
  EXPECT_EQ(scene->Find("Fielders/Fielder3/Sphere")->name(), "Sphere");
}

TEST(Scene, CreatingAndMovingObjects) {
  Scene scene("Runtime");
  SceneObject& a = scene.Create("A");
  a.SetLocalPosition({1, 0, 0});
  a.SetLocalScale({2, 2, 2});
  SceneObject& b = scene.Create("B", &a);
  b.SetLocalPosition({1, 0, 0});
  // Parent at 1 plus the local 1 times the parent's scale of 2 gives 3.
  ExpectNear(b.Position(), {3, 0, 0}, "nested");
  // Moving to the top keeping the world place.
  b.SetParent(nullptr, true);
  ExpectNear(b.Position(), {3, 0, 0}, "kept");
  ExpectNear(b.localScale(), {2, 2, 2}, "kept scale");
  // The local position became (3, 0, 0) when b moved to the top. Read again under A it gives 1 + 2
  // * 3 = 7.
  b.SetParent(&a);  // keeping the local place instead
  ExpectNear(b.Position(), {7, 0, 0}, "local kept");
  // B is now a child of A, so putting A under B would close a loop.
  EXPECT_THROW(a.SetParent(&b), SceneError);
  EXPECT_THROW(scene.Create("Bad/Name"), SceneError);
  EXPECT_THROW(scene.Create(""), SceneError);
  EXPECT_THROW(a.SetLayer(32), std::invalid_argument);
}

// Each message holds the file, the JSON path of the offending value and the reason. Array items
// are numbered from 0, so /objects/1/children/0 is the first child of the second object.
TEST(SceneFile, ErrorsNameTheFileAndTheJsonPath) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"objects":[{"name":"A","position":[1,2]}]})",
       "ground.json: /objects/0/position: expected 3 numbers"},
      {R"({"objects":[{"name":"A"},{"name":"B","children":[{"name":"C","rotation":"x"}]}]})",
       "ground.json: /objects/1/children/0/rotation: expected 3 numbers"},
      {R"({"objects":[{"position":[0,0,0]}]})", "ground.json: /objects/0/name: missing"},
      {R"({"objects":[{"name":"A","postion":[0,0,0]}]})",
       "ground.json: /objects/0/postion: unknown key"},
      {R"({"objects":[{"name":"A"},{"name":"A"}]})",
       "ground.json: /objects/1/name: duplicate name 'A' among its siblings"},
      {R"({"objects":[{"name":"A","markers":{"A1":[0,0,1]},"children":[{"name":"A1"}]}]})",
       "ground.json: /objects/0/markers/A1: duplicate name 'A1' among its siblings"},
      {R"({"objects":[{"name":"A/B"}]})", "ground.json: /objects/0/name: a name must not hold '/'"},
      {R"({"objects":[{"name":"A","layer":32}]})",
       "ground.json: /objects/0/layer: expected a whole number from 0 to 31"},
      {R"({"objects":[{"name":"A","active":1}]})",
       "ground.json: /objects/0/active: expected true or false"},
      {R"({"objects":[{"name":"A","colliders":[{"shape":"cube"}]}]})",
       "ground.json: /objects/0/colliders/0/shape: expected \"box\" or \"sphere\""},
      {R"({"objects":[{"name":"A","colliders":[{"shape":"box","radius":1}]}]})",
       "ground.json: /objects/0/colliders/0/radius: a box has a size, not a radius"},
      {R"({"objects":[{"name":"A","colliders":[{"shape":"sphere","radius":-1}]}]})",
       "ground.json: /objects/0/colliders/0/radius: expected a radius of 0 or more"},
      {R"({"objects":[{"name":"A","markers":{"M":[0,"0",1]}}]})",
       "ground.json: /objects/0/markers/M: expected 3 numbers"},
      {R"({"objects":{"name":"A"}})", "ground.json: /objects: expected an array"},
      {R"({"objects":[{"name":"A"}],)", "ground.json: invalid JSON"},
      {R"([1, 2])", "ground.json: /: expected an object"},
  };
  for (const Case& c : cases) {
    try {
      // The second argument supplies the file name for the message; the text to parse is the
      // first. ADD_FAILURE lets the remaining cases run when one does not throw.
      ParseScene(c.json, "assets/scenes/ground.json");
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const AssetError& e) {
      // Searching for the folder joined to the message proves that the whole given path is quoted.
      // Being a substring search, it allows more text after the reason, such as parser details.
      EXPECT_NE(std::string(e.what()).find(std::string("assets/scenes/") + c.message),
                std::string::npos)
          << e.what();
    }
  }
  EXPECT_THROW(LoadSceneFile("/nonexistent/scene.json"), AssetError);
}

TEST(SceneFile, MarkersAndCollidersLoadWithTheirValues) {
  auto scene = TestScene();
  EXPECT_EQ(scene->name(), "TestScene");
  ExpectNear(scene->Require("Stumps/Stump2Crease").Position(), {0, 0, -8.73f}, "marker");
  // File order is kept for markers.
  SceneObject& stumps = scene->Require("Stumps");
  // The child object comes first and the markers follow as children of the same parent.
  EXPECT_EQ(stumps.child(0).name(), "Stump1");
  EXPECT_EQ(stumps.child(1).name(), "Stump1Crease");
  EXPECT_EQ(stumps.child(2).name(), "Stump2Crease");

  const Collider& stump = scene->Require("Stumps/Stump1").collider(0);
  EXPECT_EQ(stump.name(), "Stump1Collider");
  EXPECT_TRUE(stump.trigger());
  EXPECT_EQ(stump.layer(), 3);
  ExpectNear(stump.setup().size, {0.23f, 0.72f, 0.04f}, "size");
  const Collider& leg = scene->Require("Batsman/LeftLeg").collider(0);
  EXPECT_EQ(leg.name(), "LeftLeg");     // named after its object
  EXPECT_EQ(leg.layer(), 0);            // the leg's own layer, not the parent's
  EXPECT_EQ(scene->Require("Boards").collider(0).layer(), 8);  // the object's layer
  EXPECT_FALSE(scene->Require("Boards").collider(0).trigger());
}
