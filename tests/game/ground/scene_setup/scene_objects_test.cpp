// The ground scene at start: every named object is found in the shipped scene files, a scene
// missing any of them fails with its name, and the blob shadows follow their figures and
// hide with them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/paths.h"
#include "engine/scene/scene_file.h"
#include "game/ground/fielding/fielding_scene.h"
#include "game/ground/scene_setup/ground_objects.h"
#include "game/ground/scene_setup/shadows.h"

namespace crease {
namespace {

using engine::Vec3;

// Loads the shipped ground scene and a separate fielding scene, and checks the object lookup and
// the blob shadows against the pair. ShippedScene owns both scenes and hands out a
// GroundSceneParts over them, which Find, Build and Get use to reach objects by path. The shadow
// tests keep one order: Build pairs figures with blobs, the test moves or hides figures,
// UpdateShadows places the blobs, and then positions are read. Tests change and destroy objects,
// so they load a pair of their own rather than share one.
struct ShippedScene {
  ShippedScene() : ground(engine::LoadSceneFile(engine::paths::AssetsDir() + "/scenes/ground.json")) {
    MergeSceneFile(fielding, FieldingSceneFile());
  }
  GroundSceneParts parts() { return GroundSceneParts(*ground, fielding); }
  engine::SceneObject& Get(const std::string& path) { return parts().Require(path); }
  std::unique_ptr<engine::Scene> ground;
  // The initializer here creates the scene before the constructor body runs, so MergeSceneFile
  // already has a scene to fill.
  engine::Scene fielding{"Fielding"};
};

TEST(GroundObjects, TheShippedSceneHasEveryNamedObject) {
  ShippedScene s;
  const GroundObjects o = GroundObjects::Find(s.parts());
  // The array is indexed by the number in the name, so the fielders start at slot 1, unlike the
  // shadow lists, which start at 0.
  EXPECT_EQ(o.fielders[1]->Path(), "Fielders/Fielder1");
  EXPECT_EQ(o.fielders[10]->Path(), "Fielders/Fielder10");
  EXPECT_EQ(o.batsman->Path(), "Batsman");
  EXPECT_EQ(o.shadowHolder->Path(), "ShadowHolder");
  EXPECT_FLOAT_EQ(o.stump2Crease->Position().z, -8.73f);
  EXPECT_FLOAT_EQ(o.stump1Spot->Position().z, 9.95f);
}

TEST(GroundObjects, ASceneMissingAnyNamedObjectFailsWithItsName) {
  ASSERT_GE(GroundObjects::Names().size(), 40u);
  for (const std::string& name : GroundObjects::Names()) {
    SCOPED_TRACE(name);
    // Loaded afresh for each name: with an object from an earlier pass still gone, Find could fail
    // with that name instead.
    ShippedScene s;
    engine::SceneObject& gone = s.Get(name);
    // The object may belong to either of the two scenes, so it is destroyed through the scene it
    // reports as its own.
    gone.scene().Destroy(gone);
    try {
      GroundObjects::Find(s.parts());
      ADD_FAILURE() << "the scene without " << name << " was accepted";
    } catch (const engine::SceneError& e) {
      EXPECT_EQ(std::string(e.what()), "the ground scene has no object '" + name + "'");
    }
  }
}

TEST(GroundShadows, ListsFollowTheFiguresInTheirOrder) {
  ShippedScene s;
  GroundShadows shadows;
  shadows.Build(s.parts(), true);
  // The reference points and blobs, in list order: the contract with the scene.
  const char* refs[] = {"Fielders/Fielder1", "Fielders/Fielder2", "Fielders/Fielder3", "Fielders/Fielder4",
                        "Fielders/Fielder5", "Fielders/Fielder6", "Fielders/Fielder7", "Fielders/Fielder8",
                        "Fielders/Fielder9", "Fielders/Fielder10", "WicketKeeper", "Batsman", "Runner",
                        "MainUmpire", "SideUmpire", "Ball"};
  const char* blobs[] = {"FielderShadow1", "FielderShadow2", "FielderShadow3", "FielderShadow4",
                         "FielderShadow5", "FielderShadow6", "FielderShadow7", "FielderShadow8",
                         "FielderShadow9", "FielderShadow10", "WicketKeeperShadow", "BatsmanShadow",
                         "RunnerShadow", "MainUmpireShadow", "SideUmpireShadow", "BallShadow"};
  ASSERT_EQ(shadows.ShadowRefArray.size(), 16u);
  ASSERT_EQ(shadows.ShadowsArray.size(), 16u);
  for (size_t i = 0; i < 16; ++i) {
    SCOPED_TRACE(refs[i]);
    // rfind with position 0 tests for a prefix: the reference point lies somewhere below its
    // figure, at a depth the test leaves open. The added slash keeps Fielder10 from passing as
    // Fielder1.
    EXPECT_EQ(shadows.ShadowRefArray[i]->Path().rfind(std::string(refs[i]) + "/", 0), 0u);
    EXPECT_EQ(shadows.ShadowsArray[i]->Path(), std::string("ShadowHolder/") + blobs[i]);
  }
  // The bowler is held in fields of his own, outside the two lists of 16, so he needs separate
  // checks here and after each update.
  EXPECT_EQ(shadows.bowlerShadowRef->Path(), "Bowler/Armature/Bone/hip/ShadowRef");
  EXPECT_EQ(shadows.bowlerShadow->Path(), "ShadowHolder/BowlerShadow");
  EXPECT_EQ(GroundShadows::shadowY, -0.1f);

  // Every figure moved somewhere of its own: its blob lies on the ground below it.
  for (size_t i = 0; i < 16; ++i) s.Get(refs[i]).SetPosition({1.5f * i - 11, i == 15 ? 2.2f : 0, 30 - 2.0f * i});
  s.Get("Bowler").SetPosition({-2, 0, -25});
  shadows.UpdateShadows();
  for (size_t i = 0; i < 16; ++i) {
    SCOPED_TRACE(refs[i]);
    const Vec3 at = shadows.ShadowsArray[i]->Position();
    // For i = 3 the figure was put at x = 4.5 - 11 = -6.5 and z = 30 - 6 = 24, and its blob must
    // lie there too.
    EXPECT_NEAR(at.x, 1.5f * i - 11, 1e-4f);
    // The height does not follow the figure: the ball, at i = 15, was raised to 2.2 and its blob
    // still lies at -0.1.
    EXPECT_NEAR(at.y, -0.1f, 1e-6f);
    EXPECT_NEAR(at.z, 30 - 2.0f * i, 1e-4f);
  }
  EXPECT_NEAR(shadows.bowlerShadow->Position().x, -2, 1e-4f);
  EXPECT_NEAR(shadows.bowlerShadow->Position().z, -25, 1e-4f);
}

TEST(GroundShadows, AHiddenFigureTakesItsShadowOutOfSightAndBackWhenShown) {
  ShippedScene s;
  GroundShadows shadows;
  shadows.Build(s.parts(), true);
  // Hidden by its own flag, or switched off with its group.
  struct Case {
    const char* figure;
    // An index into ShadowsArray, counted from 0: Fielder4 has blob 3, and the ball has the last
    // one, 15.
    size_t blob;
    bool switchOff;
  } cases[] = {{"Fielders/Fielder4", 3, false}, {"WicketKeeper", 10, false}, {"Ball", 15, false},
               {"Runner", 12, true}, {"SideUmpire", 14, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figure);
    engine::SceneObject& figure = s.Get(c.figure);
    figure.SetPosition({7, 0, -12});
    if (c.switchOff) figure.SetActive(false);
    else figure.SetVisible(false);
    shadows.UpdateShadows();
    const Vec3 hidden = shadows.ShadowsArray[c.blob]->Position();
    // A hidden figure's blob is parked far below the ground rather than left in place, while its x
    // still follows the figure.
    EXPECT_EQ(hidden.y, -100.0f);
    EXPECT_NEAR(hidden.x, 7, 1e-4f);
    // The other figures' blobs stay on the ground.
    EXPECT_NEAR(shadows.ShadowsArray[c.blob == 0 ? 1 : 0]->Position().y, -0.1f, 1e-6f);
    // Both switches are turned on whichever one the case used, so the next case starts with this
    // figure shown.
    figure.SetActive(true);
    figure.SetVisible(true);
    shadows.UpdateShadows();
    EXPECT_NEAR(shadows.ShadowsArray[c.blob]->Position().y, -0.1f, 1e-6f);
  }
  s.Get("Bowler").SetVisible(false);
  shadows.UpdateShadows();
  EXPECT_EQ(shadows.bowlerShadow->Position().y, -100.0f);
}

TEST(GroundShadows, WithoutShadowsNothingIsBuiltOrMovedAndAMissingBlobIsNamed) {
  ShippedScene s;
  GroundShadows off;
  off.Build(s.parts(), false);
  EXPECT_TRUE(off.ShadowsArray.empty());
  EXPECT_EQ(off.bowlerShadow, nullptr);
  s.Get("Fielders/Fielder2").SetPosition({5, 0, 5});
  // With nothing built, the update has empty lists and a null bowlerShadow to cope with.
  off.UpdateShadows();
  // The fielder now stands at x = 5, so a blob that had followed him would be there as well.
  EXPECT_NE(s.Get("ShadowHolder/FielderShadow2").Position().x, 5);

  engine::SceneObject& blob = s.Get("ShadowHolder/RunnerShadow");
  blob.scene().Destroy(blob);
  GroundShadows on;
  try {
    on.Build(s.parts(), true);
    ADD_FAILURE() << "a holder without RunnerShadow was accepted";
  } catch (const engine::SceneError& e) {
    EXPECT_EQ(std::string(e.what()), "the ground scene has no object 'ShadowHolder/RunnerShadow'");
  }
}

}  // namespace
}  // namespace crease
