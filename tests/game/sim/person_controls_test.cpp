// A scripted person on the ground: he bowls with the meters (speed, then swing or spin, and
// the spot) and the deliveries follow his presses; he bats with timed keys, the loft button,
// a swipe and a drag, and the strokes follow; a pause in the middle of a ball changes nothing
// of it; and the same script plays the same match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/ground/delivery/player_hud.h"
#include "game/persistence/saved_match.h"
#include "game/sim/match_ground.h"
#include "game/sim/sim_match.h"

namespace {

using crease::CONTROLLER;
using crease::GroundController;
using engine::InputEvent;
using engine::Key;
using engine::ScreenPoint;

struct Bowl {
  int speedFrames;    // the speed arrow stopped this long after the meters show
  int swingPresses;   // A before the speed lock
  int secondFrames;   // the swing or spin stopped this long after the speed lock
  float dragX;        // pixels the spot is dragged across during the run-up
};

// The person's script is written as the match goes: each press is stamped some frames after
// the moment it answers (the meters showing, the run-up, the ball coming), and the whole of
// it can be played again from its text.
class ScriptedPerson : public ::testing::Test {
 protected:
  void TearDown() override { crease::AutoSave::SetStore(nullptr); }

  crease::SimMatch& Start(const std::string& batFirst, engine::InputSource* input) {
    sim.reset();
    store = std::make_unique<engine::MemoryStore>();
    CONTROLLER::ResetToDefaults();
    crease::AutoSave::SetStore(store.get());
    crease::AutoSave::ResetSavedOverState();
    crease::SimOptions o;
    o.batFirst = batFirst;
    o.seed = 11;
    o.player = crease::PlayerSide::Person;
    o.personInput = input;
    crease::LoadSimTeams(o, *store);
    crease::SetUpSimMatch(o, *store);
    sim = std::make_unique<crease::SimMatch>(o, *store);
    // What became of each ball, taken as it is reported (the next ball may start in the
    // same frame).
    auto commentary = sim->Ground().onReport;
    sim->Ground().onReport = [this, commentary](const crease::BallReport& r) {
      commentary(r);
      reported.push_back(sim->Ground().Controller().outcome());
    };
    reported.clear();
    EXPECT_TRUE(sim->Start());
    return *sim;
  }
  GroundController& Ground() { return sim->Ground().Controller(); }
  // The frame last read; the next one read is Now() + 1.
  int64_t Now() { return sim->Platform().Keys().Frame(); }
  void At(int64_t after, const InputEvent& e) { script.Add(Now() + after, e); }
  void TapAt(Key key, int64_t after) {
    At(after, InputEvent::KeyDown(key));
    At(after + 1, InputEvent::KeyUp(key));
  }
  bool StepUntil(const std::function<bool()>& done, int frames = 60 * 60) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      sim->Step();
    }
    return done();
  }
  // S every half second until a ball is asked for.
  bool ContinueToBall() {
    for (int i = 0; i < 40; ++i) {
      if (sim->Ground().BallOwed()) return true;
      TapAt(Key::S, 1);
      StepUntil([&] { return sim->Ground().BallOwed(); }, 30);
    }
    return sim->Ground().BallOwed();
  }
  bool BallReported(size_t before) { return reported.size() > before; }
  void Pause(int frames) {
    TapAt(Key::Escape, 1);
    TapAt(Key::Escape, 1 + frames);
  }

  struct Bowled {
    crease::DeliveryOutcome outcome;
    float swing = 0, spin = 0;
    bool spinner = false;
    engine::Vec3 spotBefore;
    int metersStepAfterSpeed = -1, speedShown = -1;
  };
  // Bowls one ball as the person.
  Bowled BowlOne(const Bowl& b) {
    Bowled out;
    EXPECT_TRUE(ContinueToBall());
    EXPECT_TRUE(StepUntil([&] { return sim->Ground().WaitsForPerson(); }));
    const size_t before = reported.size();
    for (int i = 0; i < b.swingPresses; ++i) TapAt(Key::A, 1 + 2 * i);
    TapAt(Key::S, b.speedFrames);
    EXPECT_TRUE(StepUntil([&] { return Ground().bowlingControls().action == 1; }));
    const crease::PlayerHud hud = crease::ReadPlayerHud(Ground());
    out.metersStepAfterSpeed = hud.meters.step;
    out.speedShown = hud.meters.speedStep;
    TapAt(Key::S, b.secondFrames);
    EXPECT_TRUE(StepUntil([&] { return Ground().action == 2; }));
    out.spinner = Ground().currentBowlerType == "spin";
    out.swing = Ground().flight.swingValue;
    out.spin = Ground().flight.spinValue;
    out.spotBefore = Ground().ground().bowlingSpotGO->Position();
    if (b.dragX != 0) {
      const ScreenPoint from{640, 400};
      At(2, InputEvent::ButtonDown(engine::MouseButton::Left, from));
      for (int k = 1; k <= 10; ++k) At(2 + k, InputEvent::PointerMove({from.x + b.dragX * k / 10, from.y}));
      At(13, InputEvent::ButtonUp(engine::MouseButton::Left, {from.x + b.dragX, from.y}));
    }
    TapAt(Key::S, 16);  // the spot is fixed
    EXPECT_TRUE(StepUntil([&] { return BallReported(before); }));
    out.outcome = reported.back();
    return out;
  }

  std::unique_ptr<engine::MemoryStore> store;
  std::vector<crease::DeliveryOutcome> reported;
  engine::ScriptedInput script;
  std::unique_ptr<crease::SimMatch> sim;
};

