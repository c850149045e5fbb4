// The ground's phase machine over whole balls: the player's spot drag and what one ball
// leaves behind for the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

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

// A ground on its own frame loop, read through the input source a test gives it.
struct Ground {
  explicit Ground(bool playerBowls, uint64_t seed = 1) : scene(GroundScene::Load(engine::paths::AssetsDir())) {
    GroundController::Setup setup;
    setup.seed = seed;
    setup.playerBowls = playerBowls;
    controller = std::make_unique<GroundController>(*scene, loop, input, sink, setup);
    loop.AddSystem(engine::FramePhase::Input, "input", [this](const engine::GameClock&) { input.BeginFrame(); });
  }
  std::unique_ptr<GroundScene> scene;
  engine::FrameLoop loop;
  engine::Input input;
  RecordingReportSink sink;
  std::unique_ptr<GroundController> controller;
};

TEST(UserBowlingSpot, AMouseDragMovesTheSpotByTheDragAloneNotByWhereThePressLanded) {
  struct Case {
    engine::ScreenPoint pressAt, drag;
  };
  for (const Case& c : {Case{{400, 300}, {10, -5}}, Case{{20, 580}, {-15, 20}}, Case{{790, 10}, {3, 7}}}) {
    SCOPED_TRACE(testing::Message() << "press at " << c.pressAt.x << "," << c.pressAt.y);
    Ground ground(true);
    GroundController& g = *ground.controller;
    SpotDragger dragger(g, c.pressAt, c.drag);
    ground.input.SetSource(&dragger);
    g.BowlNextBall("computer", "user", 0, "right", "right");
    ASSERT_TRUE(ground.loop.RunUntil([&] { return g.action >= 3; }, 60 * 20).reached);
    // 0.02 m of ground per pixel of drag, in both directions.
    EXPECT_NEAR(dragger.after.x - dragger.before.x, 0.02f * c.drag.x, 1e-4f);
    EXPECT_NEAR(dragger.after.z - dragger.before.z, 0.02f * c.drag.y, 1e-4f);
  }
}

TEST(OverstepNoBall, TheBowlerLandsOverTheLineAndRunsInFromHisMarkNextBall) {
  for (const char* kind : {"fast", "spin"}) {
    SCOPED_TRACE(kind);
    Ground ground(false, 5);
    GroundController& g = *ground.controller;
    const float markZ = ground.scene->bowler->Position().z;
    int oversteps = 0;
    for (int ball = 0; ball < 600 && oversteps < 3; ++ball) {
      g.BowlNextBall("computer", "computer", std::string(kind) == "fast" ? 0 : 2, "right", "right");
      ASSERT_FLOAT_EQ(ground.scene->bowler->Position().z, markZ) << "ball " << ball;
      float landedZ = markZ;
      ASSERT_TRUE(ground.loop.RunUntil([&] {
        landedZ = std::max(landedZ, ground.scene->bowler->Position().z);
        return g.BallFinished();
      }, 60 * 90).reached);
      if (g.overStepBall) {
        ++oversteps;
        EXPECT_NEAR(landedZ - markZ, g.bowlerHeelPosForNoBall, 1e-4f);
        EXPECT_GE(g.bowlerHeelPosForNoBall, 0.25f);
      } else {
        EXPECT_FLOAT_EQ(landedZ, markZ);
      }
    }
    EXPECT_EQ(oversteps, 3);
  }
}

TEST(TakeBack, ABallBowledAgainIsANewDeliveryAndTheSameKeyReplaysIt) {
  // Where a ball lands and how fast it comes, for a ball number and a count of take-backs.
  auto deliver = [](int ballsPlayed, int takeBacks) {
    Ground ground(false, 9);
    GroundController& g = *ground.controller;
    g.ContinueBallCount(ballsPlayed, takeBacks);
    g.BowlNextBall("computer", "computer", 0, "right", "right");
    EXPECT_TRUE(ground.loop.RunUntil([&] { return g.BallFinished(); }, 60 * 90).reached);
    return std::pair(g.outcome().spot, g.outcome().speed);
  };
  for (int ball : {0, 7, 40}) {
    SCOPED_TRACE(ball);
    const auto first = deliver(ball, 0), again = deliver(ball, 1), replayed = deliver(ball, 1);
    EXPECT_NE(first.first.x, again.first.x);
    EXPECT_NE(first.first.z, again.first.z);
    EXPECT_EQ(again.first.x, replayed.first.x);
    EXPECT_EQ(again.first.z, replayed.first.z);
    EXPECT_EQ(again.second, replayed.second);
  }
}

}  // namespace
}  // namespace crease
