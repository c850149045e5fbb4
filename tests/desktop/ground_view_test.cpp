// The ground drawn for real: an OpenGL 3.3 core context under Xvfb with Mesa's software
// renderer, a simulated match stepped to a delivery in flight, a stroke and a fielder
// chasing, each picture read back and checked for what a person would see there: grass in
// the outfield, the pitch where the camera looks, the kits where the figures stand. The
// pictures are written as PNGs (CREASE_SHOTS_DIR, else the temporary directory).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "desktop/ground/ground_view.h"
#include "desktop/ground/offscreen_target.h"
#include "desktop/ground/pose_set.h"
#include "desktop/ground/view_camera.h"
#include "desktop/xvfb_display.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/ground/broadcast/broadcast.h"
#include "game/ground/broadcast/cameras.h"
#include "game/ground/broadcast/umpires.h"
#include "game/ground/fielding/ground_fielding.h"
#include "game/ground/scene_setup/ground_scene_setup.h"
#include "game/persistence/saved_match.h"
#include "game/sim/match_ground.h"
#include "game/sim/sim_match.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Picture {
  std::vector<uint8_t> rgb;
  glm::vec3 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
    return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
  }
  // The share of pixels in a square of `half` around (x, y) that pass `is`.
  float Share(glm::vec2 at, int half, const std::function<bool(glm::vec3)>& is) const {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
      for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        ++all;
        hits += is(At(x, y));
      }
    return all ? static_cast<float>(hits) / all : 0;
  }
};

bool Grass(glm::vec3 c) { return c.g > c.r * 1.15f && c.g > c.b * 1.3f; }
bool PitchSoil(glm::vec3 c) { return c.r > 0.45f && c.r > c.g && c.g > c.b * 1.1f && c.r - c.b > 0.15f; }
// The colour of `kit` in some light: a shade of it, lit anywhere from dim to bright.
bool Shade(glm::vec3 pixel, glm::vec3 kit) {
  const float k = glm::dot(pixel, kit) / std::max(glm::dot(kit, kit), 1e-4f);
  return k > 0.35f && k < 1.35f && glm::distance(pixel, kit * k) < 0.09f;
}

bool InPicture(glm::vec2 p) { return p.x >= 8 && p.y >= 8 && p.x < kWidth - 8 && p.y < kHeight - 8; }

glm::vec2 GroundViewTest_Pixel(const glm::vec3& world);

class GroundViewTest : public ::testing::Test {
 public:
  static glm::vec2 Pixel(const glm::vec3& world) {
    glm::vec2 p{-1, -1};
    if (!desktop::ProjectToPixel(view_->LastCamera(), world, kWidth, kHeight, p)) return {-1, -1};
    return p;
  }

