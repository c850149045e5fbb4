// The umpires and cameras on the ground's own balls: what they show never changes a ball,
// the signals before each report agree with the report, the top-down rise after a hit hands
// over to the side camera of the hit's direction, and the milestone celebration circles the
// batsman and gives the main camera back in its default pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/input/scripted_input.h"
#include "engine/paths.h"
#include "engine/platform.h"
#include "game/ground/broadcast/broadcast.h"
#include "game/ground/delivery/nets.h"
#include "game/ground/fielding/ground_fielding.h"
#include "game/sim/match_ground.h"
#include "support/process.h"

namespace crease {
namespace {

// The fielding side with nobody watching: every call goes through, no broadcast.
class Unwatched : public FieldingHook {
 public:
  // Takes over the fielding and passes each call below straight through, so play goes on as usual.
  // Seen through this wrapper the outcomes carry no signals and no camera name, which the
  // comparison below relies on. A method added to FieldingHook has to be forwarded here too, or
  // the two kinds of run may drift apart.
  explicit Unwatched(std::unique_ptr<GroundFielding> f) : f_(std::move(f)) {}
  void NewBall(GroundController& g) override { f_->NewBall(g); }
  void KeeperFrame(GroundController& g, float dt) override { f_->KeeperFrame(g, dt); }
  void BallHit(GroundController& g) override { f_->BallHit(g); }
  void BallInPlay(GroundController& g, float dt) override { f_->BallInPlay(g, dt); }
  bool BallOffThePads(GroundController& g, float dt) override { return f_->BallOffThePads(g, dt); }
  engine::Vec3 KeeperPosition() const override { return f_->KeeperPosition(); }
  int FieldersWithin(const engine::Vec3& c, float r) const override { return f_->FieldersWithin(c, r); }

