// The ground scene's pause screen leads to the autoplay offer, priced from the mode's entry
// fee, and an accepted offer plays the innings out through the match model.
#include "game/menus/match_scene.h"

#include <gtest/gtest.h>

#include "engine/store/memory_store.h"
#include "engine/time/wall_clock.h"
#include "game/core/controller.h"
#include "game/match/match_test_support.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/saved_match.h"
#include "game/persistence/save_player_prefs.h"
#include "game/presentation/pause_screen.h"
#include "game/ground/delivery/ground_controller.h"
#include "game/sim/match_ground.h"

namespace {

using crease::CONTROLLER;
using C = CONTROLLER;

struct SceneWorld {
  explicit SceneWorld(int tickets, bool onTheGround = false) {
    matchtest::SetUpMatch(3, 3, true);  // a World Cup match of 20 overs, the player batting first
    C::TeamList[0].rank = "3";
    C::TeamList[1].rank = "9";
    crease::ProgressStores::Install(&secure, &plain);
    crease::AutoSave::SetStore(&secure);
    crease::LoadPlayerPrefs::LoadProgress();
    crease::SavePlayerPrefs::SaveUserTickets(tickets, 0, tickets);
    secure.SetInt("WCOvers", 3);  // fee 50, so an autoplay costs 25
    if (onTheGround)
      scene = std::make_unique<crease::MatchScene>(context, clock, 1, crease::SimOptions{});
    else
      scene = std::make_unique<crease::MatchScene>(context, clock, 1);
  }
  ~SceneWorld() {
    scene.reset();
    crease::AutoSave::SetStore(nullptr);
    crease::ProgressStores::Install(nullptr, nullptr);
  }
  // Continues the screens before the first ball.
  void UpToTheFirstBall() {
    ASSERT_TRUE(scene->Start(7));
    for (int i = 0; i < 10 && !scene->match().Match().WaitingForBall(); ++i) {
      for (const std::string& path : scene->ui().Usable())
        if (path.ends_with("/Continue")) {
          ASSERT_TRUE(scene->Press(path));
          break;
        }
    }
    ASSERT_TRUE(scene->match().Match().WaitingForBall());
  }

  engine::MemoryStore secure, plain;
  crease::ModeContext context{secure, plain, 1};
  engine::ManualWallClock clock;
  std::unique_ptr<crease::MatchScene> scene;
};

TEST(MatchScene, PauseScreenSkipOpensTheAutoplayOffer) {
  struct Case {
    const char* name;
    int tickets;
    const char* text;
    const char* press;
    bool simulated;
    int ticketsAfter;
  };
  const Case cases[] = {
      {"enough tickets", 30, "Spend 25 Tickets to autoplay this Innings!", "Yes", true, 5},
      {"declined", 30, "Spend 25 Tickets to autoplay this Innings!", "No", false, 30},
      {"too few tickets", 24, "You don't have 25 Tickets to autoplay this Innings!", "OK", false, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneWorld w(c.tickets);
    w.UpToTheFirstBall();
    ASSERT_TRUE(w.scene->Press("Scoreboard/Pause"));
    ASSERT_TRUE(w.scene->Press("PauseScreen/Skip"));
    ASSERT_TRUE(w.scene->autoplayOffer().shown());
    EXPECT_EQ(w.scene->autoplayOffer().text(), c.text);
    ASSERT_TRUE(w.scene->Press(std::string("AutoplayOffer/") + c.press));
    EXPECT_FALSE(w.scene->autoplayOffer().shown());
    EXPECT_EQ(C::tickets, c.ticketsAfter);
    const crease::TeamInfo first = C::TeamList[0];
    const bool inningsDone = first.currentMatchBalls == 120 || first.currentMatchWickets == 10;
    EXPECT_EQ(inningsDone, c.simulated);
    EXPECT_EQ(C::isAutoPlayed, c.simulated);
    if (!c.simulated) {
      EXPECT_EQ(first.currentMatchBalls, 0);
      continue;
    }
    EXPECT_GT(first.currentMatchScores, 0);
    // The match saved at the innings break holds the simulated innings.
    C::TeamList[0].currentMatchScores = C::TeamList[0].currentMatchBalls = -1;
    ASSERT_TRUE(crease::AutoSave::LoadGame());
    EXPECT_EQ(C::TeamList[0].currentMatchScores, first.currentMatchScores);
    EXPECT_EQ(C::TeamList[0].currentMatchBalls, first.currentMatchBalls);
    EXPECT_EQ(C::TeamList[0].currentMatchWickets, first.currentMatchWickets);
  }
}

// On the ground, once the ball has left the bowler's hand, the pause screen's skip shows its
// note instead of the offer (before it the offer opens, as for a match from reports above).
TEST(MatchScene, OnTheGroundTheSkipWaitsForABallNotYetBowled) {
  SceneWorld w(30, /*onTheGround=*/true);
  ASSERT_TRUE(w.scene->OnTheGround());
  ASSERT_TRUE(w.scene->Start(7));
  crease::PauseScreen& pause = w.scene->ui().Screen<crease::PauseScreen>();
  const crease::GroundController& ground = w.scene->ground().Ground().Controller();
  for (int frame = 0; frame < 60 * 120 && !ground.ballReleased; ++frame) w.scene->Step();
  ASSERT_TRUE(ground.ballReleased);
  pause.Show("SCORE", "");
  ASSERT_TRUE(w.scene->Press("PauseScreen/Skip"));
  EXPECT_FALSE(w.scene->autoplayOffer().shown());
  EXPECT_TRUE(w.scene->ui().Get("PauseScreen/SkipNote").visible());
  EXPECT_EQ(C::tickets, 30);
}

}  // namespace