 protected:
  static void SetUpTestSuite() {
    std::string why;
    if (!desktoptest::EnsureDisplay(&why)) {
      skip_ = why;
      return;
    }
    target_ = new desktop::OffscreenTarget;
    if (!target_->Open(kWidth, kHeight, &why)) {
      skip_ = why;
      return;
    }
    view_ = new desktop::GroundView;
    std::string error;
    ASSERT_TRUE(view_->Init(&error)) << error;
  }
  static void TearDownTestSuite() {
    delete view_;
    delete target_;
    view_ = nullptr;
    target_ = nullptr;
  }
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
  }

  static Picture Draw(const desktop::GroundFrame& frame, const std::string& name) {
    target_->Bind();
    view_->Draw(frame);
    target_->Finish();
    Picture p{target_->ReadPixels()};
    const char* dir = std::getenv("CREASE_SHOTS_DIR");
    const std::filesystem::path out = dir ? dir : std::filesystem::temp_directory_path() / "crease-ground";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(desktop::WritePng((out / (name + ".png")).string(), kWidth, kHeight, p.rgb));
    std::printf("%s: through %s\n", name.c_str(), view_->LastCamera().name.c_str());
    return p;
  }
  static void ExpectNotBlank(const Picture& p) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i < p.rgb.size(); i += 3 * 97)
      colours.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
    EXPECT_GT(colours.size(), 200u);
  }
  // Most of the outfield the camera sees, away from the square, is grass.
  static void ExpectGrassInOutfield(const Picture& p) {
    int seen = 0, green = 0;
    for (int a = 0; a < 360; a += 10) {
      for (float r : {25.0f, 40.0f, 55.0f}) {
        const glm::vec3 at{r * std::cos(glm::radians(float(a))), 0, r * std::sin(glm::radians(float(a)))};
        const glm::vec2 px = Pixel(at);
        if (!InPicture(px)) continue;
        ++seen;
        green += p.Share(px, 1, Grass) > 0.5f;
      }
    }
    ASSERT_GT(seen, 5) << "the camera sees no outfield";
    EXPECT_GT(green, seen * 7 / 10) << green << " of " << seen << " outfield points are grass";
  }
  static void ExpectKit(const Picture& p, const engine::SceneObject& figure, float torsoHeight, const char* who) {
    const engine::Vec3 at = figure.Position();
    const glm::vec2 px = Pixel({at.x, at.y + torsoHeight, at.z});
    ASSERT_TRUE(InPicture(px)) << who << " is out of the picture";
    const engine::Rgba shirt = *figure.material().GetColor("_Color");
    const glm::vec3 kit = glm::vec3(shirt.r, shirt.g, shirt.b) / 255.0f;
    EXPECT_GT(p.Share(px, 6, [&](glm::vec3 c) { return Shade(c, kit); }), 0.08f)
        << who << " at " << px.x << "," << px.y << " does not wear his kit";
  }

  static inline std::string skip_;
  static inline desktop::OffscreenTarget* target_ = nullptr;
  static inline desktop::GroundView* view_ = nullptr;
};

glm::vec2 GroundViewTest_Pixel(const glm::vec3& world) { return GroundViewTest::Pixel(world); }

TEST_F(GroundViewTest, TheBareGroundFromBehindTheBowler) {
  const Picture p = Draw({}, "bare_ground");
  ExpectNotBlank(p);
  EXPECT_GT(p.Share(Pixel({0, 0, 3}), 4, PitchSoil), 0.8f) << "no pitch where the camera looks";
  EXPECT_GT(p.Share(Pixel({12, 0, 20}), 4, Grass), 0.8f);
  // The stumps at the far end stand out white against the pitch.
  EXPECT_GT(p.Share(Pixel({0, 0.4f, 9.95f}), 2, [](glm::vec3 c) { return c.b > 0.6f && c.r - c.b < 0.12f; }), 0.1f);
}

// Most points along the middle of the pitch show its soil (figures standing in front of it
// may hide a few).
void ExpectPitchInView(const Picture& p) {
  int seen = 0, soil = 0;
  for (float z = -6; z <= 6; z += 1)
    for (float x : {-0.6f, 0.6f}) {
      const glm::vec2 px = GroundViewTest_Pixel({x, 0, z});
      if (!InPicture(px)) continue;
      ++seen;
      soil += p.Share(px, 1, PitchSoil) > 0.5f;
    }
  ASSERT_GT(seen, 10) << "the camera does not look at the pitch";
  EXPECT_GT(soil, seen / 2) << soil << " of " << seen << " points on the pitch show its soil";
}