const std::vector<Bowl> kOver = {
    // speed frames (step), A presses, second meter frames, drag
    {15, 0, 6, 0},     // step 2; swing step 0 / a little spin
    {45, 2, 6, 100},   // step 7; swing 2 -> 4 chosen; spot dragged
    {57, 5, 6, 0},     // step 9 beyond the mark: an overstep no-ball; swing back to 2
    {15, 0, 30, 0},    // step 2; the swing cycle at step 2 / the spin at its far angle
    {45, 1, 6, -100},  // step 7; swing 3; spot dragged the other way
    {33, 0, 18, 0},    // step 5; swing step 1
};

TEST_F(ScriptedPerson, BowlsAnOverWithTheMetersAndTheDeliveriesFollowThePresses) {
  crease::SimMatch& m = Start("opp", &script);
  std::vector<Bowled> balls;
  for (const Bowl& b : kOver) balls.push_back(BowlOne(b));
  ASSERT_EQ(m.Outcome().error, "");
  const int speedSteps[] = {2, 7, 9, 2, 7, 5};
  for (size_t i = 0; i < kOver.size(); ++i) {
    SCOPED_TRACE("ball " + std::to_string(i + 1));
    const Bowled& b = balls[i];
    EXPECT_EQ(b.metersStepAfterSpeed, 1);
    EXPECT_EQ(b.speedShown, speedSteps[i]);
    EXPECT_FLOAT_EQ(b.outcome.speed, static_cast<float>(speedSteps[i]));
    EXPECT_EQ(b.outcome.overstep, i == 2);
  }
  if (!balls[0].spinner) {
    // Swing (step - 2) * 0.75: step 0, 4, 2, 2, 3, 1.
    const float swings[] = {-1.5f, 1.5f, 0, 0, 0.75f, -0.75f};
    for (size_t i = 0; i < kOver.size(); ++i) EXPECT_FLOAT_EQ(balls[i].swing, swings[i]) << "ball " << i + 1;
  } else {
    // The spin indicator stopped early turns the ball less than one stopped at its far end.
    EXPECT_LT(std::fabs(balls[0].spin), std::fabs(balls[3].spin));
    EXPECT_GT(std::fabs(balls[3].spin), 4.0f);
  }
  // The dragged spots moved across as the drags went (within the player's rectangle), the
  // others stayed where the marker was put.
  for (size_t i = 0; i < kOver.size(); ++i) {
    SCOPED_TRACE("ball " + std::to_string(i + 1));
    const float moved = balls[i].outcome.spot.x - balls[i].spotBefore.x;
    if (kOver[i].dragX > 0) EXPECT_GT(moved, 0.2f);
    else if (kOver[i].dragX < 0) EXPECT_LT(moved, -0.2f);
    else EXPECT_FLOAT_EQ(moved, 0);
    EXPECT_FLOAT_EQ(balls[i].outcome.spot.z, balls[i].spotBefore.z);
  }
}

