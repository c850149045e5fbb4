/*
 * Walks the toss page through its states: calling, coin in the air, won or lost, then loading the
 * match. Buttons are clicked by path, time is moved on by hand with Run(), and the random source
 * is chosen by its first draws so that the coin and the computer's decision are known beforehand.
 * Choices come out in the CONTROLLER globals and in the host callbacks, which record the scene and
 * the number of match set-ups. After a lost toss a rewarded video can reopen the call, and its
 * result arrives through a queue that the test pumps.
 */
#include "game/presentation/toss_page.h"

#include <gtest/gtest.h>

#include "engine/services/local_ads.h"
#include "engine/store/memory_store.h"
#include "presentation_fixture.h"

namespace crease {
namespace {

using engine::AdBehaviour;
using engine::AdFormat;
using engine::ui::Button;
using engine::ui::Label;

class TossPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SetUpTwoSides();
    CONTROLLER::PlayModeSelected = 0;
    // Mode 0 reads this key, which is why a started match ends up with overs index 2.
    store.SetInt("QPOvers", 2);
    host.loadScene = [this](const std::string& scene) { loaded = scene; };
    host.perMatchInit = [this] { ++inits; };
  }
  // Runs the game clock for `seconds`.
  void Run(double seconds) {
    // Sixty steps make a second, and adding 0.5 rounds to the nearest whole step, so 2.2 seconds
    // are 132 steps. The clock moves before the scheduler runs, so due work sees the new time.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      clock.Advance();
      scheduler.Update();
    }
  }
  // A random source whose first draw of 0..99 is `draw`, found by trying seeds.
  static engine::Random RandomWithFirstDraw(int draw, int second = -1) {
    // The search has no upper end: draw must lie in 0 to 99, and second in 0 to 3 or be negative
    // to accept any value. The order of draws has to match the page's, coin first and computer's
    // decision second.
    for (uint64_t seed = 1;; ++seed) {
      engine::Random probe(seed);
      if (probe.RangeInclusive(0, 99) != draw) continue;
      if (second >= 0 && probe.RangeInclusive(0, 3) != second) continue;
      // Starts again from the seed, because probe has already used up the draws the page is meant
      // to get.
      return engine::Random(seed);
    }
  }
  std::string Text(const std::string& path) { return ui.Get<Label>(path).text(); }

  engine::ui::UiRoot ui;
  engine::GameClock clock;
  // Members are built in the order they are declared, so the clock must stand above the scheduler,
  // and the queue above the ad service.
  engine::Scheduler scheduler{clock};
  engine::MemoryStore store;
  engine::MainLoopQueue queue;
  engine::LocalAdService ads{queue};
  TossHost host;
  std::string loaded;
  int inits = 0;
};

TEST_F(TossPageTest, CoinFallsByTheDraw) {
  struct Case { int draw; const char* call; bool won; const char* outcome; };
  // First calls heads and Second calls tails; 50 and 51 are the two sides of the coin's border.
  for (const Case& c : {Case{50, "First", true, "HEADS"}, Case{51, "First", false, "TAILS"},
                        Case{51, "Second", true, "TAILS"}, Case{0, "Second", false, "HEADS"}}) {
    engine::ui::UiRoot root;
    engine::Random rng = RandomWithFirstDraw(c.draw);
    TossPage page(root, scheduler, rng, store, &ads, host);
    page.Show();
    root.ClickOrThrow("Toss/Back");  // usable before the call
    page.Show();
    root.ClickOrThrow(std::string("Toss/") + c.call);
    EXPECT_FALSE(root.Get("Toss/Back").visible());
    EXPECT_FALSE(root.Click("Toss/First")) << "buttons wait while the coin is in the air";
    Run(0.2);
    EXPECT_EQ(root.Get<Label>("Toss/Outcome").text(), c.outcome) << c.draw;
    // The coin's face is already readable after 0.2 seconds, but the toss is not decided until
    // later.
    EXPECT_EQ(page.state(), TossPage::State::Tossing);
    Run(2.0);
    EXPECT_EQ(page.state(), c.won ? TossPage::State::Won : TossPage::State::Lost) << c.draw;
    EXPECT_EQ(root.Get<Label>("Toss/Title").text(), c.won ? "TOSS WON!" : "TOSS LOST");
  }
}

