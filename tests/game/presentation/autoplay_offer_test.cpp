// The pause screen's autoplay offer: by video when one is ready, otherwise for tickets, with
// its accept, decline and refusal paths.
#include <gtest/gtest.h>

#include "engine/services/local_ads.h"
#include "engine/ui/ui_root.h"
#include "game/match/match_test_support.h"
#include "game/match/simulated_overs.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"
#include "game/presentation/autoplay_offer.h"
#include "game/presentation/pause_screen.h"

namespace {

using crease::AutoplayOffer;
using crease::CONTROLLER;
using engine::AdBehaviour;
using engine::AdFormat;

// A paused match with one ball played, wired to a pause screen and an autoplay offer as the cases
// need it. Its lambdas capture this, so a scene must stay where it was built.
struct OfferScene {
  OfferScene(int tickets, int fee, AdBehaviour video, int mode = 0) : fee(fee) {
    matchtest::SetUpMatch(mode, 2, true);  // 10 overs a side
    CONTROLLER::TeamList[0].rank = "4";
    CONTROLLER::TeamList[1].rank = "6";
    crease::ProgressStores::Install(&secure, &plain);
    crease::LoadPlayerPrefs::LoadProgress();
    // Tickets are set through the save call, so the global and the store agree from the start.
    // They count as earned with nothing spent, which leaves the spent tally to show only what the
    // offer charges.
    crease::SavePlayerPrefs::SaveUserTickets(tickets, 0, tickets);
    ads.SetBehaviour(AdFormat::Rewarded, AutoplayOffer::kPlacement, video);
    crease::AutoSave::SetStore(&matchStore);
    match = std::make_unique<crease::ScriptedMatch>(matchStore);
    match->Start(4);
    match->Deliver(matchtest::Runs(1));
    autoplay = std::make_unique<crease::AutoPlay>(match->Model(), matchStore);
    pause = std::make_unique<crease::PauseScreen>(ui, std::vector<std::string>{});
    // The constructor parameter hides the member of the same name, and only this is captured,
    // hence this->fee.
    offer = std::make_unique<AutoplayOffer>(ui, &ads, *autoplay, *pause, [this] { return this->fee; });
    pause->onSkip = [this] { offer->Open(); };
    // The flag is read when the pause screen asks, so a test can change released after the scene
    // is built.
    pause->ballReleased = [this] { return released; };
    match->Model().GamePaused(true);
    pause->ShowForMatch(match->Model().ScoreStr, match->Model().OversStr);
  }
  // The offer holds a reference to the pause screen, so it is destroyed first. The progress stores
  // are uninstalled here because they are members and end with the scene.
  ~OfferScene() {
    offer.reset();
    pause.reset();
    crease::ProgressStores::Install(nullptr, nullptr);
  }
  // The first innings was played out by the simulation and the match went on to the second.
  bool Simulated() {
    // Ten overs are 60 balls, and a side can also be all out earlier, so either end counts as a
    // played-out innings.
    const crease::TeamInfo& first = CONTROLLER::TeamList[0];
    return CONTROLLER::currentInnings == 1 && (first.currentMatchBalls == 60 || first.currentMatchWickets == 10);
  }