TEST_F(ScriptedPerson, ChangesHisSideOfTheWicketWhileTheMetersWait) {
  crease::SimMatch& m = Start("opp", &script);
  ASSERT_TRUE(ContinueToBall());
  ASSERT_TRUE(StepUntil([&] { return m.Ground().WaitsForPerson(); }));
  const std::string from = Ground().bowlerSide;
  const std::string to = from == "left" ? "right" : "left";
  TapAt(from == "left" ? Key::Right : Key::Left, 2);
  ASSERT_TRUE(StepUntil([&] { return Ground().bowlerSide == to; }, 10));
  EXPECT_FALSE(crease::ReadPlayerHud(Ground()).sideChangeText.empty());
  // The same key again does nothing: he is on that side already.
  TapAt(to == "left" ? Key::Left : Key::Right, 2);
  TapAt(Key::S, 5);
  TapAt(Key::S, 10);
  const size_t before = reported.size();
  ASSERT_TRUE(StepUntil([&] { return BallReported(before); }));
  EXPECT_EQ(Ground().bowlerSide, to);
  EXPECT_EQ(CONTROLLER::BowlerSide, to);  // kept in the saved match
}

TEST_F(ScriptedPerson, BatsWithTimedKeysTheLoftButtonASwipeAndADragAndCallsARun) {
  crease::SimMatch& m = Start("me", &script);
  struct Case {
    const char* name;
    bool press, down, leg;
    bool space;  // the loft button pressed before the ball (it stays as set)
    bool lofted;
    bool swipe, drag;
    std::set<std::string> strokes;
  };
  const std::vector<Case> cases = {
      {"nothing pressed", false, false, false, false, false, false, false, {"bt6Leave"}},
      {"S alone, after a drag across", true, false, false, false, false, false, true,
       {"bt6Defense", "frontFootOffSideDefense", "backFootDefenseHighBall"}},
      {"Down and S", true, true, false, false, false, false, false, {"bt6StraightDrive", "backFootStraightDrive"}},
      {"Down and S with the loft button on", true, true, false, true, true, false, false,
       {"straightDrivePowerShot", "loftStraightShortBall", "loftStraight"}},
      {"the loft button still on: leg side, Down and S", true, true, true, false, true, false, false,
       {"PitchlineLite_HelicopterShot", "loftLegSide"}},
      {"the loft button off again: a swipe straight down", false, false, false, true, false, true, false,
       {"bt6StraightDrive", "backFootStraightDrive"}},
  };
  int runsOffered = 0;
  bool sawCancel = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ContinueToBall());
    const size_t before = reported.size();
    if (c.space) TapAt(Key::Space, 1);
    ASSERT_TRUE(StepUntil([&] { return Ground().batsmanCanMoveLeftRight; }));
    const bool rh = Ground().currentBatsmanHand != "left";
    const float stance = Ground().ground().striker->Position().x;
    if (c.drag) {
      const ScreenPoint from{640, 400};
      At(1, InputEvent::ButtonDown(engine::MouseButton::Left, from));
      for (int k = 1; k <= 12; ++k) At(1 + k, InputEvent::PointerMove({from.x - 10.0f * k, from.y}));
      At(14, InputEvent::ButtonUp(engine::MouseButton::Left, {from.x - 120, from.y}));
      StepUntil([] { return false; }, 16);
      EXPECT_LT(Ground().ground().striker->Position().x, stance - 0.05f);  // toward -x
    }
    const Key leg = rh ? Key::Right : Key::Left;
    if (c.down) At(1, InputEvent::KeyDown(Key::Down));
    if (c.leg) At(1, InputEvent::KeyDown(leg));
    // The stroke goes when the ball is in reach (a swipe counts once it is 2.5 m down).
    if (c.press || c.swipe) {
      ASSERT_TRUE(StepUntil([&] { return Ground().canMakeShot && Ground().flight.position.z > 2.5f; }));
      if (c.press) TapAt(Key::S, 1);
      if (c.swipe) script.Swipe(1, {640, 420}, {640, 220}, Now() + 1, 0);
    }
    ASSERT_TRUE(StepUntil([&] { return Ground().batsmanTriggeredShot; }));
    EXPECT_TRUE(c.strokes.count(Ground().shotPlayed)) << Ground().shotPlayed;
    EXPECT_EQ(Ground().powerShot, c.lofted);
    EXPECT_EQ(crease::ReadPlayerHud(Ground()).loft, c.lofted);
    if (c.down) At(1, InputEvent::KeyUp(Key::Down));
    if (c.leg) At(1, InputEvent::KeyUp(leg));
    // A ball in the field: the heads-up display offers the run; C takes it, and while it
    // is run D is offered.
    bool called = false;
    ASSERT_TRUE(StepUntil([&] {
      const crease::PlayerHud hud = m.Hud();
      if (hud.runs.runOffered && !called) {
        called = true;
        ++runsOffered;
        EXPECT_NE(std::find(hud.hints.begin(), hud.hints.end(), "C: run"), hud.hints.end());
        TapAt(Key::C, 1);
      }
      if (hud.runs.cancelOffered && !sawCancel) {
        sawCancel = true;
        EXPECT_NE(std::find(hud.hints.begin(), hud.hints.end(), "D: go back"), hud.hints.end());
      }
      return BallReported(before);
    }));
  }
  EXPECT_GT(runsOffered, 0);
  EXPECT_TRUE(sawCancel);
  EXPECT_EQ(m.Outcome().error, "");
}