TEST_F(TossPageTest, WonTossButtonsMeanBatAndBowl) {
  for (auto [button, meFirst] : {std::pair{"Toss/First", 1}, std::pair{"Toss/Second", 0}}) {
    engine::ui::UiRoot root;
    engine::Random rng = RandomWithFirstDraw(10);  // heads
    TossPage page(root, scheduler, rng, store, &ads, host);
    // Neither 0 nor 1, so the check below passes only if the button really wrote its choice.
    CONTROLLER::meFirstBatting = 7;
    page.Show();
    root.ClickOrThrow("Toss/First");  // call heads
    Run(2.2);
    EXPECT_EQ(root.Get<Label>("Toss/Text").text(), "You have won the toss, choose to. . .");
    EXPECT_EQ(root.Get<Button>("Toss/First").text(), "BAT");
    EXPECT_EQ(root.Get<Button>("Toss/Second").text(), "BOWL");
    root.ClickOrThrow(button);
    EXPECT_EQ(page.userSelectedTo, "heads") << "a second press is a choice, never a new call";
    EXPECT_EQ(CONTROLLER::meFirstBatting, meFirst);
    EXPECT_EQ(page.state(), TossPage::State::Loading);
  }
  EXPECT_EQ(loaded, "Ground");
  EXPECT_EQ(CONTROLLER::oversSelectedIndex, 2);
  EXPECT_TRUE(CONTROLLER::SceneIsLoading);
  // One set-up for each of the two matches started in the loop.
  EXPECT_EQ(inits, 2);
}

TEST_F(TossPageTest, LostTossComputerDecides) {
  struct Case { int draw; const char* text; };
  for (const Case& c :
       {Case{1, "Rivertown HAVE WON THE TOSS, AND ELECTED TO BAT FIRST."},
        Case{2, "Rivertown HAVE WON THE TOSS, AND ELECTED TO BOWL FIRST."}}) {
    engine::ui::UiRoot root;
    engine::Random rng = RandomWithFirstDraw(80, c.draw);  // tails against a heads call
    TossPage page(root, scheduler, rng, store, &ads, host);
    page.Show();
    root.ClickOrThrow("Toss/First");
    Run(2.2);
    EXPECT_EQ(root.Get<Label>("Toss/Text").text(), c.text);
    // A draw of 0 or 1 sends the computer in to bat, which leaves the user second.
    EXPECT_EQ(CONTROLLER::meFirstBatting, c.draw < 2 ? 0 : 1);
    EXPECT_FALSE(root.Get("Toss/First").visible());
    EXPECT_FALSE(root.Get("Toss/TossAgain").visible()) << "no video is ready";
    root.ClickOrThrow("Toss/Continue");
    EXPECT_EQ(loaded, "Ground");
  }
}

