// The player drags the bowling spot with the mouse during the run-up.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/paths.h"
#include "engine/time/frame_loop.h"
#include "game/ground/delivery/ground_controller.h"

namespace crease {
namespace {

// Stops both meters with S, then, once the run-up has started, presses the left button at
// `pressAt` (the pointer jumping there from wherever it was) and drags by `drag` in one frame.
class SpotDragger : public engine::InputSource {
 public:
  SpotDragger(GroundController& g, engine::ScreenPoint pressAt, engine::ScreenPoint drag)
      : g_(g), pressAt_(pressAt), drag_(drag) {}
  void Poll(int64_t, std::vector<engine::InputEvent>& out) override {
    using engine::InputEvent;
    if (g_.action == -1) {
      out.push_back(heldS_ ? InputEvent::KeyUp(engine::Key::S) : InputEvent::KeyDown(engine::Key::S));
      heldS_ = !heldS_;
    } else if (g_.action == 2 && step_ == 0) {
      // Away from the limits, so the drag is never clamped.
      g_.ground().bowlingSpotGO->SetPosition({0, 0, 4});
      before = g_.ground().bowlingSpotGO->Position();
      out.push_back(InputEvent::PointerMove(pressAt_));
      out.push_back(InputEvent::ButtonDown(engine::MouseButton::Left, pressAt_));
      step_ = 1;
    } else if (step_ == 1) {
      out.push_back(InputEvent::PointerMove({pressAt_.x + drag_.x, pressAt_.y + drag_.y}));
      step_ = 2;
    } else if (step_ == 2) {
      out.push_back(InputEvent::ButtonUp(engine::MouseButton::Left, {pressAt_.x + drag_.x, pressAt_.y + drag_.y}));
      after = g_.ground().bowlingSpotGO->Position();
      step_ = 3;
    }
  }
  engine::Vec3 before, after;

 private:
  GroundController& g_;
  engine::ScreenPoint pressAt_, drag_;
  bool heldS_ = false;
  int step_ = 0;
};

TEST(UserBowlingSpot, AMouseDragMovesTheSpotByTheDragAloneNotByWhereThePressLanded) {
  struct Case {
    engine::ScreenPoint pressAt, drag;
  };
  for (const Case& c : {Case{{400, 300}, {10, -5}}, Case{{20, 580}, {-15, 20}}, Case{{790, 10}, {3, 7}}}) {
    SCOPED_TRACE(testing::Message() << "press at " << c.pressAt.x << "," << c.pressAt.y);
    auto scene = GroundScene::Load(engine::paths::AssetsDir());
    engine::FrameLoop loop;
    engine::Input input(nullptr);
    RecordingReportSink sink;
    GroundController::Setup setup;
    setup.playerBowls = true;
    GroundController g(*scene, loop, input, sink, setup);
    SpotDragger dragger(g, c.pressAt, c.drag);
    input.SetSource(&dragger);
    loop.AddSystem(engine::FramePhase::Input, "input", [&](const engine::GameClock&) { input.BeginFrame(); });
    g.BowlNextBall("computer", "user", 0, "right", "right");
    ASSERT_TRUE(loop.RunUntil([&] { return g.action >= 3; }, 60 * 20).reached);
    // 0.02 m of ground per pixel of drag, in both directions.
    EXPECT_NEAR(dragger.after.x - dragger.before.x, 0.02f * c.drag.x, 1e-4f);
    EXPECT_NEAR(dragger.after.z - dragger.before.z, 0.02f * c.drag.y, 1e-4f);
  }
}

}  // namespace
}  // namespace crease
