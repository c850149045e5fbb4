// A person plays the player's side: nothing presses for him, a ball waits for his meters as
// long as he likes without counting as hung, Escape pauses and really stops the ground, and
// quitting from the pause screen asks first and leaves the match saved.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/match/game_model.h"
#include "game/persistence/saved_match.h"
#include "engine/ui/ui_root.h"
#include "game/ground/delivery/player_hud.h"
#include "game/ground/fielding/field_placement.h"
#include "game/ground/fielding/ground_fielding.h"
#include "game/sim/match_ground.h"
#include "game/sim/person_controls.h"
#include "game/sim/sim_match.h"

namespace {

using crease::CONTROLLER;
using engine::InputEvent;
using engine::Key;

class PersonMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    CONTROLLER::ResetToDefaults();
    crease::AutoSave::SetStore(&store);
    crease::AutoSave::ResetSavedOverState();
  }
  void TearDown() override { crease::AutoSave::SetStore(nullptr); }

  crease::SimMatch& Start(const std::string& batFirst) {
    crease::SimOptions o;
    o.batFirst = batFirst;
    o.seed = 5;
    o.player = crease::PlayerSide::Person;
    o.personInput = &hands;
    crease::LoadSimTeams(o, store);
    crease::SetUpSimMatch(o, store);
    sim = std::make_unique<crease::SimMatch>(o, store);
    EXPECT_TRUE(sim->Start());
    return *sim;
  }
  // Steps until `done` holds; false when it has not within `frames`.
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      sim->Step();
    }
    return done();
  }
  void Tap(Key key) {
    hands.Push(InputEvent::KeyDown(key));
    sim->Step();
    hands.Push(InputEvent::KeyUp(key));
    sim->Step();
  }
  // The person continues every view between the balls with S until a ball is asked for.
  bool ContinueToBall() {
    for (int i = 0; i < 20000; ++i) {
      if (sim->Ground().BallOwed()) return true;
      if (sim->Done()) return false;
      if (i % 30 == 0) Tap(Key::S);
      else sim->Step();
    }
    return false;
  }

  engine::MemoryStore store;
  engine::EventQueueSource hands;
  std::unique_ptr<crease::SimMatch> sim;
};

TEST_F(PersonMatch, TheMetersWaitForThePersonAndTheBallIsNotCalledHung) {
  crease::SimMatch& m = Start("opp");  // the person's side bowls
  ASSERT_TRUE(ContinueToBall());
  ASSERT_TRUE(m.Ground().PersonPlays());
  // Twice the watchdog's time with nothing pressed: the ball waits, nothing is reported.
  const int frames = static_cast<int>(2 * crease::kBallWatchdogSeconds * 60);
  for (int i = 0; i < frames; ++i) m.Step();
  EXPECT_FALSE(m.Done()) << m.Outcome().error;
  EXPECT_EQ(m.Outcome().error, "");
  EXPECT_TRUE(m.Ground().WaitsForPerson());
  EXPECT_TRUE(m.Balls().empty());
  const crease::PlayerHud hud = crease::ReadPlayerHud(m.Ground().Controller());
  EXPECT_TRUE(hud.playerBowls);
  EXPECT_TRUE(hud.meters.shown);
  EXPECT_EQ(hud.meters.step, 0);
  ASSERT_FALSE(hud.hints.empty());
  EXPECT_EQ(hud.hints.front(), "S or tap: stop the speed arrow");
  // Speed, then swing: the ball is bowled and reported.
  Tap(Key::S);
  Tap(Key::S);
  EXPECT_FALSE(m.Ground().WaitsForPerson());
  ASSERT_TRUE(StepUntil([&] { return !m.Balls().empty(); }, 60 * 60));
  EXPECT_EQ(m.Outcome().error, "");
}

TEST_F(PersonMatch, NoBotBatsForThePerson) {
  crease::SimMatch& m = Start("me");  // the person's side bats
  ASSERT_TRUE(ContinueToBall());
  ASSERT_TRUE(StepUntil([&] { return !m.Balls().empty(); }, 60 * 60));
  // Nothing pressed: the stroke is a leave and no run is called.
  EXPECT_EQ(m.Ground().Controller().outcome().stroke, "bt6Leave");
  EXPECT_EQ(m.Ground().Controller().outcome().report.runsScored, 0);
}