class MatchMoments : public GroundViewTest {
 protected:
  void SetUp() override {
    GroundViewTest::SetUp();
    if (IsSkipped()) return;
    crease::CONTROLLER::ResetToDefaults();
    crease::AutoSave::SetStore(&store_);
    crease::AutoSave::ResetSavedOverState();
    options_.overs = 2;
    options_.seed = 3;
    crease::LoadSimTeams(options_, store_);
    crease::SetUpSimMatch(options_, store_);
    match_ = std::make_unique<crease::SimMatch>(options_, store_);
    ASSERT_TRUE(match_->Start());
  }
  void TearDown() override {
    match_.reset();
    crease::AutoSave::SetStore(nullptr);
  }
  // Steps until `moment` holds (drawing now and then, as a window would); false if the match
  // ends first.
  bool StepUntil(const std::function<bool()>& moment, int maxFrames = 60 * 60 * 20) {
    for (int i = 0; i < maxFrames && !match_->Done(); ++i) {
      match_->Step();
      if (moment()) return true;
    }
    return false;
  }
  // A new match of this length, with or without replays.
  void Restart(int overs, bool replays) {
    match_.reset();
    crease::CONTROLLER::ResetToDefaults();
    crease::AutoSave::ResetSavedOverState();
    options_.overs = overs;
    options_.replays = replays;
    crease::LoadSimTeams(options_, store_);
    crease::SetUpSimMatch(options_, store_);
    match_ = std::make_unique<crease::SimMatch>(options_, store_);
    ASSERT_TRUE(match_->Start());
  }
  desktop::GroundFrame Frame() {
    desktop::GroundFrame f;
    f.platform = &match_->Platform();
    f.ground = &match_->Ground();
    return f;
  }
  crease::GroundController& Ground() { return match_->Ground().Controller(); }
  const crease::GroundObjects& Objects() { return match_->Ground().SceneSetup().objects; }

  engine::MemoryStore store_;
  crease::SimOptions options_;
  std::unique_ptr<crease::SimMatch> match_;
};

TEST_F(MatchMoments, ADeliveryInFlight) {
  ASSERT_TRUE(StepUntil([&] {
    const engine::Vec3 b = Objects().ball->Position();
    return Ground().ballReleased && !Ground().ballHitTheBall && b.z > -2 && b.z < 2;
  }));
  const Picture p = Draw(Frame(), "delivery_in_flight");
  ExpectNotBlank(p);
  ExpectGrassInOutfield(p);
  EXPECT_EQ(view_->LastCamera().name, "mainCamera");
  ExpectPitchInView(p);
  // The sky above the stands.
  EXPECT_GT(p.Share({kWidth / 2.0f, 6}, 4, [](glm::vec3 c) { return c.b > c.r && c.b > 0.7f; }), 0.9f);
  ExpectKit(p, *Objects().bowler, 1.2f, "the bowler");
}

TEST_F(MatchMoments, AStroke) {
  ASSERT_TRUE(StepUntil([&] {
    engine::Animator& a = Ground().batsmanAnimator();
    const engine::Clip* c = a.CurrentClip();
    return c && desktop::FamilyOf(c->name).family == desktop::PoseFamily::Stroke && a.NormalizedTime() > 0.4f;
  }));
  const Picture p = Draw(Frame(), "stroke");
  ExpectNotBlank(p);
  const engine::SceneObject& striker = *Ground().ground().striker;
  const engine::Vec3 at = striker.Position();
  const glm::vec2 px = Pixel({at.x, 1.1f, at.z});
  ASSERT_TRUE(InPicture(px)) << view_->LastCamera().name;
  const engine::Rgba shirt = *Objects().batsman->material().GetColor("_Color");
  const glm::vec3 kit = glm::vec3(shirt.r, shirt.g, shirt.b) / 255.0f;
  EXPECT_GT(p.Share(px, 12, [&](glm::vec3 c) { return Shade(c, kit); }), 0.05f) << "the striker's kit";
}

