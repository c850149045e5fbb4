// The shipped fielding scene and clips: the field sets are real fields, every marker and clip
// the fielding side reads is there, and the clips are long enough for the frames it uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/clip_table.h"
#include "engine/scene/scene.h"
#include "game/ground/fielding/field_geometry.h"
#include "game/ground/fielding/field_placement.h"
#include "game/ground/fielding/fielding_scene.h"
#include "game/ground/fielding/keeper_rules.h"

namespace crease {
namespace {

using engine::Vec3;

// The scene and the clip table are loaded once for the whole suite and shared by its tests, which
// only look things up in them. A test that changed an object here would change what the tests
// after it see.
class FieldingData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scene_ = new engine::Scene("Ground");
    // The merge needs a scene without the file's names in it: it throws on a duplicate, as the
    // last test here shows with "Fielders".
    MergeSceneFile(*scene_, FieldingSceneFile());
    clips_ = new engine::ClipTable(engine::ClipTable::LoadFile(FieldingClipsFile()));
  }
  static void TearDownTestSuite() {
    delete scene_;
    delete clips_;
  }
  // Reads the tag from the marker object in the scene, while positions come through FieldSets, so
  // the tests compare two views of the same marker.
  static bool Tagged(int set, int slot, const std::string& tag) {
    return scene_->Require(FieldSets::MarkerName(set, slot)).HasTag(tag);
  }
  static engine::Scene* scene_;
  static engine::ClipTable* clips_;
};
engine::Scene* FieldingData::scene_ = nullptr;
engine::ClipTable* FieldingData::clips_ = nullptr;

// Distance outside the fielding-restriction ring: 27.43 m around the line of the stumps.
float FromTheRing(const Vec3& p) {
  // Clamping z gives the nearest point on the line between the two sets of stumps, so the ring is
  // two half circles joined by straight sides. A fielder at x 20, z 5 is 20 m away; at x 20, z 25
  // it is hypot(20, 15.05), about 25.0 m, still inside.
  float z = std::clamp(p.z, -9.95f, 9.95f);
  return std::hypot(p.x, p.z - z);
}

TEST_F(FieldingData, FieldSetsAreRealFields) {
  FieldSets sets = FieldSets::FromScene(*scene_);
  for (int set = 1; set <= kFieldSetCount; ++set) {
    int outside = 0;
    for (int slot = 1; slot <= noOfFielders; ++slot) {
      Vec3 p = sets.Position(set, slot);
      EXPECT_LT(HorizontalDistance(p, {0, 0, 0}), kGroundRadius - 3) << set << "/" << slot;
      EXPECT_EQ(p.y, 0) << set << "/" << slot;
      // The comparison adds 0 or 1, and a fielder exactly on the ring counts as inside.
      outside += FromTheRing(p) > 27.43f;
      // Slips stand an arm's span apart; everyone else is clear of the 3 m at which two
      // chasing fielders give way to each other.
      bool slip = Tagged(set, slot, "first slip") || Tagged(set, slot, "second slip");
      // Starting at slot + 1 measures each pair once. The lower slot's tag picks the limit, so a
      // first slip in slot 2 and a third slip in slot 4 need 1.5 m between them, without third
      // slip being named above.
      for (int other = slot + 1; other <= noOfFielders; ++other)
        EXPECT_GE(HorizontalDistance(p, sets.Position(set, other)), slip ? 1.5f : 3.0f)
            << set << ": " << slot << " and " << other;
    }
    // Close fields keep at most two fielders outside the ring, open fields at most five.
    EXPECT_LE(outside, set <= kLastCloseField ? 2 : 5) << "set " << set;
    // The lower limit holds for close and open fields alike: a set with all its fielders inside
    // the ring fails.
    EXPECT_GE(outside, 1) << "set " << set;
  }
}

