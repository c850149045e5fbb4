// The umpires' views and the broadcast cameras on the fielding scene, driven by a frame loop
// of their own: the poses each view gives, what the tweens make of them, who is hidden, which
// side camera follows, and the umpire figures with their clips.
#include "game/ground/broadcast/broadcast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "engine/scene/scene.h"
#include "game/ground/fielding/fielders.h"
#include "game/ground/fielding/fielding_scene.h"
#include "support/process.h"

namespace crease {
namespace {

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b, const std::string& what, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Angles compared on the circle (355 and -5 are the same heading).
float AngleGap(float a, float b) {
  // Takes the gap within one turn and then the shorter way round: 350 and 10 differ by 340, which
  // becomes 20.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360 - d);
}

// Each axis is compared on the circle by itself, so two sets of angles that give the same
// direction in different ways still count as different.
void ExpectAngles(const engine::Vec3& a, const engine::Vec3& b, const std::string& what) {
  EXPECT_LT(AngleGap(a.x, b.x), 0.01f) << what << " pitch " << a.x << " vs " << b.x;
  EXPECT_LT(AngleGap(a.y, b.y), 0.01f) << what << " heading " << a.y << " vs " << b.y;
  EXPECT_LT(AngleGap(a.z, b.z), 0.01f) << what << " roll " << a.z << " vs " << b.z;
}

// Builds the fielding scene, the clips and a broadcast with its fielders, and starts a ball so
// that the main camera is live. The members are declared in the order they depend on each other:
// fielders_ needs clips_, and broadcast_, which uses all the others, comes last and is destroyed
// first.
class BroadcastViews : public ::testing::Test {
 protected:
  BroadcastViews() : scene_("Fielding"), clips_(engine::ClipTable::LoadFile(FieldingClipsFile())), fielders_(clips_) {
    // Has to come before the broadcast is made, because the umpires throw when their figures are
    // not in the scene.
    MergeSceneFile(scene_, FieldingSceneFile());
    broadcast_ = std::make_unique<Broadcast>(scene_, clips_, 11);
    broadcast_->AttachLoop(loop_);
    broadcast_->SetFielders(&fielders_);
    broadcast_->ResetForBall(true, true);
  }
  void Run(double seconds) {
    // Rounds up and adds one frame, so a tween of the given length has finished: 2.5 s gives 150 +
    // 1 steps at 60 a second.
    for (int i = 0; i < static_cast<int>(std::ceil(seconds * 60)) + 1; ++i) loop_.Step();
  }
  BroadcastCameras& cams() { return broadcast_->cameras(); }