// Close to the striker through his stroke, from square on the off side: his kit, pads and
// helmet, and the bat swung away from where it stood at the start.
TEST_F(MatchMoments, CloseToTheStrikersStroke) {
  ASSERT_TRUE(StepUntil([&] {
    engine::Animator& a = Ground().batsmanAnimator();
    const engine::Clip* c = a.CurrentClip();
    return c && desktop::FamilyOf(c->name).family == desktop::PoseFamily::Stroke && a.NormalizedTime() > 0.55f;
  }));
  const engine::Vec3 at = Ground().ground().striker->Position();
  desktop::ViewCamera close;
  close.eye = {at.x - 5.5f, 1.4f, at.z - 1.0f};
  close.forward = glm::normalize(glm::vec3(at.x, 0.9f, at.z) - close.eye);
  close.fieldOfView = 35;
  close.name = "close";
  desktop::GroundFrame f = Frame();
  f.view = &close;
  const Picture p = Draw(f, "striker_close");
  const engine::Rgba shirt = *Objects().batsman->material().GetColor("_Color");
  const glm::vec3 kit = glm::vec3(shirt.r, shirt.g, shirt.b) / 255.0f;
  const glm::vec2 chest = Pixel({at.x, 1.25f, at.z});
  EXPECT_GT(p.Share(chest, 25, [&](glm::vec3 c) { return Shade(c, kit); }), 0.1f) << "his shirt";
  // White pads on the shins.
  const glm::vec2 shins = Pixel({at.x, 0.3f, at.z});
  EXPECT_GT(p.Share(shins, 30, [](glm::vec3 c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.55f; }), 0.04f) << "his pads";
}

// With the field preview on, its inset in the corner shows the ground from above with a dot
// in the fielding side's colour for each of its players.
TEST_F(MatchMoments, TheFieldPreviewInset) {
  ASSERT_TRUE(StepUntil([&] { return Ground().action >= 0 && Ground().action <= 2; }));
  match_->Ground().showPreviewCamera(true);
  const Picture p = Draw(Frame(), "field_preview");
  // The inset's middle: the bottom right of the picture, where the game puts it.
  const engine::Rgba shirt = *Objects().fielders[1]->material().GetColor("_Color");
  const glm::vec3 kit = glm::vec3(shirt.r, shirt.g, shirt.b) / 255.0f;
  int dots = 0;
  glm::vec2 inset{0};
  for (int i = 1; i <= crease::noOfFielders; ++i) {
    // From above, the bowler's end up, at the preview's scale, in the inset where the game
    // puts it.
    const engine::Vec3 at = Objects().fielders[i]->Position();
    const crease::BroadcastCamera& c = match_->Ground().Fielding().broadcasting().cameras().previewCamera;
    const float cx = (c.viewport[0] + c.viewport[2] / 2) * kWidth;
    const float cy = (1 - (c.viewport[1] + c.viewport[3] / 2)) * kHeight;
    const float scale = c.viewport[3] / 2 * kHeight / (c.orthographicSize * desktop::kPreviewMetresPerSize);
    inset = {cx, cy};
    const glm::vec2 px{cx + at.x * scale, cy - at.z * scale};
    if (!InPicture(px)) continue;
    dots += p.Share(px, 1, [&](glm::vec3 c) { return glm::distance(c, kit) < 0.12f; }) > 0.3f;
  }
  EXPECT_GE(dots, 4) << "fielders' dots seen in the preview";
  EXPECT_GT(p.Share(inset + glm::vec2(20, 0), 6, Grass), 0.5f) << "the preview's field";
  match_->Ground().showPreviewCamera(false);
}

// An action replay is seen through the replay camera.
TEST_F(MatchMoments, AReplayThroughTheReplayCamera) {
  Restart(2, true);
  ASSERT_TRUE(StepUntil([&] {
    return match_->Ground().Replay().replayMode() && Objects().replayCamera->activeSelf();
  }));
  for (int i = 0; i < 30; ++i) match_->Step();
  const Picture p = Draw(Frame(), "replay");
  ExpectNotBlank(p);
  if (Objects().replayCamera->activeSelf()) EXPECT_EQ(view_->LastCamera().name, "replayCamera");
}