TEST_F(FieldingData, SlipsInTheDataAreTheSlipsTheGroundSees) {
  FieldSets sets = FieldSets::FromScene(*scene_);
  const Vec3 stumps{0, 0, 9.95f};  // the striker's stumps, 1.22 m behind the crease
  Vec3 rhb = scene_->Require("WicketKeeperInitPos4RHBFast").Position();
  Vec3 lhb = scene_->Require("WicketKeeperInitPos4LHBFast").Position();
  int slips = 0;
  for (int set = 1; set <= kFieldSetCount; ++set)
    for (int slot = 1; slot <= noOfFielders; ++slot) {
      bool tagged = Tagged(set, slot, "first slip") || Tagged(set, slot, "second slip") ||
                    Tagged(set, slot, "third slip");
      Vec3 p = sets.Position(set, slot);
      slips += tagged;
      // Equality tests both directions: a tagged slip must be recognised from its position, and a
      // fielder without a slip tag must not be taken for one.
      EXPECT_EQ(IsSlipPosition(p, rhb, stumps, false, false), tagged) << set << "/" << slot;
      // The sets are stored for a right-hander only. Mirroring the position and measuring from the
      // left-hander's keeper spot must give the same answer, so one set of tags serves both hands.
      EXPECT_EQ(IsSlipPosition(MirrorForLeftHander(p), lhb, stumps, true, false), tagged)
          << "left-hander " << set << "/" << slot;
    }
  // Without this count the comparisons above would also pass on data with no slip tags, where both
  // sides are false for every fielder.
  EXPECT_GE(slips, 8);
}

TEST_F(FieldingData, FineLegFieldAfterAFineLegBoundaryGuardsFineLeg) {
  // The computer moves to set 8 (1 under a restriction) after a four or six to fine leg.
  for (int set : {FineLegBoundaryFieldIndex(false), FineLegBoundaryFieldIndex(true)}) {
    bool guarded = false;
    // The |= keeps an earlier match, so one fielder tagged fine leg in any slot is enough.
    for (int slot = 1; slot <= noOfFielders; ++slot) guarded |= Tagged(set, slot, "fine leg");
    EXPECT_TRUE(guarded) << set;
  }
}

TEST_F(FieldingData, EveryNamedObjectIsThere) {
  for (int slot = 1; slot <= 10; ++slot) {
    std::string f = "Fielders/Fielder" + std::to_string(slot);
    // The empty part checks the fielder's root object; the others are paths below it, down to the
    // hand's ball reference and the hip's shadow reference.
    for (const char* part : {"", "/Fielder", "/Sphere", "/Ref", "/Armature/Bone/hand_r/fms_r/ballRef",
                             "/Armature/Bone/hip/ShadowRef"})
      EXPECT_NE(scene_->Find(f + part), nullptr) << f + part;
    // Chase points are asked for slots 1 to 9 only, although there are ten fielder objects.
    if (slot <= 9) {
      EXPECT_NE(scene_->Find("FielderChasePoint" + std::to_string(slot)), nullptr);
    }
  }
  // EXPECT rather than ASSERT lets the loop run on, so one run lists every missing name.
  for (const char* name :
       {"WicketKeeper/Armature/Bone/hip/ShadowRef", "Runner/Armature/Bone/hip/ShadowRef",
        "MainUmpire/metarig/hips/ShadowRef", "SideUmpire/metarig/hips/ShadowRef",
        "WicketKeeperInitPos4RHBSpin", "WicketKeeperInitPos4LHBSpin",
        "WicketKeeperStraightBallStumpingPos", "WicketKeeperOffSideBallStumpingPos",
        "WicketKeeperLegSideBallStumpingPos", "Fielder10FastInit", "Fielder10SpinInit",
        "FielderStraightBallStumpingPos", "FielderOffSideBallStumpingPos",
        "FielderLegSideBallStumpingPos", "Fielder10FocusGObjToCollectTheBall", "Stump2Spot", "Stump2Crease",
        "RHBStickerRunningSpot", "RHBNonStickerRunningSpot", "RunnerStickerRunningSpot",
        "RunnerNonStickerRunningSpot", "StickerNearCreaseSpot", "NonStickerNearCreaseSpot",
        "StickerReachSpot", "NonStickerReachSpot", "UmpireLeftSideSpot", "UmpireRightSideSpot",
        "Cameras/mainCamera", "Cameras/replayCamera", "Cameras/umpireCamera"})
    EXPECT_NE(scene_->Find(name), nullptr) << name;
}