  engine::Scene scene_;
  engine::ClipTable clips_;
  engine::FrameLoop loop_;
  Fielders fielders_;
  std::unique_ptr<Broadcast> broadcast_;
};

TEST_F(BroadcastViews, UmpireFiguresStandAtTheirSpotsWithTheirClips) {
  // Each clip name the umpires use must be in the file, and the loop names any that is missing.
  for (const char* clip : kUmpireClips) EXPECT_GE(clips_.IndexOf(clip), 0) << clip;
  Umpires& u = broadcast_->umpires();
  EXPECT_EQ(u.main().object().Path(), "MainUmpire");
  EXPECT_NE(scene_.Find("SideUmpire/metarig/hips/ShadowRef"), nullptr);
  EXPECT_EQ(u.side().object().Position(), engine::Vec3(20, 0, 8.73f));
  EXPECT_EQ(u.main().clip(), "Idle");
  EXPECT_EQ(u.side().clip(), "Idle");
  // A signal is kept for the ball; the idles and the run are not signals.
  u.PlayMain("UmpireRun_New", 2);
  u.PlayMain("WideBall_New");
  u.PlaySide("IdleGetReady");
  // Three clips were played, and the wide is the one that is kept.
  EXPECT_EQ(u.signals(), std::vector<std::string>{"WideBall_New"});
  EXPECT_EQ(u.main().animator().CurrentClipName(), "WideBall_New");
  // Moved and mirrored on purpose, so that the reset below has both to undo.
  u.main().object().SetPosition({3, 0, -5});
  u.main().object().SetLocalScale({-1, 1, 1});
  broadcast_->ResetForBall(false, true);
  EXPECT_TRUE(u.signals().empty());
  EXPECT_EQ(u.main().object().Position(), u.main().start());
  EXPECT_EQ(u.main().object().localScale(), engine::Vec3(1, 1, 1));
}

TEST(UmpireFigures, ASpinnerRunningInOverTheSpotSendsTheMainUmpireBack) {
  const engine::Vec3 init{0, 0, -11.55f}, back{0.037f, 0, -19.5f};
  const struct {
    const char* type;
    bool rightArm;
    const char* side;
    engine::Vec3 at;
  } cases[] = {
      {"spin", true, "left", init},  {"spin", false, "right", init}, {"spin", false, "left", back},
      {"spin", true, "right", back}, {"fast", true, "right", init},  {"medium", false, "left", init},
  };
  // He goes back only for a spinner whose bowling arm and side have the same name, such as a
  // right-armer on the right. Other spinners, and the fast and medium bowlers here, leave him at
  // his first spot.
  for (const auto& c : cases)
    EXPECT_EQ(MainUmpireSpotForBowler(c.type, c.rightArm, c.side, init), c.at) << c.type << c.rightArm << c.side;
}

TEST(UmpireFigures, AMissingClipOrFigureIsNamed) {
  engine::Scene scene("Fielding");
  MergeSceneFile(scene, FieldingSceneFile());
  std::ifstream in(FieldingClipsFile());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The key is part of the search text, so it is the clip's own entry that gets renamed and not
  // some other mention of the name.
  const std::string from = "\"name\": \"ByesFour_New\"";
  const size_t at = text.find(from);
  // If the file's spacing changes the text is not found, and the test stops here instead of
  // passing replace a bad position.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), "\"name\": \"ByesFour\"");
  const engine::ClipTable clips = engine::ClipTable::Parse(text, "clips");
  try {
    Umpires u(scene, clips);
    FAIL() << "no error";
  } catch (const engine::AnimationError& e) {
    // The message has to hold the missing name, so that someone who edits the clips can tell which
    // one to restore.
    EXPECT_NE(std::string(e.what()).find("ByesFour_New"), std::string::npos) << e.what();
  }
  engine::Scene empty("Empty");
  EXPECT_THROW(Umpires(empty, engine::ClipTable::LoadFile(FieldingClipsFile())), engine::SceneError);
}

TEST_F(BroadcastViews, EachRandomViewOfTheMainUmpire) {
  // Batsmen at their creases, then either of them beyond z = -10 (he would block views 0, 1).
  const struct {
    float batsmanZ, runnerZ;
  } places[] = {{8.9f, -8.9f}, {-10.5f, -8.9f}, {8.9f, -10.01f}, {8.9f, -10}};
  for (const auto& at : places) {
    // Strictly beyond -10: a runner at -10.01 blocks the view, one at exactly -10 does not.
    const bool blocked = at.batsmanZ < -10 || at.runnerZ < -10;
    for (int r = 0; r <= 6; ++r) {
      const int view = broadcast_->ShowUmpireView(r, at.batsmanZ, at.runnerZ);
      const std::string what = "r " + std::to_string(r) + " runner " + std::to_string(at.runnerZ);
      // Views 0 and 1 are replaced by 6 when blocked. Views 2 to 6 are used as asked, blocked or
      // not.
      EXPECT_EQ(view, blocked && r <= 1 ? 6 : r) << what;
      const CameraPose& want = UmpireView(view);
      const CameraPose now = cams().umpireCamera.pose();
      ExpectNear(now.position, want.position, what);
      ExpectAngles(now.rotation, want.rotation, what);
      EXPECT_EQ(now.fieldOfView, want.fieldOfView) << what;
      EXPECT_TRUE(cams().umpireCamera.on());
      EXPECT_FALSE(cams().mainCamera.on());
      Run(2.1);  // views 0-5 rise by 0.2 over 2 s, view 6 stays
      const float rise = view == 6 ? 0 : 0.2f;
      ExpectNear(cams().umpireCamera.pose().position, want.position + engine::Vec3{0, rise, 0}, what + " after");
    }
  }
  // Drawn: a blocked view is never used.
  std::set<int> seen;
  // With the batsman at -11 a drawn 0 or 1 has to turn into 6. After 200 draws each of the other
  // views should have come up as well.
  for (int i = 0; i < 200; ++i) seen.insert(broadcast_->SetUmpireCameraPosition("MainUmpire", -11, -8.9f));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6}));
  // "SideUmpire" only puts the main umpire back.
  const CameraPose before = cams().umpireCamera.pose();
  broadcast_->umpires().main().object().SetPosition({2, 0, -4});
  // -1 says that no view was chosen, and the camera's pose must be the same as before the call.
  EXPECT_EQ(broadcast_->SetUmpireCameraPosition("SideUmpire", 0, 0), -1);
  EXPECT_EQ(broadcast_->umpires().main().object().Position(), broadcast_->umpires().main().start());
  ExpectNear(cams().umpireCamera.pose().position, before.position, "side");
}

