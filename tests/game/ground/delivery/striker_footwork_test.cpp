// The striker's footwork in the ground data: a stroke played at a straight ball (and the
// leave) plants a pad in front of middle stump, so a ball that beats the bat can be given leg
// before (the stance alone has the feet outside leg stump); and no stroke brings a pad level
// with the point where the bat meets the ball, so the pads never take a ball the bat meets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/paths.h"
#include "game/ground/delivery/ground_scene.h"
#include "game/ground/delivery/shot_variables.h"

namespace crease {
namespace {

TEST(StrikerFootwork, StraightStrokesPlantAPadInFrontOfMiddleAndNoPadLevelWithTheBat) {
  auto g = GroundScene::Load(engine::paths::AssetsDir());
  ShotVariables::InitShotVariables();
  const engine::Collider& stumps = *g->stump1->FindCollider("Stump1Collider");
  const float stumpsFront = stumps.WorldCenter().z - stumps.WorldHalfExtents().z;
  const float creaseZ = g->stump1Crease->Position().z;
  engine::SceneObject* shins[] = {g->frontShin, g->backShin};
  const char* tracks[] = {GroundScene::kFrontLegTrack, GroundScene::kBackLegTrack};

  // In the stance (guard on middle) both feet are outside leg stump.
  for (engine::SceneObject* shin : shins) {
    const engine::Collider& pad = *shin->FindCollider(shin->name());
    EXPECT_GT(std::fabs(pad.WorldCenter().x - stumps.WorldCenter().x), pad.WorldHalfExtents().x) << shin->name();
  }

  std::vector<std::string> clips = ShotVariables::StrokeNames();
  clips.push_back(kLeaveStroke);
  const float x0 = std::fabs(g->striker->Position().x);
  for (bool right : {true, false}) {
    // A left-hander is the same figure mirrored, as on the ground.
    const engine::Vec3 at = g->striker->Position();
    g->striker->SetPosition({right ? x0 : -x0, at.y, at.z});
    g->striker->SetLocalScale({right ? 1.0f : -1.0f, 1, 1});
    for (const std::string& stroke : clips) {
      const bool leave = stroke == kLeaveStroke;
      const engine::Clip* clip = g->clips.Find(leave ? stroke : StrokeClipName(stroke));
      ASSERT_NE(clip, nullptr) << stroke;
      const float t = leave ? clip->length : engine::FrameTime(ShotVariables::OptimalShotFrame(stroke));
      SCOPED_TRACE(stroke + (right ? " (right-handed)" : " (left-handed)"));
      const engine::Vec3 bat = g->striker->TransformPoint(clip->FindTrack("bat")->Sample(t));
      const bool straight = leave || std::fabs(bat.x - stumps.WorldCenter().x) <= 0.3f;
      bool padInLine = false;
      for (int i = 0; i < 2; ++i) {
        const engine::ClipTrack* track = clip->FindTrack(tracks[i]);
        ASSERT_NE(track, nullptr);
        shins[i]->SetLocalPosition(track->Sample(t));
        const engine::Collider& pad = *shins[i]->FindCollider(shins[i]->name());
        const float z = pad.WorldCenter().z;
        const float x = pad.WorldCenter().x - stumps.WorldCenter().x;
        const engine::Vec3 half = pad.WorldHalfExtents();
        padInLine |= std::fabs(x) < half.x && z > creaseZ - 1 && z < stumpsFront;
        if (!leave) {
          EXPECT_GT(z - half.z, bat.z) << "pad " << tracks[i] << " level with the bat";
        }
      }
      if (straight) {
        EXPECT_TRUE(padInLine) << "no pad in front of middle stump";
      }
    }
  }
}

}  // namespace
}  // namespace crease