// The main umpire giving out, a wide or a no-ball, seen from in front: his coat on the arm
// that he raises above his head or holds out to his side.
TEST_F(MatchMoments, AnUmpiresSignal) {
  Restart(5, false);
  crease::Umpires& umpires = match_->Ground().Fielding().broadcasting().umpires();
  desktop::PoseFamily family = desktop::PoseFamily::Default;
  ASSERT_TRUE(StepUntil([&] {
    const engine::Animator& a = umpires.main().animator();
    const engine::Clip* c = a.CurrentClip();
    if (!c || a.NormalizedTime() < 0.45f || a.NormalizedTime() > 0.6f) return false;
    family = desktop::FamilyOf(c->name).family;
    return family == desktop::PoseFamily::UmpireOut || family == desktop::PoseFamily::UmpireWide ||
           family == desktop::PoseFamily::UmpireNoBall;
  }, 60 * 60 * 60));
  const engine::SceneObject& umpire = umpires.main().object();
  const glm::vec3 at{umpire.Position().x, 0, umpire.Position().z};
  const glm::vec3 ahead{umpire.Forward().x, 0, umpire.Forward().z};
  const glm::vec3 right{umpire.Right().x, 0, umpire.Right().z};
  desktop::ViewCamera front;
  front.eye = at + ahead * 6.0f + glm::vec3(0, 1.5f, 0);
  front.forward = glm::normalize(at + glm::vec3(0, 1.4f, 0) - front.eye);
  front.fieldOfView = 40;
  front.name = "umpire front";
  desktop::GroundFrame f = Frame();
  f.view = &front;
  const std::string clip(umpires.main().animator().CurrentClipName());
  const Picture p = Draw(f, "umpire_signal");
  const std::string* look = umpire.material().GetTexture("_MainTex");
  ASSERT_NE(look, nullptr);
  const glm::vec3 coat = *look == "UmpireCoatLight" ? glm::vec3(0.86f, 0.84f, 0.74f) : glm::vec3(0.1f, 0.13f, 0.27f);
  auto coatAt = [&](const glm::vec3& world) {
    return p.Share(Pixel(world), 4, [&](glm::vec3 c) { return Shade(c, coat); }) > 0.15f;
  };
  EXPECT_TRUE(coatAt(at + glm::vec3(0, 1.25f, 0))) << "his coat";
  const bool rightUp = coatAt(at + right * 0.22f + glm::vec3(0, 1.9f, 0));
  const bool rightOut = coatAt(at + right * 0.55f + glm::vec3(0, 1.47f, 0));
  const bool leftOut = coatAt(at - right * 0.55f + glm::vec3(0, 1.47f, 0));
  if (family == desktop::PoseFamily::UmpireOut) EXPECT_TRUE(rightUp) << clip << ": the finger raised";
  if (family == desktop::PoseFamily::UmpireWide) EXPECT_TRUE(rightOut && leftOut) << clip << ": both arms out";
  if (family == desktop::PoseFamily::UmpireNoBall) EXPECT_TRUE(rightOut) << clip << ": one arm out";
}

TEST_F(MatchMoments, AFielderChasing) {
  int chaser = 0;
  ASSERT_TRUE(StepUntil([&] {
    if (!match_->Ground().Fielding().record().fielded) return false;
    crease::Fielders& f = match_->Ground().Fielding().fielded().fielders();
    for (int i = 1; i <= crease::noOfFielders; ++i) {
      const engine::Clip* c = f.figure(i).animator->CurrentClip();
      if (c && c->name == "run" && f.figure(i).position.x * f.figure(i).position.x > 1) {
        chaser = i;
        return true;
      }
    }
    return false;
  }));
  // A little later, in full flight.
  for (int i = 0; i < 20; ++i) match_->Step();
  const Picture p = Draw(Frame(), "fielder_chasing");
  ExpectNotBlank(p);
  const glm::vec2 px = Pixel({Objects().fielders[chaser]->Position().x, 1.1f, Objects().fielders[chaser]->Position().z});
  if (InPicture(px)) ExpectKit(p, *Objects().fielders[chaser], 1.1f, "the chasing fielder");
  ExpectGrassInOutfield(p);
}

}  // namespace