TEST_F(PersonMatch, PauseStopsTheGroundAndQuitAsksFirst) {
  crease::SimMatch& m = Start("opp");
  // One ball played and saved, then into the run-up of the next and pause.
  ASSERT_TRUE(ContinueToBall());
  Tap(Key::S);
  Tap(Key::S);
  ASSERT_TRUE(StepUntil([&] { return !m.Balls().empty(); }, 60 * 60));
  ASSERT_TRUE(ContinueToBall());
  Tap(Key::S);
  Tap(Key::S);
  ASSERT_TRUE(StepUntil([&] { return m.Ground().Controller().action == 2; }, 600));
  for (int i = 0; i < 20; ++i) m.Step();
  Tap(Key::Escape);
  crease::GameModel& model = m.Model();
  ASSERT_TRUE(model.isGamePaused);
  EXPECT_TRUE(m.Ui().Find("PauseScreen")->IsShown());
  ASSERT_NE(m.Person(), nullptr);
  EXPECT_EQ(m.Person()->Hints(), std::vector<std::string>{"Escape: resume"});
  EXPECT_EQ(m.Hud().hints, std::vector<std::string>{"Escape: resume"});
  const double gameTime = m.Platform().Clock().Time();
  const uint64_t ball = m.Ground().Controller().StateHash();
  const double groundNow = m.Ground().Controller().Now();
  // Keys pressed on the pause screen never reach the ground.
  hands.Push(InputEvent::KeyDown(Key::Left));
  for (int i = 0; i < 600; ++i) m.Step();
  hands.Push(InputEvent::KeyUp(Key::Left));
  m.Step();
  EXPECT_EQ(m.Platform().Clock().Time(), gameTime);
  EXPECT_EQ(m.Ground().Controller().StateHash(), ball);
  EXPECT_EQ(m.Ground().Controller().Now(), groundNow);
  // Quit asks; Escape closes the question and the match stays paused.
  m.Ui().ClickOrThrow("PauseScreen/Quit");
  ASSERT_TRUE(m.Ui().Find("GameQuitConfirm")->IsShown());
  EXPECT_FALSE(model.gameQuit);
  Tap(Key::Escape);
  EXPECT_FALSE(m.Ui().Find("GameQuitConfirm")->IsShown());
  EXPECT_TRUE(model.isGamePaused);
  // Resume: the ball goes on.
  Tap(Key::Escape);
  EXPECT_FALSE(model.isGamePaused);
  ASSERT_TRUE(StepUntil([&] { return m.Ground().Controller().Now() > groundNow; }, 10));
  // Pause again and quit for real: the run ends, the match stays saved.
  Tap(Key::Escape);
  m.Ui().ClickOrThrow("PauseScreen/Quit");
  m.Ui().ClickOrThrow("GameQuitConfirm/Yes");
  m.Step();
  EXPECT_TRUE(m.Done());
  EXPECT_TRUE(m.Outcome().quit);
  EXPECT_FALSE(m.Outcome().finished);
  EXPECT_EQ(m.Outcome().error, "");
  EXPECT_FALSE(crease::AutoSave::ReadFile().empty());

  // A later run resumes the quit match at the ball he left (the bots play it out).
  sim.reset();
  CONTROLLER::ResetToDefaults();
  crease::AutoSave::SetStore(&store);
  crease::AutoSave::ResetSavedOverState();
  crease::SimOptions o;
  o.resume = true;
  crease::LoadSimTeams(o, store);
  crease::SetUpSimMatch(o, store);
  const crease::SimOutcome rest = crease::RunSimMatch(o, store);
  EXPECT_EQ(rest.error, "");
  EXPECT_TRUE(rest.finished);
  ASSERT_FALSE(rest.balls.empty());
  EXPECT_EQ(rest.balls.front().number, 2);
}

TEST_F(PersonMatch, ChoosesHisBowlerAndFieldOnTheBowlingCardAndTheNextOverHasThem) {
  crease::SimMatch& m = Start("opp");
  // An over of slow balls: both meters stopped at once.
  auto legalBalls = [&] { return CONTROLLER::TeamList.at(CONTROLLER::BattingTeamIndex).currentMatchBalls; };
  while (legalBalls() < 6) {
    ASSERT_TRUE(ContinueToBall());
    const size_t before = m.Balls().size();
    Tap(Key::S);
    Tap(Key::S);
    ASSERT_TRUE(StepUntil([&] { return m.Balls().size() > before; }, 60 * 60));
  }
  // The cards between the overs: the field panel comes with the bowling card.
  ASSERT_TRUE(StepUntil([&] {
    if (m.Ui().Find("FieldChoice")->IsShown()) return true;
    if (m.Platform().Frame() % 30 == 0) hands.Push(InputEvent::KeyDown(Key::S)), hands.Push(InputEvent::KeyUp(Key::S));
    return false;
  }, 60 * 60));
  ASSERT_TRUE(m.Ui().Find("BowlingCard")->IsShown()) << m.Ui().Describe();
  const int first = CONTROLLER::fielderChangeIndex;
  m.Ui().ClickOrThrow("FieldChoice/Next");
  m.Ui().ClickOrThrow("FieldChoice/Next");
  const int chosen = crease::StepFieldIndex(crease::StepFieldIndex(first, true, CONTROLLER::PowerPlay), true,
                                            CONTROLLER::PowerPlay);
  EXPECT_NE(chosen, first);
  EXPECT_EQ(CONTROLLER::fielderChangeIndex, chosen);
  EXPECT_EQ(m.Ui().root().Get<engine::ui::Label>("FieldChoice/Field").text(), crease::FieldLabel(chosen));
  // He picks the last bowler the card lets him choose.
  crease::BowlerChoice& card = m.Model().BowlingCard();
  int pick = -1;
  for (int i = 0; i < static_cast<int>(card.BowlersIndexArray.size()); ++i) {
    const std::string select = "BowlingCard/Rows/Row" + std::to_string(i) + "/Select";
    if (m.Ui().Find(select) && m.Ui().WhyNotUsable(select, engine::ui::Kind::Button).empty() && card.Choosable(i))
      pick = i;
  }
  ASSERT_GE(pick, 0);
  const int bowler = card.BowlersIndexArray.at(static_cast<size_t>(pick));
  m.Ui().ClickOrThrow("BowlingCard/Rows/Row" + std::to_string(pick) + "/Select");
  // Enter continues the card; the next ball is bowled by him and fielded with the chosen set.
  Tap(Key::Enter);
  ASSERT_TRUE(StepUntil([&] { return m.Ground().BallOwed(); }, 600));
  EXPECT_FALSE(m.Ui().Find("FieldChoice")->IsShown());
  EXPECT_EQ(m.Ground().Fielding().record().fieldSet, chosen);
  EXPECT_EQ(CONTROLLER::CurrentBowlerIndex, bowler);
}

}  // namespace