 private:
  std::unique_ptr<GroundFielding> f_;
};

// Plays a session in the nets with the given seed for both the deliveries and the fielding, so two
// calls that differ only in watched can be compared ball by ball.
NetsResult Nets(const std::string& batsman, const std::string& bowler, int balls, uint64_t seed, bool watched) {
  NetsOptions o;
  o.balls = balls;
  o.batsman = batsman;
  o.bowler = bowler;
  o.seed = seed;
  // The bot is made inside the factory, but the input keeps a plain pointer to it, so it has to
  // outlive that call. The lambda's copy of this shared pointer keeps it alive for as long as o
  // exists, which covers the whole of RunNets.
  auto bot = std::make_shared<std::unique_ptr<RunningBot>>();
  o.fielding = [=](GroundController& g, engine::Input& input, engine::InputSource* inner) {
    GroundFieldingOptions f;
    f.seed = seed;
    auto fielding = std::make_unique<GroundFielding>(input, f);
    // With an inner source the bot is put in front of it, and it gets that source so it can pass
    // on what it does not decide itself.
    if (inner) {
      *bot = std::make_unique<RunningBot>(*fielding, g, inner, 0.7f);
      input.SetSource(bot->get());
    }
    // Moving the pointer does not move the fielding object, so the reference the bot holds stays
    // good in both branches.
    if (watched) return std::unique_ptr<FieldingHook>(std::move(fielding));
    return std::unique_ptr<FieldingHook>(std::make_unique<Unwatched>(std::move(fielding)));
  };
  return RunNets(o);
}

TEST(BroadcastOnTheGround, WatchingNeverChangesABall) {
  for (const char* batsman : {"computer", "bot", "leave"}) {
    const NetsResult a = Nets(batsman, "spin", 150, 5, true);
    const NetsResult b = Nets(batsman, "spin", 150, 5, false);
    // Has to stop the test on failure, because the loop reads both lists with one index.
    ASSERT_EQ(a.balls.size(), b.balls.size());
    int signalled = 0;
    for (size_t i = 0; i < a.balls.size(); ++i) {
      const DeliveryOutcome &x = a.balls[i], &y = b.balls[i];
      EXPECT_EQ(x.end, y.end) << batsman << " ball " << i + 1;
      // Compared exactly and not within a tolerance: a single frame more or less would mean that
      // the broadcast had touched the play.
      EXPECT_EQ(x.seconds, y.seconds) << batsman << " ball " << i + 1;
      EXPECT_EQ(x.report.runsScored, y.report.runsScored) << i + 1;
      EXPECT_EQ(x.report.extraRun, y.report.extraRun) << i + 1;
      EXPECT_EQ(x.report.isWicket, y.report.isWicket) << i + 1;
      EXPECT_EQ(x.direction, y.direction) << i + 1;
      EXPECT_TRUE(y.umpireSignals.empty());
      EXPECT_EQ(y.camera, "");
      EXPECT_NE(x.camera, "") << i + 1;
      signalled += !x.umpireSignals.empty();
    }
    // Without at least one signal the watched run would prove nothing about watching.
    EXPECT_GT(signalled, 0) << batsman;
  }
}

bool Has(const std::vector<std::string>& s, const char* clip) { return std::find(s.begin(), s.end(), clip) != s.end(); }

// Runs the program itself and reads its JSON, so the signals and the report are compared as a user
// of the nets command gets them. The counters make sure that the rarer branches were really
// reached.
TEST(BroadcastOnTheGround, UmpireSignalsAgreeWithEveryReport) {
  int wides = 0, noBalls = 0, wickets = 0, notOuts = 0, balls = 0;
  const struct {
    const char *batsman, *bowler, *seed;
  } runs[] = {{"computer", "fast", "31"}, {"bot", "spin", "32"}, {"leave", "medium", "33"}, {"leave", "spin", "34"}};
  for (const auto& run : runs) {
    auto p = testsupport::RunCrease({"nets", "--field", "--json", "--balls", "250", "--batsman", run.batsman,
                                     "--bowler", run.bowler, "--seed", run.seed});
    ASSERT_EQ(p.exit_code, 0) << p.err;
    const nlohmann::json doc = nlohmann::json::parse(p.out);
    for (const nlohmann::json& b : doc.at("balls")) {
      ++balls;
      const std::string what = std::string(run.batsman) + " " + run.bowler + " ball " + b.at("ball").dump();
      // Checked first so that a missing list is reported with the ball's name instead of as a JSON
      // exception.
      ASSERT_TRUE(b.contains("umpireSignals")) << what;
      const auto s = b.at("umpireSignals").get<std::vector<std::string>>();
      const nlohmann::json& r = b.at("report");
      const std::string end = b.at("end");
      const std::string camera = b.at("camera");
      // These two flags describe the delivery, while end says how the ball finished.
      const bool overstep = b.at("overstep"), wide = b.at("wide");
      const bool isWicket = r.at("isWicket") == 1;
      const std::string last = s.empty() ? "" : s.back();
      // No-balls and wides are signalled, and only they are.
      if (overstep) {
        ++noBalls;
        EXPECT_TRUE(Has(s, "NoBallFreeHit_New") || Has(s, "OutNoBallFreeHit_New")) << what;
      } else {
        EXPECT_FALSE(Has(s, "NoBallFreeHit_New") || Has(s, "OutNoBallFreeHit_New")) << what;
      }
      // A ball that ended as a wide must show the signal, and a ball without the wide flag must
      // not. A ball that has the flag but ended some other way is left open.
      if (end == "wide") {
        ++wides;
        EXPECT_TRUE(Has(s, "WideBall_New")) << what;
        EXPECT_EQ(r.at("validBall"), 0) << what;
      }
      if (!wide) {
        EXPECT_FALSE(Has(s, "WideBall_New")) << what;
      }
      // Boundary byes, and nothing else, get their own signal.
      if (Has(s, "ByesFour_New")) {
        EXPECT_EQ(end, "byes") << what;
        EXPECT_EQ(r.at("extraRun"), 4) << what;
      }
      // A wicket ends with an out; no other ball shows one.
      const bool outShown = Has(s, "Out") || Has(s, "Out2_New") || Has(s, "OutNoBallFreeHit_New");
      // Compared as equal, so this catches both a wicket without an out and an out without a
      // wicket.
      EXPECT_EQ(outShown, isWicket) << what;
      if (isWicket) {
        ++wickets;
        if (end == "caught" || end == "lbw out" || end == "bowled") {
          EXPECT_EQ(last, "Out") << what;
        } else if (end == "caught behind" || end == "stumped") {
          EXPECT_EQ(last, "Out2_New") << what;
        } else if (end == "run out") {
          // A no-ball clip can come last here only on an overstepped ball, since the check further
          // up rejects those clips on any other.
          EXPECT_TRUE(last == "Out2_New" || last == "OutNoBallFreeHit_New" || last == "NoBallFreeHit_New") << what;
        }
      }
      // Free hits and oversteps are left out because other signals may follow there.
      if (end == "lbw not out" && !b.at("freeHit").get<bool>() && !overstep) {
        ++notOuts;
        EXPECT_EQ(last, "NotOut") << what;
      }
      if (end == "bowled" && !isWicket) {
        EXPECT_TRUE(Has(s, "Crouch_toNotOut_New")) << what;
      }
      // A referral always ends in a verdict.
      const auto ref = std::find(s.begin(), s.end(), "3rd Umpire_New");
      // The search for the verdict starts at the referral, so an out shown before it does not
      // count.
      if (ref != s.end()) {
        EXPECT_TRUE(std::find(ref, s.end(), "Out2_New") != s.end() ||
                    std::find(ref, s.end(), "Crouch_toNotOut_New") != s.end()) << what;
      }
      // The umpire is on screen when a signalled ball is reported (a bowled ball is seen by
      // the main camera zooming on him; a referred stumping by the decision board).
      if (!s.empty() && end != "bowled" && end != "stumped" && end != "runs" && end != "run out") {
        // Runs and run outs are skipped as well, so nothing is said about the camera on those.
        EXPECT_EQ(camera, "umpireCamera") << what;
      }
    }
  }
  // Four runs of 250 balls each.
  EXPECT_EQ(balls, 1000);
  EXPECT_GT(wides, 0);
  EXPECT_GT(noBalls, 0);
  EXPECT_GT(wickets, 0);
  EXPECT_GT(notOuts, 0);
}

// A ground with the fielding side, stepped by the test.
struct Ground {
  // The input takes the address of nobody and the controller takes references to the scene, loop,
  // input and sink. The members are declared in that order, so each is built before whatever uses
  // it. The input system captures this, so a Ground must not be moved.
  explicit Ground(uint64_t seed) : scene(GroundScene::Load(engine::paths::AssetsDir())), input(&nobody) {
    loop.AddSystem(engine::FramePhase::Input, "input", [&](const engine::GameClock&) { input.BeginFrame(); });
    GroundController::Setup setup;
    setup.seed = seed;
    controller = std::make_unique<GroundController>(*scene, loop, input, sink, setup);
    GroundFieldingOptions f;
    f.seed = seed;
    fielding = std::make_unique<GroundFielding>(input, f);
    // The controller gets a plain pointer, while the unique_ptr here keeps ownership.
    controller->SetFielding(fielding.get());
  }
  // Fielding is declared last and therefore destroyed first, so the controller has to let go of it
  // before the members go.
  ~Ground() { controller->SetFielding(nullptr); }
  Broadcast& b() { return fielding->broadcasting(); }
  void Bowl(const char* hand = "right") { controller->BowlNextBall("computer", "computer", 0, "right", hand); }

