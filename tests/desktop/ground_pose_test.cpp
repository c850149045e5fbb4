// The pose set without a window: every clip the game ships belongs to a family, the striker's
// hands and bat follow each stroke's bat path, and the key poses show what they should (the
// umpire's finger up, the keeper down in his crouch, the bowler's arm over at the release).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "desktop/ground/figure_model.h"
#include "desktop/ground/pose_set.h"
#include "desktop/ground/striker_pose.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_table.h"
#include "engine/paths.h"

namespace {

using desktop::ComputeJoints;
using desktop::FamilyOf;
using desktop::FigureSpec;
using desktop::Joints;
using desktop::PoseFamily;

// Keeps only the .json entries, in whatever order the directory yields them, so callers must not
// rely on a file's position. A missing directory throws here and fails the test.
std::vector<std::filesystem::path> ClipFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(engine::paths::AssetsDir() + "/animation"))
    if (e.path().extension() == ".json") files.push_back(e.path());
  return files;
}

// Reads the file afresh on each call and returns the table by value. Callers hold it in a local
// for as long as they use references to its clips or an animator built on it.
engine::ClipTable GroundClips() {
  return engine::ClipTable::LoadFile(engine::paths::AssetsDir() + "/animation/ground_clips.json");
}

TEST(GroundPoseSet, EveryClipOfTheAssetsHasAFamily) {
  const auto files = ClipFiles();
  // Without this floor, and the one on the clip count below, an empty folder would pass, as the
  // loop would have nothing to check.
  ASSERT_GE(files.size(), 2u);
  int clips = 0;
  for (const auto& file : files) {
    const engine::ClipTable table = engine::ClipTable::LoadFile(file.string());
    for (size_t i = 0; i < table.size(); ++i) {
      ++clips;
      // EXPECT rather than ASSERT, so one run names every clip that has no family.
      EXPECT_NE(FamilyOf(table.clip(i).name).family, PoseFamily::Default)
          << file.filename() << ": " << table.clip(i).name << " falls to the default pose";
    }
  }
  EXPECT_GT(clips, 100);
  // Shows that an unknown name does give Default, which is what the check in the loop relies on.
  EXPECT_EQ(FamilyOf("noSuchClip").family, PoseFamily::Default);
}

TEST(GroundPoseSet, EveryClipWithABatPathIsPlayedAsAStroke) {
  const engine::ClipTable table = GroundClips();
  for (size_t i = 0; i < table.size(); ++i) {
    const engine::Clip& c = table.clip(i);
    // The "frontLeg" track marks a clip that carries a stroke's path; clips without one are
    // skipped.
    if (!c.FindTrack("frontLeg")) continue;
    const PoseFamily f = FamilyOf(c.name).family;
    EXPECT_TRUE(f == PoseFamily::Stroke || f == PoseFamily::Defence || f == PoseFamily::Leave) << c.name;
  }
}

// Through each stroke the bat stands on the clip's path and both hands hold its handle.
TEST(GroundPoseSet, TheStrikersBatAndHandsFollowEveryStrokesPath) {
  const engine::ClipTable table = GroundClips();
  int strokes = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    const engine::Clip& c = table.clip(i);
    // Defences and leaves are passed over here, since the travel demanded below is that of a full
    // swing.
    if (FamilyOf(c.name).family != PoseFamily::Stroke) continue;
    ++strokes;
    SCOPED_TRACE(c.name);
    engine::Animator a(table, "Striker");
    a.Play(c.name);
    glm::vec3 first{0}, farthest{0};
    float travel = 0;
    // Both ends are included: 21 samples at 0, 0.05, 0.1 and so on up to 1.
    for (int step = 0; step <= 20; ++step) {
      // The time has to be set first: the pose, the placing and the track sample below all read
      // the animator at this moment.
      a.SetNormalizedTime(step / 20.0f);
      FigureSpec spec;
      spec.role = desktop::FigureRole::Batsman;
      spec.pose = desktop::PoseForClip(c, a.NormalizedTime());
      ASSERT_TRUE(desktop::PlaceStroke(a, spec));
      engine::Vec3 track;
      ASSERT_TRUE(a.SampleTrack("bat", track));
      // The track is in the striker's space and the bat in the figure's, so the sample is
      // converted before the two are compared.
      const glm::vec3 expected = desktop::StrikerToFigure(track);
      EXPECT_NEAR(glm::distance(spec.bat.centre, expected), 0.0f, 1e-5f) << "at " << step / 20.0f;
      const Joints j = ComputeJoints(spec);
      const glm::vec3 grip = desktop::BatGrip(spec.bat);
      // A hand may sit a little off the grip point, as two hands share one handle.
      EXPECT_LE(glm::distance(j.lHand, grip), 0.051f);
      EXPECT_LE(glm::distance(j.rHand, grip), 0.051f);
      EXPECT_TRUE(spec.legsOnPath);
      if (step == 0) first = grip;
      // Travel is the greatest straight-line distance from the first grip, not the length of the
      // path. Distances of 0.2, 0.6 and 0.1 give 0.6, so a bat that swings back still counts.
      if (glm::distance(grip, first) > travel) {
        travel = glm::distance(grip, first);
        farthest = grip;
      }
    }
    // A stroke swings the bat: its handle travels well away from the stance.
    EXPECT_GT(travel, 0.4f);
  }
  EXPECT_GE(strokes, 40);
}