TEST_F(BroadcastViews, SignallingViewFacesTheMainUmpire) {
  std::set<int> pitches;
  for (int i = 0; i < 120; ++i) {
    // Each round first mirrors the umpire and switches other cameras and the inset on, so the call
    // has to undo all of this and cannot pass on what the previous round left.
    broadcast_->umpires().main().object().SetLocalScale({-1, 1, 1});
    cams().closeUpCamera.SetOn(true);
    cams().leftSideCamera.SetOn(true);
    broadcast_->showPreviewCamera(true);
    broadcast_->showMainUmpireForNoBallAction();
    const engine::Vec3 s = broadcast_->umpires().main().start();
    const CameraPose p = cams().umpireCamera.pose();
    // The camera stands 3 in front of him along z and 2 up. A heading of 180 turns it back towards
    // him.
    ExpectNear(p.position, {s.x, 2, s.z + 3}, "spot");
    EXPECT_NEAR(p.rotation.y, 180, 1e-3);
    pitches.insert(static_cast<int>(std::lround(p.rotation.x)));
    EXPECT_TRUE(cams().umpireCamera.on());
    for (BroadcastCamera* c : {&cams().mainCamera, &cams().closeUpCamera, &cams().leftSideCamera,
                               &cams().rightSideCamera, &cams().previewCamera})
      EXPECT_FALSE(c->on()) << c->name();
    EXPECT_FALSE(cams().previewPanel->activeSelf());
    EXPECT_EQ(broadcast_->umpires().main().object().localScale(), engine::Vec3(1, 1, 1));
  }
  // The pitch is drawn from five whole degrees, and 120 rounds are enough to see each of them.
  EXPECT_EQ(pitches, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST_F(BroadcastViews, CatchDecisionView) {
  for (bool freeHit : {false, true}) {
    broadcast_->ResetForBall(true, true);
    broadcast_->CatchDecisionView(freeHit);
    const engine::Vec3 s = broadcast_->umpires().main().start();
    // On a free hit the catch does not count, so the same view is used with the opposite signal.
    EXPECT_EQ(broadcast_->umpires().main().clip(), freeHit ? "NotOut" : "Out");
    ExpectNear(cams().umpireCamera.pose().position, {s.x, 2, s.z + 3}, "start");
    EXPECT_FALSE(cams().mainCamera.on());
    // The end of the move is drawn at random, so the checks give ranges. The x range is relative
    // to the umpire's spot, 6 to 10 to the left of it, while height and z are absolute.
    Run(4.6);
    const CameraPose p = cams().umpireCamera.pose();
    EXPECT_GE(p.position.x, s.x - 10 - 1e-3f);
    EXPECT_LE(p.position.x, s.x - 6 + 1e-3f);
    EXPECT_GE(p.position.y, 1.4f - 1e-3f);
    EXPECT_LE(p.position.y, 4 + 1e-3f);
    EXPECT_GE(p.position.z, -8 - 1e-3f);
    EXPECT_LE(p.position.z, -6 + 1e-3f);
    EXPECT_NEAR(p.rotation.y, 140, 0.01);
  }
}

TEST_F(BroadcastViews, FieldersNearTheSquareLegUmpireAreHidden) {
  const engine::Vec3 u = broadcast_->umpires().side().object().Position();
  const struct {
    engine::Vec3 at;
    bool shown;
  } cases[] = {
      {u + engine::Vec3{4, 0, 0}, true},       {u + engine::Vec3{3.99f, 0, 0}, false},
      {u + engine::Vec3{0, 0, -4}, true},      {u + engine::Vec3{0, 0, 3.99f}, false},
      {u + engine::Vec3{0, 6, 3.99f}, false},  // height plays no part
      {u + engine::Vec3{0, 0, -3.99f}, false},
      {{0, 0, 0}, true},
  };
  // Figures are numbered from 1, so case 0 goes to Fielder1, and the scene paths below use the
  // same number.
  for (size_t i = 0; i < std::size(cases); ++i) fielders_.figure(static_cast<int>(i) + 1).position = cases[i].at;
  // Showing the view is what hides the near ones. Exactly 4 away is still shown and 3.99 is
  // hidden, measured over the ground, so a fielder 6 up is treated like one standing on it.
  broadcast_->SquareLegRunOutView("Out2_New");
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(scene_.Require("Fielders/Fielder" + std::to_string(i + 1)).visible(), cases[i].shown) << i + 1;
  // Passing true brings back the hidden fielders, wherever they stand.
  broadcast_->distanceBetweenUmpireAndFielder(true);
  for (int i = 1; i <= noOfFielders; ++i) EXPECT_TRUE(scene_.Require("Fielders/Fielder" + std::to_string(i)).visible());
}

TEST_F(BroadcastViews, SquareLegUmpireViews) {
  // The camera's place comes from a marker in the scene, and the expected poses use its x and z
  // with a height of 1.5.
  const engine::Vec3 spot = cams().sideUmpireCameraSpot->Position();
  broadcast_->SquareLegRunOutView("Crouch_toNotOut_New");
  EXPECT_EQ(broadcast_->umpires().side().clip(), "Crouch_toNotOut_New");
  ExpectNear(cams().umpireCamera.pose().position, {spot.x, 1.5f, spot.z}, "run-out start");
  EXPECT_NEAR(cams().umpireCamera.pose().rotation.y, 90, 1e-3);
  Run(2.1);
  // Over 2 s the camera slides 3 along x and keeps its height and z.
  ExpectNear(cams().umpireCamera.pose().position, {spot.x + 3, 1.5f, spot.z}, "run-out end");
  EXPECT_EQ(cams().LiveCamera(), "umpireCamera");

  broadcast_->SquareLegStumpingView("3rd Umpire_New");
  // For a stumping the camera hangs from a pivot placed on the umpire, so turning the pivot
  // carries the camera round him. Its start at x = 21 is 1 beyond his 20.
  EXPECT_EQ(cams().umpireCamera.object().parent(), cams().umpireCameraPivot);
  ExpectNear(cams().umpireCameraPivot->Position(), broadcast_->umpires().side().object().Position(), "pivot");
  ExpectNear(cams().umpireCamera.pose().position, {21, 1.5f, spot.z}, "stumping");
  // Both signals are there in the order played, since no new ball came between the two views.
  EXPECT_EQ(broadcast_->umpires().signals(),
            (std::vector<std::string>{"Crouch_toNotOut_New", "3rd Umpire_New"}));
  // The next ball lets go of the pivot and brings the main camera back.
  broadcast_->ResetForBall(true, true);
  EXPECT_EQ(cams().umpireCamera.object().parent(), nullptr);
  EXPECT_EQ(cams().LiveCamera(), "mainCamera");
  ExpectNear(cams().mainCamera.pose().position, fastBowlerZoomOutPosition, "zoom-out");
}

TEST_F(BroadcastViews, SideCameraForTheHit) {
  const struct {
    float angle;
    const char* camera;
  } cases[] = {{90, "leftSideCamera"},   {270, "leftSideCamera"}, {180, "leftSideCamera"},
               {89.99f, "rightSideCamera"}, {270.01f, "rightSideCamera"}, {0, "rightSideCamera"},
               {359, "rightSideCamera"}};
  for (const auto& c : cases) {
    // Brings the main camera back on, so each case has to switch it off again by itself.
    broadcast_->ResetForBall(false, true);
    // 90 and 270 themselves belong to the left camera. A hundredth of a degree outside them the
    // right one takes over.
    broadcast_->SelectSideCamera(c.angle);
    EXPECT_EQ(cams().LiveCamera(), c.camera) << c.angle;
    EXPECT_FALSE(cams().mainCamera.on()) << c.angle;
    EXPECT_TRUE(broadcast_->sideCameraSelected);
  }
}

TEST_F(BroadcastViews, SideCamerasNarrowOnTheBallBetween25And90Metres) {
  BroadcastCamera& left = cams().leftSideCamera;
  const engine::Vec3 at = left.object().Position();
  // Far from the right camera (beyond 90) in every case, so it never changes.
  const struct {
    engine::Vec3 ball;
    bool rope;
    float fov;
    bool turns;
  } cases[] = {
      {at + engine::Vec3{-25, 0, 0}, false, 45, false},  {at + engine::Vec3{0, 0, 90}, false, 45, false},
      {at + engine::Vec3{-24.9f, 0, 0}, false, 45, false}, {at + engine::Vec3{-89.9f, 0, 0}, false, 10.05f, true}, {at + engine::Vec3{0, 0, 40}, false, 35, true},
      {at + engine::Vec3{0, 0, 40}, true, 35, false},    {at + engine::Vec3{0, -30, 40}, false, 30, true},
  };
  // Between the two limits, neither of them included, the field of view is 55 less half the
  // distance: 40 gives 35 and 89.9 gives 10.05. Height counts, since a ball 30 below and 40 along
  // is 50 away and gives 30. With the rope flag set the view still narrows but the camera does not
  // turn.
  for (const auto& c : cases) {
    // The pose is put back for each case, with a pitch and heading that are not zero, so that even
    // a small turn shows.
    left.SetPose({at, {12, 120, 0}, 45});
    cams().rightSideCamera.fieldOfView = 45;
    broadcast_->FollowWithSideCameras(c.ball, c.rope);
    EXPECT_FLOAT_EQ(left.fieldOfView, c.fov) << c.ball.z;
    const bool turned = AngleGap(left.pose().rotation.y, 120) > 0.01f || AngleGap(left.pose().rotation.x, 12) > 0.01f;
    EXPECT_EQ(turned, c.turns) << c.ball.z;
    if (c.turns) ExpectAngles(left.pose().rotation, LookAtAngles(at, c.ball), "looks at the ball");
    if (c.turns) {
      // Compares the real viewing direction too, so a sign error in the angles could not hide in
      // both LookAtAngles and the camera.
      const engine::Vec3 f = left.object().Forward(), want = (c.ball - at).Normalized();
      ExpectNear(f, want, "forward");
    }
    EXPECT_EQ(cams().rightSideCamera.fieldOfView, 45);
  }
}

TEST_F(BroadcastViews, ZoomsOfTheMainCamera) {
  broadcast_->ZoomCameraToPitch();
  // Part of the way in, the camera must be strictly between the two ends, which rules out a jump.
  Run(2.5);
  const float z = cams().mainCamera.pose().position.z;
  EXPECT_GT(z, fastBowlerZoomOutPosition.z);
  EXPECT_LT(z, mainCameraZoomInPosition.z);
  // After a little over 5 s in all the zoom must have arrived.
  Run(2.6);
  ExpectNear(cams().mainCamera.pose().position, mainCameraZoomInPosition, "zoomed in");
  EXPECT_EQ(broadcast_->umpires().main().clip(), "IdleGetReady");
  broadcast_->ZoomCameraToUmpire();
  Run(1.1);
  // Measured from where the previous zoom ended: the camera only drops by 0.5.
  ExpectNear(cams().mainCamera.pose().position, mainCameraZoomInPosition - engine::Vec3{0, 0.5f, 0}, "umpire");
  broadcast_->ZoomCameraToWicketKeeper({-0.4f, 0, 22});
  EXPECT_EQ(cams().LiveCamera(), "closeUpCamera");
  // It takes the keeper's x, stands 2 up and 8 nearer the pitch: 22 - 8 = 14.
  ExpectNear(cams().closeUpCamera.pose().position, {-0.4f, 2, 14}, "close-up");
}

TEST_F(BroadcastViews, SlipFieldersGetReadyAtTheZoom) {
  broadcast_->SetSlipFielders({1, 3});
  std::set<float> speeds;
  // The clip's speed is drawn anew at each zoom, so 20 zooms are made to see both 1 and 2. Fielder
  // 2 was not named as a slip and must keep its own clip.
  for (int i = 0; i < 20; ++i) {
    broadcast_->ZoomCameraToPitch();
    EXPECT_EQ(fielders_.figure(1).animator->CurrentClipName(), "getReadyInSlip");
    EXPECT_EQ(fielders_.figure(3).animator->CurrentClipName(), "getReadyInSlip");
    EXPECT_NE(fielders_.figure(2).animator->CurrentClipName(), "getReadyInSlip");
    speeds.insert(fielders_.figure(1).animator->Speed("getReadyInSlip"));
  }
  EXPECT_EQ(speeds, (std::set<float>{1, 2}));
}

TEST_F(BroadcastViews, PreviewInsetAndItsPanelTogether) {
  for (bool scoreboard : {true, false}) {
    broadcast_->showPreviewCamera(true, scoreboard);
    EXPECT_TRUE(cams().previewCamera.on());
    EXPECT_TRUE(cams().previewPanel->activeSelf());
    // The inset has a larger size and a higher viewport with the scoreboard than without it.
    EXPECT_FLOAT_EQ(cams().previewCamera.orthographicSize, scoreboard ? 5.6f : 4.2f);
    EXPECT_FLOAT_EQ(cams().previewCamera.viewport[1], scoreboard ? -0.15f : -0.22f);
    broadcast_->showPreviewCamera(false);
    EXPECT_FALSE(cams().previewCamera.on());
    EXPECT_FALSE(cams().previewPanel->activeSelf());
  }
}

TEST_F(BroadcastViews, TheMainUmpireRunsOutOfTheWayOncePerBall) {
  broadcast_->UmpireRun(-1);
  EXPECT_EQ(broadcast_->umpires().main().clip(), "UmpireRun_New");
  EXPECT_EQ(broadcast_->umpires().main().animator().Speed("UmpireRun_New"), 2);
  EXPECT_EQ(broadcast_->umpires().main().object().localScale().x, -1);
  // Puts another clip on, so that a second run for the same ball would be noticed. The call that
  // follows must leave both this clip and the ball's first run alone.
  broadcast_->umpires().PlayMain("Idle");
  broadcast_->UmpireRun(1);
  EXPECT_EQ(broadcast_->umpires().main().clip(), "Idle");
  // The new ball allows one more run, and 1 instead of -1 now leaves him unmirrored.
  broadcast_->ResetForBall(true, true);
  broadcast_->UmpireRun(1);
  EXPECT_EQ(broadcast_->umpires().main().object().localScale().x, 1);
  EXPECT_EQ(broadcast_->umpires().main().clip(), "UmpireRun_New");
}

}  // namespace
}  // namespace crease