  int fee;
  bool released = false;
  engine::MemoryStore secure, plain, matchStore;
  // Members are built in this order and destroyed in reverse: the queue must exist before the ad
  // service that is given it, and the ui before the screens that refer to it.
  engine::MainLoopQueue queue;
  engine::LocalAdService ads{queue};
  engine::ui::UiRoot ui;
  std::unique_ptr<crease::ScriptedMatch> match;
  std::unique_ptr<crease::AutoPlay> autoplay;
  std::unique_ptr<crease::PauseScreen> pause;
  std::unique_ptr<AutoplayOffer> offer;
};

// Each case opens the offer from the pause screen, presses one button, and then checks the match,
// the tickets and the pause together. A ready video wins over tickets, even when the player could
// pay.
TEST(AutoplayOffer, VideoOrTicketsAcceptedDeclinedOrRefused) {
  struct Case {
    const char* name;
    AdBehaviour video;
    int tickets, fee;
    const char* text;
    const char* press;  // the button pressed on the offer
    bool simulated;
    int ticketsAfter;
  };
  // The ticket price is half the fee, rounded down, but at least 1: a fee of 5 costs 2, 125 costs
  // 62, and 1 costs 1 instead of 0. A video that is skipped or fails leaves both the innings and
  // the tickets as they were.
  const Case cases[] = {
      {"video watched", AdBehaviour::Completes, 5, 5, "Watch a video to autoplay this Innings!", "Yes", true, 5},
      {"video closed early", AdBehaviour::Skipped, 5, 5, "Watch a video to autoplay this Innings!", "Yes", false, 5},
      {"video failed", AdBehaviour::Fails, 0, 5, "Watch a video to autoplay this Innings!", "Yes", false, 0},
      {"video declined", AdBehaviour::Completes, 5, 5, "Watch a video to autoplay this Innings!", "No", false, 5},
      {"tickets: half the fee", AdBehaviour::NotReady, 5, 5, "Spend 2 Tickets to autoplay this Innings!", "Yes", true, 3},
      {"tickets: at least one", AdBehaviour::NotReady, 1, 1, "Spend 1 Tickets to autoplay this Innings!", "Yes", true, 0},
      {"tickets: a big fee", AdBehaviour::NotReady, 70, 125, "Spend 62 Tickets to autoplay this Innings!", "Yes", true, 8},
      {"tickets declined", AdBehaviour::NotReady, 5, 5, "Spend 2 Tickets to autoplay this Innings!", "No", false, 5},
      {"too few tickets", AdBehaviour::NotReady, 1, 5, "You don't have 2 Tickets to autoplay this Innings!", "OK", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfferScene s(c.tickets, c.fee, c.video);
    ASSERT_TRUE(s.ui.Click("PauseScreen/Skip"));
    ASSERT_TRUE(s.offer->shown());
    EXPECT_EQ(s.offer->text(), c.text);
    // With too few tickets the offer is only a notice, so OK takes the place of Yes.
    bool tooFew = std::string(c.press) == "OK";
    EXPECT_EQ(static_cast<bool>(s.ui.Find("AutoplayOffer/Yes")->IsShown()), !tooFew);
    EXPECT_EQ(static_cast<bool>(s.ui.Find("AutoplayOffer/OK")->IsShown()), tooFew);
    ASSERT_TRUE(s.ui.Click(std::string("AutoplayOffer/") + c.press));
    EXPECT_FALSE(s.offer->shown());
    // The offer closes on the press, but the video's result arrives through the queue, so nothing
    // can be checked until it is pumped.
    s.queue.Pump();  // the video's outcome
    s.match->Pump();
    EXPECT_EQ(s.Simulated(), c.simulated);
    EXPECT_EQ(CONTROLLER::tickets, c.ticketsAfter);
    // The fallback of -1 makes a missing key fail, even in the cases where 0 tickets are expected.
    EXPECT_EQ(crease::ReadInt(s.secure, "userTickets", -1), c.ticketsAfter);
    EXPECT_EQ(CONTROLLER::spendTickets, c.tickets - c.ticketsAfter);
    // A simulated innings leaves the pause; otherwise the match stays paused on its ball.
    EXPECT_EQ(s.pause->shown(), !c.simulated);
    EXPECT_EQ(s.match->Model().isGamePaused, !c.simulated);
  }
}

// The price is 2, so 4 tickets are enough when the offer opens. Spending 3 meanwhile leaves 1,
// which shows that the balance is checked again on Yes and not only when the offer is drawn.
TEST(AutoplayOffer, AYesThatFindsTooFewTicketsChargesNothing) {
  OfferScene s(4, 5, AdBehaviour::NotReady);
  ASSERT_TRUE(s.ui.Click("PauseScreen/Skip"));
  crease::SavePlayerPrefs::SaveUserTickets(-3, 3, 0);  // spent while the offer was up
  ASSERT_TRUE(s.ui.Click("AutoplayOffer/Yes"));
  EXPECT_TRUE(s.ui.Get("AutoplayNotice").IsShown());
  EXPECT_EQ(s.ui.Get<engine::ui::Label>("AutoplayNotice/Title").text(), "INSUFFICIENT TICKETS");
  EXPECT_EQ(s.ui.Get<engine::ui::Label>("AutoplayNotice/Text").text(),
            "Insufficient tickets! You can buy tickets from the store");
  // This is 4 - 3: the refused offer took nothing more.
  EXPECT_EQ(CONTROLLER::tickets, 1);
  EXPECT_FALSE(s.Simulated());
  ASSERT_TRUE(s.ui.Click("AutoplayNotice/OK"));
  EXPECT_FALSE(s.ui.Get("AutoplayNotice").IsShown());
}

TEST(AutoplayOffer, NotOfferedOnceTheBallIsReleasedNorInTheChallenges) {
  {
    // The inner block ends this scene, and with it the installed stores, before the next scene
    // installs its own.
    OfferScene s(5, 5, AdBehaviour::NotReady);
    s.released = true;
    ASSERT_TRUE(s.ui.Click("PauseScreen/Skip"));
    EXPECT_FALSE(s.offer->shown());
    EXPECT_TRUE(s.ui.Get("PauseScreen/SkipNote").IsShown());
  }
  for (int mode : {4, 5}) {
    OfferScene s(5, 5, AdBehaviour::Completes, mode);
    EXPECT_FALSE(s.ui.Get("PauseScreen/Skip").IsShown());
    // Skip is hidden in these modes, so Open is called directly to show that the offer itself
    // refuses, even with a video ready.
    s.offer->Open();
    EXPECT_FALSE(s.offer->shown());
    EXPECT_EQ(CONTROLLER::tickets, 5);
  }
}

}  // namespace