struct PoseCase {
  const char* clip;
  float at;  // normalised time
  const char* what;
  // A plain function pointer, so a check can capture nothing and judges by the joints alone.
  bool (*sees)(const Joints&);
};

// Heights are y. The bowling times are a frame over the clip's length, 86 / 110 being about 0.78;
// the float literal matters, as whole-number division would give 0.
const PoseCase kPoses[] = {
    {"Out", 0.5f, "the umpire's finger above his head", [](const Joints& j) { return j.rHand.y > j.head.y + 0.15f; }},
    {"WideBall_New", 0.5f, "both arms out wide at shoulder height",
     [](const Joints& j) { return std::abs(j.rHand.x - j.lHand.x) > 1.2f && std::abs(j.rHand.y - j.rShoulder.y) < 0.15f; }},
    {"appeal", 0.5f, "both hands raised", [](const Joints& j) { return j.lHand.y > j.head.y && j.rHand.y > j.head.y; }},
    {"PitchlineLite_KeeperPreIdle01", 0.8f, "the keeper down on his haunches", [](const Joints& j) { return j.pelvis.y < 0.6f; }},
    {"diveStraight", 0.9f, "the fielder full length on the grass", [](const Joints& j) { return j.pelvis.y < 0.4f && std::abs(j.head.x - j.pelvis.x) > 0.4f; }},
    {"collectAndStand", 0.45f, "bent down to the ball", [](const Joints& j) { return j.rHand.y < 0.5f; }},
    {"highCatch", 0.3f, "hands above his head", [](const Joints& j) { return j.lHand.y > j.head.y; }},
    {"lowCatch", 0.3f, "hands low", [](const Joints& j) { return j.lHand.y < 0.8f; }},
    {"Tessel_fastPaceBowling01", 86.0f / 110, "the bowling arm over the top at the release", [](const Joints& j) { return j.rHand.y > j.head.y; }},
    {"Tessel_spinPaceBowling01", 164.0f / 190, "the bowling arm over the top at the release", [](const Joints& j) { return j.rHand.y > j.head.y; }},
    {"run", 0.25f, "in mid-stride", [](const Joints& j) { return std::abs(j.lAnkle.z - j.rAnkle.z) > 0.4f; }},
};

TEST(GroundPoseSet, KeyPosesShowWhatTheClipIsAbout) {
  const engine::ClipTable ground = GroundClips();
  const engine::ClipTable fielding =
      engine::ClipTable::LoadFile(engine::paths::AssetsDir() + "/animation/fielding_clips.json");
  for (const PoseCase& c : kPoses) {
    // The fielding table is searched first, so a name found in both is taken from there.
    const engine::Clip* clip = fielding.Find(c.clip);
    if (!clip) clip = ground.Find(c.clip);
    ASSERT_NE(clip, nullptr) << c.clip;
    FigureSpec spec;
    spec.pose = desktop::PoseForClip(*clip, c.at);
    // PlaceStroke is not called, so the joints come from the clip's pose alone.
    EXPECT_TRUE(c.sees(ComputeJoints(spec))) << c.clip << ": " << c.what;
  }
}

TEST(GroundPoseSet, LeftHandFamiliesAreTheRightHandOnesMirrored) {
  const engine::ClipTable fielding =
      engine::ClipTable::LoadFile(engine::paths::AssetsDir() + "/animation/fielding_clips.json");
  FigureSpec right, left;
  right.pose = desktop::PoseForClip(fielding.Require("rightSideCatch"), 0.5f);
  left.pose = desktop::PoseForClip(fielding.Require("leftSideCatch"), 0.5f);
  const Joints r = ComputeJoints(right), l = ComputeJoints(left);
  // Rules out an empty match: a hand at x = 0 would be its own mirror image.
  EXPECT_GT(r.rHand.x, 0.5f);  // reaching out to his right
  // Mirroring swaps the hands and turns the sign of x: a right hand at 0.6 answers to a left hand
  // at -0.6, at the same height.
  EXPECT_NEAR(l.lHand.x, -r.rHand.x, 1e-4f);
  EXPECT_NEAR(l.lHand.y, r.rHand.y, 1e-4f);
}

}  // namespace