  std::unique_ptr<GroundScene> scene;
  engine::FrameLoop loop;
  engine::ScriptedInput nobody;
  engine::Input input;
  RecordingReportSink sink;
  std::unique_ptr<GroundController> controller;
  std::unique_ptr<GroundFielding> fielding;
};

// Bowls until six proper hits have been seen or 40 balls are gone, and follows the camera through
// each hit.
TEST(BroadcastOnTheGround, TopDownRiseHandsOverToTheSideCameraOfTheHit) {
  Ground g(41);
  int hits = 0, ran = 0;
  for (int ball = 0; ball < 40 && hits < 6; ++ball) {
    g.Bowl();
    BroadcastCamera& main = g.b().cameras().mainCamera;
    // The zoom-out before the delivery, then the zoom during the run-up.
    EXPECT_EQ(main.pose().position, fastBowlerZoomOutPosition);
    EXPECT_TRUE(main.on());
    EXPECT_FALSE(g.scene->hideableObjects->activeSelf());
    // Stops at the hit frame or at the end of the ball, whichever comes first. The limit is in
    // frames, 60 to the second, so 30 s.
    g.loop.RunUntil([&] { return g.controller->ballStatus == "shotSuccess" || g.controller->BallFinished(); }, 60 * 30);
    // Balls that were missed and slip shots are not checked for the rise, but they are played out
    // so that the next Bowl starts from a finished ball.
    if (g.controller->ballStatus != "shotSuccess" || g.controller->launch.slipShot) {
      g.loop.RunUntil([&] { return g.controller->BallFinished(); }, 60 * 90);
      continue;
    }
    ++hits;
    // The hit frame has run: the rise began on it.
    ASSERT_TRUE(g.b().mainCameraOnTopDownView);
    EXPECT_FALSE(g.b().cameraToKeeper);
    EXPECT_TRUE(g.scene->hideableObjects->activeSelf());
    const CameraPose at = main.pose();
    EXPECT_GT(at.position.z, fastBowlerZoomOutPosition.z) << "zoomed towards the pitch";
    for (int i = 0; i < 24; ++i) g.loop.Step();  // 0.4 s
    const CameraPose mid = main.pose();
    // The camera rises 3 units a second, opens by 25 degrees and tilts by 17, so after 0.4 s the
    // changes are 1.2, 10 and 6.8. Each tolerance is a little over one frame's worth, for example
    // 3/60 = 0.05 for the height.
    EXPECT_NEAR(mid.position.y - at.position.y, 3 * 0.4f, 0.06f);
    EXPECT_NEAR(mid.fieldOfView - at.fieldOfView, 25 * 0.4f, 0.5f);
    EXPECT_NEAR(mid.rotation.x - at.rotation.x, 17 * 0.4f, 0.35f);
    EXPECT_TRUE(main.on());
    // 54 frames after the hit, 0.9 s, the rise has to be over and a side camera live.
    for (int i = 0; i < 30; ++i) g.loop.Step();
    // A ball that is already over may have moved on to other cameras, so the side cameras are not
    // checked for it.
    if (g.controller->BallFinished()) continue;
    EXPECT_FALSE(main.on());
    EXPECT_TRUE(g.b().sideCameraSelected);
    const bool left = LeftSideCameraFollows(g.controller->launch.ballAngle);
    EXPECT_EQ(g.b().cameras().leftSideCamera.on(), left) << g.controller->launch.ballAngle;
    EXPECT_EQ(g.b().cameras().rightSideCamera.on(), !left) << g.controller->launch.ballAngle;
    g.loop.RunUntil([&] { return g.controller->BallFinished(); }, 60 * 90);
    // Once the batsmen ran, the main umpire got out of their way, facing the hit's side (a
    // signal afterwards faces him to the camera again).
    if (g.fielding->record().runsCompleted > 0) {
      ++ran;
      EXPECT_TRUE(g.b().umpires().mainUmpireMoved);
      const float a = g.controller->launch.ballAngle;
      if (g.b().umpires().signals().empty()) {
        // Angles below 90 or above 270 are one side of the ground and leave him unmirrored. The
        // others flip him through a negative x scale.
        EXPECT_EQ(g.b().umpires().main().object().localScale().x, a < 90 || a > 270 ? 1 : -1) << a;
      }
    }
  }
  // The loop may run out of balls before six hits, so this makes sure that enough were checked.
  EXPECT_GE(hits, 3);
  EXPECT_GT(ran, 0);
}

TEST(BroadcastOnTheGround, ABallPastTheStrikerTurnsTheCameraToTheKeeper) {
  Ground g(45);
  int passed = 0;
  for (int ball = 0; ball < 12; ++ball) {
    // Nobody at the keys: the player's striker leaves every ball.
    g.controller->BowlNextBall("user", "computer", 0, "right", "right");
    // The collider is looked up again for each ball and must be on at the start, since the
    // previous ball may have switched it off on its way past.
    engine::Collider* stumps = g.scene->stump1->FindCollider("Stump1Collider");
    EXPECT_TRUE(stumps->enabled()) << "the reset brings the stumps back";
    EXPECT_FALSE(g.b().cameraToKeeper);
    g.loop.RunUntil([&] { return g.controller->flight.position.z > outOfPitchZPos || g.controller->BallFinished(); },
                    60 * 30);
    // Only balls still in one of these two states count as having gone past him. Others are simply
    // played to their end.
    if (g.controller->ballStatus == "bowling" || g.controller->ballStatus == "keeperTake") {
      ++passed;
      EXPECT_TRUE(g.b().cameraToKeeper);
      EXPECT_TRUE(g.scene->hideableObjects->activeSelf());
      EXPECT_FALSE(stumps->enabled());
      EXPECT_FALSE(g.scene->batCollider->enabled());
    }
    g.loop.RunUntil([&] { return g.controller->BallFinished(); }, 60 * 90);
  }
  EXPECT_GT(passed, 3);
}

TEST(BroadcastOnTheGround, CelebrationCirclesTheBatsmanAndRestoresTheMainCamera) {
  const struct {
    const char* hand;
    const char* kind;
    float x, heading, turn;
    const char* clip;
  } cases[] = {{"right", "halfcentury", -9, 270, 1, "FiftyCelebration"},
               {"left", "century", 12, 90, -1, "HundredCelebration"}};
  for (const auto& c : cases) {
    Ground g(43);
    g.Bowl(c.hand);
    g.loop.RunUntil([&] { return g.controller->BallFinished(); }, 60 * 90);
    // Read before the celebration turns him, so the end of the test can check that he is turned
    // back.
    const engine::Vec3 strikerAngles = g.scene->striker->localEulerAngles();
    g.b().batsmanCelebration(*g.controller, c.kind, true);
    BroadcastCameras& cams = g.b().cameras();
    // -11 marks the celebration, and destroyCelebrationBatsman has to put the action to -10.
    EXPECT_EQ(g.controller->action, -11);
    EXPECT_EQ(cams.LiveCamera(), "ultraMotionCamera");
    EXPECT_FALSE(cams.previewCamera.on());
    EXPECT_EQ(g.b().umpires().main().clip(), "Idle");
    EXPECT_EQ(g.b().umpires().side().clip(), "Idle");
    EXPECT_EQ(g.controller->batsmanAnimator().CurrentClipName(), c.clip);
    EXPECT_NEAR(g.scene->striker->EulerAngles().y, c.heading, 1e-3);
    const engine::Vec3 s = g.scene->striker->Position();
    const engine::Vec3 p0 = cams.ultraMotionCamera.pose().position;
    // The circle starts at a fixed x at the batsman's own z, on a different side for each hand,
    // and turns the opposite way.
    EXPECT_NEAR(p0.x, c.x, 1e-4);
    EXPECT_NEAR(p0.y, 1, 1e-4);
    EXPECT_NEAR(p0.z, s.z, 1e-4);
    for (int i = 0; i < 90; ++i) g.loop.Step();  // 1.5 s: 30 degrees round him
    const engine::Vec3 p1 = cams.ultraMotionCamera.pose().position;
    // Angles around the batsman, measured from the z axis. One case starts near -90 degrees and
    // the other near 90, and both turn towards 0, so the difference does not jump at 180.
    const float a0 = std::atan2(p0.x - s.x, p0.z - s.z), a1 = std::atan2(p1.x - s.x, p1.z - s.z);
    float turned = (a1 - a0) * 180 / 3.14159265f;
    // 30 degrees in 1.5 s is 20 a second. Multiplying by the direction lets both hands share one
    // expected value.
    EXPECT_NEAR(turned * c.turn, 30, 0.6f) << c.hand;
    // The distance on the ground must stay the same, otherwise the path would be a spiral and not
    // a circle.
    EXPECT_NEAR(std::hypot(p1.x - s.x, p1.z - s.z), std::hypot(p0.x - s.x, p0.z - s.z), 1e-3);
    EXPECT_LT(engine::Distance(cams.ultraMotionCamera.object().Forward(), (s - p1).Normalized()), 1e-3f);
    g.b().destroyCelebrationBatsman(*g.controller);
    const CameraPose main = cams.mainCamera.pose(), want = MainCameraDefaultPose();
    EXPECT_LT(engine::Distance(main.position, want.position), 1e-4f);
    EXPECT_LT(engine::Distance(main.rotation, want.rotation), 1e-3f);
    EXPECT_EQ(main.fieldOfView, 45);
    EXPECT_EQ(cams.LiveCamera(), "mainCamera");
    EXPECT_FALSE(cams.ultraMotionCamera.on());
    EXPECT_EQ(g.controller->action, -10);
    EXPECT_LT(engine::Distance(g.scene->striker->localEulerAngles(), strikerAngles), 1e-4f);
    // The next ball plays as before.
    g.Bowl(c.hand);
    EXPECT_TRUE(g.loop.RunUntil([&] { return g.controller->BallFinished(); }, 60 * 90).reached);
  }
}

// Goes through the calls that a match makes, with no ball bowled first, to show that the
// celebration does not depend on an earlier delivery.
TEST(BroadcastOnTheGround, TheMatchGroundCelebratesThroughTheBroadcast) {
  engine::Platform platform;
  auto scene = GroundScene::Load(engine::paths::AssetsDir());
  MatchGround ground(platform, *scene, 3, 0.7f);
  ground.PlayCelebration("century", true);
  Broadcast& b = ground.Fielding().broadcasting();
  EXPECT_EQ(ground.Controller().action, -11);
  EXPECT_EQ(b.cameras().LiveCamera(), "ultraMotionCamera");
  // Lets the camera move along its circle before it is stopped, so that the restore has something
  // to undo.
  for (int i = 0; i < 30; ++i) platform.Step();
  ground.RemoveCelebratingBatsman();
  EXPECT_EQ(b.cameras().LiveCamera(), "mainCamera");
  EXPECT_LT(engine::Distance(b.cameras().mainCamera.pose().position, MainCameraDefaultPose().position), 1e-4f);
  ground.showPreviewCamera(true);
  EXPECT_TRUE(b.cameras().previewPanel->activeSelf());
}

}  // namespace
}  // namespace crease