TEST_F(TossPageTest, TossAgainAfterAWatchedVideo) {
  struct Case { AdBehaviour video; bool online; bool tossesAgain; };
  for (const Case& c : {Case{AdBehaviour::Completes, true, true},
                        Case{AdBehaviour::Skipped, true, false},
                        Case{AdBehaviour::Completes, false, false}}) {
    engine::ui::UiRoot root;
    engine::MainLoopQueue q;
    engine::LocalAdService videos(q);
    videos.SetBehaviour(AdFormat::Rewarded, TossPage::kVideoPlacement, c.video);
    // A copy, so that the online check of this case does not spill over into the fixture's host.
    TossHost h = host;
    h.isOnline = [&] { return c.online; };
    engine::Random rng = RandomWithFirstDraw(80);
    TossPage page(root, scheduler, rng, store, &videos, h);
    page.Show();
    root.ClickOrThrow("Toss/First");
    Run(2.2);
    root.ClickOrThrow("Toss/TossAgain");
    EXPECT_EQ(root.Get<Label>("Toss/Popup/Heading").text(), "REDO TOSS");
    EXPECT_EQ(root.Get<Label>("Toss/Popup/Text").text(), "Watch a video to redo the toss?");
    EXPECT_FALSE(root.Click("Toss/Continue"));
    root.ClickOrThrow("Toss/Popup/Yes");
    // The video's outcome is handed over through the queue, so it must be pumped before the state
    // is read.
    q.Pump();
    // A new toss needs both a connection and a video watched to the end. Otherwise the page stays
    // on the lost toss, and Continue is offered again.
    EXPECT_EQ(page.state(), c.tossesAgain ? TossPage::State::Calling : TossPage::State::Lost);
    EXPECT_EQ(root.Get("Toss/Continue").IsShown(), !c.tossesAgain);
    if (c.tossesAgain) {
      // The old call and coin must be wiped, and the buttons must read as a call again instead of
      // a choice to bat or bowl.
      EXPECT_EQ(page.userSelectedTo, "");
      EXPECT_EQ(page.coinStatus, "");
      EXPECT_FALSE(root.Get("Toss/Coin").visible());
      EXPECT_EQ(root.Get<Button>("Toss/First").text(), "HEADS");
    }
  }
}

TEST_F(TossPageTest, DecliningTheVideoKeepsTheComputersDecision) {
  // Makes a video ready; without one the button to toss again is not shown.
  ads.SetBehaviour(AdFormat::Rewarded, TossPage::kVideoPlacement, AdBehaviour::Completes);
  engine::Random rng = RandomWithFirstDraw(80);
  TossPage page(ui, scheduler, rng, store, &ads, host);
  page.Show();
  ui.ClickOrThrow("Toss/First");
  Run(2.2);
  ui.ClickOrThrow("Toss/TossAgain");
  ui.ClickOrThrow("Toss/Popup/No");
  queue.Pump();
  EXPECT_TRUE(ads.Shows().empty());
  EXPECT_EQ(page.state(), TossPage::State::Lost);
  ui.ClickOrThrow("Toss/Continue");
  EXPECT_EQ(loaded, "Ground");
}

TEST_F(TossPageTest, OversChoiceByMode) {
  store.SetInt("T20Overs", 3);
  store.SetInt("PakOvers", 4);
  store.SetInt("WCOvers", 99);  // not a match length: ignored
  struct Case { int mode; const char* type; int want; };
  // Types or modes without a stored, usable value keep the index set before the toss: nothing is
  // stored for "Zenith", and mode 4 has no key.
  for (const Case& c : {Case{0, "", 2}, Case{1, "", 3}, Case{2, "PAK", 4}, Case{2, "Zenith", 1},
                        Case{3, "", 1}, Case{4, "", 1}}) {
    engine::ui::UiRoot root;
    CONTROLLER::PlayModeSelected = c.mode;
    CONTROLLER::tournamentType = c.type;
    // Set again for each case, since the case before may have left its own index here.
    CONTROLLER::oversSelectedIndex = 1;
    engine::Random rng = RandomWithFirstDraw(10);
    // No ad service is passed, so the page must get through a won toss without one.
    TossPage page(root, scheduler, rng, store, nullptr, host);
    page.Show();
    root.ClickOrThrow("Toss/First");
    Run(2.2);
    // The first press called heads, which the draw of 10 wins; this one chooses to bat, and the
    // overs index is read after it.
    root.ClickOrThrow("Toss/First");
    EXPECT_EQ(CONTROLLER::oversSelectedIndex, c.want) << c.mode << c.type;
  }
}

}  // namespace
}  // namespace crease