// The two ends lie on opposite sides of z = 0, so the comparisons turn round at the negative end:
// there the near spot has the larger z and the reach spot the smaller.
TEST_F(FieldingData, CreaseSpotsBracketThePoppingCreases) {
  // A runner is counted in before he reaches the line and comes to a halt beyond it.
  float nearFar = scene_->Require("NonStickerNearCreaseSpot").Position().z;
  float reachFar = scene_->Require("NonStickerReachSpot").Position().z;
  EXPECT_LT(nearFar, kCreaseEdge);
  EXPECT_GT(reachFar, kCreaseEdge);
  EXPECT_GT(scene_->Require("StickerNearCreaseSpot").Position().z, -kCreaseEdge);
  EXPECT_LT(scene_->Require("StickerReachSpot").Position().z, -kCreaseEdge);
}

TEST_F(FieldingData, KeeperClipsCatchAtTheFramesTheRulesUse) {
  // Five lengths, both signs of theta and the two flags make 40 choices; several may lead to the
  // same clip, but each must bring a frame that fits it.
  for (float L : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f})
    for (float theta : {1.0f, -1.0f})
      for (bool appeal : {false, true})
        for (bool spin : {false, true}) {
          KeeperCatchClip k = ChooseKeeperCatchClip(L, theta, appeal, spin, 3);
          const engine::Clip& clip = clips_->Require(k.clip);
          // The event must sit on exactly the chosen frame; a catch event one frame away fails.
          // When clip or rule changes, the other has to follow.
          bool marked = std::any_of(clip.events.begin(), clip.events.end(), [&](const auto& e) {
            return e.name == "catch" && e.frame == k.frame;
          });
          EXPECT_TRUE(marked) << k.clip << " has no catch event at frame " << k.frame;
          // Strictly greater, so the clip still has something to play after the catch frame.
          EXPECT_GT(clip.frames, k.frame) << k.clip;
        }
}

TEST_F(FieldingData, ClipsAreLongEnoughForTheFramesUsed) {
  // A clip may appear once for each frame it is used at: lowCatch is listed at 23 and 16, and the
  // larger one decides how long it must be.
  const struct {
    const char* clip;
    float frame;
  } uses[] = {
      {"runComplete", 50}, {"diveStraight", 15}, {"lowCatch", 23}, {"hipCatch", 23},
      {"sideCatch", 23},   {"highCatch", 23},    {"throw", 7},     {"collectStumpAppeal", 8},
      {"collectAndStump", 9}, {"ReturnToCrease2", 9}, {"lowCatch", 16},
  };
  for (const auto& u : uses) EXPECT_GT(clips_->Require(u.clip).frames, u.frame) << u.clip;
  // The clip name is built from where the ball hits and the bowler type, so offsets on both sides
  // and the middle are tried with each type. Only the clip's presence is checked.
  for (float x : {-0.2f, -0.05f, 0.0f, 0.05f, 0.2f})
    for (const char* type : {"fast", "medium", "spin"})
      EXPECT_NE(clips_->Find(StumpFallClip(x, type)), nullptr) << StumpFallClip(x, type);
  for (const char* dir : {"straight", "offSide", "legSide"})
    EXPECT_NE(clips_->Find(KeeperRunOutStumpClip(dir)), nullptr) << dir;
  for (int n = 1; n <= 5; ++n) EXPECT_NE(clips_->Find("warmUp" + std::to_string(n)), nullptr);
  for (const char* u : {"Out", "Out2_New", "NotOut", "Crouch_toNotOut_New", "3rd Umpire_New",
                        "WideBall_New", "NoBallFreeHit_New", "OutNoBallFreeHit_New", "ByesFour_New",
                        "UmpireRun_New", "IdleGetReady", "Idle"})
    EXPECT_NE(clips_->Find(u), nullptr) << u;
}

// Uses its own scene, not the fixture's, so the refused merge can't touch what the other tests
// share. The root count of 1 is the "Fielders" made here: names must be checked before anything is
// copied.
TEST(FieldingSceneMerge, ADuplicateNameIsRefusedAndNothingIsCopied) {
  engine::Scene ground("Ground");
  ground.Create("Fielders");
  EXPECT_THROW(MergeSceneFile(ground, FieldingSceneFile()), engine::SceneError);
  EXPECT_EQ(ground.rootCount(), 1u);
}

}  // namespace
}  // namespace crease