struct PlayedRun {
  std::vector<uint64_t> hashes;
  std::vector<std::string> commentary;
  std::vector<double> groundSeconds;
};

PlayedRun Record(const crease::SimMatch& m, const std::vector<double>& seconds) {
  PlayedRun r;
  for (const crease::SimBall& b : m.Balls()) {
    r.hashes.push_back(b.hash);
    r.commentary.push_back(b.commentary);
  }
  r.groundSeconds = seconds;
  return r;
}

TEST_F(ScriptedPerson, APauseInTheMiddleOfABallLeavesTheBallAsItWas) {
  // He bats: Down held from the start, S once the ball is in reach. The second ball is
  // paused for five seconds as it leaves the bowler's hand; had the ground gone on, the ball
  // would have passed him before he could play.
  std::vector<PlayedRun> runs;
  std::vector<std::vector<std::string>> strokes;
  for (int pause : {0, 300}) {
    SCOPED_TRACE("pause " + std::to_string(pause));
    script = engine::ScriptedInput();
    Start("me", &script);
    std::vector<double> seconds;
    strokes.emplace_back();
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(ContinueToBall());
      const size_t before = reported.size();
      At(1, InputEvent::KeyDown(Key::Down));
      ASSERT_TRUE(StepUntil([&] { return Ground().action == 3; }));
      if (i == 1 && pause > 0) {
        Pause(pause);
        ASSERT_TRUE(StepUntil([&] { return sim->Model().isGamePaused; }, 5));
        const double pausedAt = Ground().Now();
        ASSERT_TRUE(StepUntil([&] { return !sim->Model().isGamePaused; }, pause + 5));
        EXPECT_EQ(Ground().Now(), pausedAt);
      }
      ASSERT_TRUE(StepUntil([&] { return Ground().canMakeShot && Ground().flight.position.z > 2.5f; }));
      TapAt(Key::S, 1);
      ASSERT_TRUE(StepUntil([&] { return BallReported(before); }));
      At(1, InputEvent::KeyUp(Key::Down));
      seconds.push_back(reported.back().seconds);
      strokes.back().push_back(reported.back().stroke);
    }
    ASSERT_TRUE(ContinueToBall());  // the third ball's hash is taken as the fourth is asked for
    runs.push_back(Record(*sim, seconds));
    ASSERT_EQ(sim->Outcome().error, "");
  }
  ASSERT_EQ(runs[0].hashes.size(), 3u);
  EXPECT_NE(strokes[0][1], "bt6Leave");
  EXPECT_EQ(strokes[0], strokes[1]);
  EXPECT_EQ(runs[0].hashes, runs[1].hashes);
  EXPECT_EQ(runs[0].commentary, runs[1].commentary);
  EXPECT_EQ(runs[0].groundSeconds, runs[1].groundSeconds);
}

TEST_F(ScriptedPerson, TheSameScriptPlaysTheSameMatch) {
  Start("opp", &script);
  for (const Bowl& b : kOver) BowlOne(b);
  ASSERT_TRUE(ContinueToBall());
  const int64_t frames = static_cast<int64_t>(sim->Platform().Frame());
  const PlayedRun first = Record(*sim, {});
  ASSERT_GE(first.hashes.size(), kOver.size());
  const std::string text = script.ToText();

  std::string error;
  std::optional<engine::ScriptedInput> again = engine::ScriptedInput::FromText(text, &error);
  ASSERT_TRUE(again) << error;
  crease::SimMatch& m = Start("opp", &*again);
  while (static_cast<int64_t>(m.Platform().Frame()) < frames) m.Step();
  const PlayedRun second = Record(m, {});
  EXPECT_EQ(first.hashes, second.hashes);
  EXPECT_EQ(first.commentary, second.commentary);
}

}  // namespace
