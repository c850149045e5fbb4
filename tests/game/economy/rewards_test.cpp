// The spin wheel's prizes, the free daily spin, and the seven-day series that ends in the
// daily reward, across restarts on a moving calendar clock.
#include "economy_scene.h"

#include "game/economy/upgrade_state.h"
#include "game/persistence/save_player_prefs.h"

using namespace crease;
using namespace engine::ui;
using economytest::EconomySceneTest;

namespace {
// With all other shares at zero, the sums before this prize stay at 0, so its interval starts at
// the bottom of the range.
void OnlyPrize(SpinWheel_Probability& prizes, int prize) {
  prizes.jsonItemPercent.fill(0);
  prizes.jsonItemPercent[prize] = 100.01f;  // every draw lands in this prize's interval
}
std::string Text(economytest::Scene& s, const char* path) { return s.ui.Get<Label>(path).text(); }
}  // namespace

TEST_F(EconomySceneTest, EveryWheelPrize) {
  // Coins and tickets are drawn from a range, so the row gives inclusive limits, and 0 to 0 means
  // that the balance must not move. Each turn costs one of the three spins, which leaves 2 except
  // for prize 5.
  struct Case {
    int prize;
    const char *top, *button;
    int coinsLow, coinsHigh, ticketsLow, ticketsHigh, spinsAfter;
    // Index into the upgrades: 0 is power, 1 control and 2 agility, matching the panel texts of
    // prizes 11, 4 and 1.
    int attribute;  // -1: none
  } cases[] = {
      {0, "YOU HAVE WON", "CLAIM NOW", 300, 600, 0, 0, 2, -1},
      {1, "YOU HAVE WON", "CLAIM NOW", 0, 0, 0, 0, 2, 2},
      {2, "YOU HAVE WON", "CLAIM NOW", 0, 0, 3, 5, 2, -1},
      {3, "YOU HAVE WON", "CLAIM NOW", 500, 1000, 0, 0, 2, -1},
      {4, "YOU HAVE WON", "CLAIM NOW", 0, 0, 0, 0, 2, 1},
      {5, "YOU HAVE WON", "CLAIM NOW", 0, 0, 0, 0, 3, -1},  // the turn's spin comes back
      {6, "YOU HAVE WON", "CLAIM NOW", 0, 0, 0, 0, 2, -1},
      {7, "YOU HAVE WON", "CLAIM NOW", 0, 0, 12, 20, 2, -1},
      {8, "YOU HAVE WON", "CLAIM NOW", 1000, 3000, 0, 0, 2, -1},
      {9, "Better Luck Next Time", "OK", 0, 0, 0, 0, 2, -1},
      {10, "YOU HAVE WON", "CLAIM NOW", 0, 0, 6, 10, 2, -1},
      {11, "YOU HAVE WON", "CLAIM NOW", 0, 0, 0, 0, 2, 0},
  };
  // Empty for coin and ticket prizes, whose text is built below from the amount really won. For
  // prize 9 the empty text is itself the expectation.
  const char* panelText[] = {"", "+10 agility sub-grades!", "", "", "+10 control sub-grades!",
                             "+ 1 Free Spin", "    2X Rewards in Quick Play", "", "", "", "",
                             "+10 power sub-grades!"};
  for (const Case& c : cases) {
    SCOPED_TRACE("prize " + std::to_string(c.prize));
    // The store is wiped before the restart, so that the new scene loads no coins, tickets, spins
    // or upgrades from the previous prize.
    scene->secure().DeleteAll();
    Restart();
    SavePlayerPrefs::SaveSpins(3);
    OnlyPrize(scene->prizes, c.prize);
    scene->wheel->ShowMe();
    EXPECT_EQ(Text(*scene, "SpinWheel/RemainingSpins"), "3");
    ASSERT_TRUE(scene->ui.Click("SpinWheel/Spin"));
    EXPECT_EQ(SpinWheel::index, c.prize);
    // Each of the twelve slots covers 30 degrees, and 1080 adds three full turns. Prize 4 gives
    // 360 - (120 + 1080) = -840. These whole numbers are exact in a float, so comparing for
    // equality works.
    EXPECT_EQ(scene->wheel->wheelAngle, 360.0f - (30.0f * c.prize + 1080.0f));
    EXPECT_EQ(Text(*scene, "SpinWheel/Result/TopText"), c.top);
    EXPECT_EQ(scene->ui.Get<Button>("SpinWheel/Result/SpinAgain").text(), c.button);
    std::string shown = Text(*scene, "SpinWheel/Result/SpinWheelSubPanelText");
    // The balance started at 0, so Coins is the amount won and can be compared with the limits
    // directly.
    EXPECT_GE(CONTROLLER::Coins, c.coinsLow);
    EXPECT_LE(CONTROLLER::Coins, c.coinsHigh);
    EXPECT_GE(CONTROLLER::tickets, c.ticketsLow);
    EXPECT_LE(CONTROLLER::tickets, c.ticketsHigh);
    std::string expected = c.coinsHigh     ? std::to_string(CONTROLLER::Coins) + " Coins"
                           : c.ticketsHigh ? std::to_string(CONTROLLER::tickets) + " Tickets"
                                           : panelText[c.prize];
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(CONTROLLER::FreeSpin, c.spinsAfter);
    EXPECT_EQ(Text(*scene, "SpinWheel/RemainingSpins"), std::to_string(c.spinsAfter));
    // All three upgrades are checked, so a grant to the wrong one fails as well as a missing one.
    for (int a = 0; a < 3; ++a)
      EXPECT_EQ(upgrades::Earned(a), a == c.attribute ? 10 : 0) << "attribute " << a;
    EXPECT_EQ(scene->secure().HasKey("doubleRewards"), c.prize == 6);
    EXPECT_EQ(CONTROLLER::pageName, "spinAgain");
    ASSERT_TRUE(scene->ui.Click("SpinWheel/Result/SpinAgain"));
    EXPECT_EQ(CONTROLLER::pageName, "spinWheel");  // spins are left
  }
}

// The end is fixed by the first win. The second comes an hour later and would move the end to
// three hours if it extended the time, but the rewards must be over at 2.1 hours.
TEST_F(EconomySceneTest, DoubleRewardsLastTwoHoursAndASecondWinDoesNotExtendThem) {
  SavePlayerPrefs::SaveSpins(2);
  OnlyPrize(scene->prizes, 6);
  scene->wheel->ShowMe();
  ASSERT_TRUE(scene->ui.Click("SpinWheel/Spin"));
  scene->Frame();
  EXPECT_TRUE(CONTROLLER::QPDoubleRewards);
  Hours(1);
  ASSERT_TRUE(scene->ui.Click("SpinWheel/Result/SpinAgain"));
  ASSERT_TRUE(scene->ui.Click("SpinWheel/Spin"));  // wins double rewards again
  // Restarting in the middle shows that the running time is read back from the store and does not
  // begin again.
  Restart();
  Hours(0.9);
  scene->Frame();
  EXPECT_TRUE(CONTROLLER::QPDoubleRewards);
  Hours(0.2);  // 2 h 6 min after the first win
  scene->Frame();
  EXPECT_FALSE(CONTROLLER::QPDoubleRewards);
  // When the time is up both stored keys must go, so that a later win can start a new period.
  EXPECT_FALSE(scene->secure().HasKey("doubleRewards"));
  EXPECT_FALSE(scene->secure().HasKey("ubDoubleRewards"));
}

TEST_F(EconomySceneTest, AnUpgradePrizeAtTheTopGradeGrantsNothing) {
  // 1300 already counts as the top grade, so the ten sub-grades of prize 11 have nowhere to go.
  CONTROLLER::boughtPowerSubGrade = 1300;
  SavePlayerPrefs::SetPowerUpDetails();
  // With a single spin, none is left after the turn. That is why the result button leads to the
  // landing page here and not back to the wheel.
  SavePlayerPrefs::SaveSpins(1);
  OnlyPrize(scene->prizes, 11);
  scene->wheel->ShowMe();
  ASSERT_TRUE(scene->ui.Click("SpinWheel/Spin"));
  EXPECT_EQ(Text(*scene, "SpinWheel/Result/TopText"), "Oops!!! you have already reached Max upgrade");
  EXPECT_EQ(CONTROLLER::earnedPowerSubGrade, 0);
  ASSERT_TRUE(scene->ui.Click("SpinWheel/Result/SpinAgain"));
  EXPECT_EQ(CONTROLLER::pageName, "landingPage");  // no spins left: the wheel closes
  EXPECT_FALSE(scene->ui.Get<Panel>("SpinWheel").visible());
}

TEST_F(EconomySceneTest, SpinningWithoutSpinsConsumesNothingAndOffersAVideo) {
  scene->local.ads.SetBehaviour(engine::AdFormat::Rewarded, "FreeSpin", engine::AdBehaviour::Completes);
  scene->wheel->ShowMe();
  EXPECT_FALSE(scene->ui.Get<Button>("SpinWheel/Spin").visible());
  ASSERT_TRUE(scene->ui.Click("SpinWheel/Video"));
  // The click only starts the video, and the spin is checked after the next frame.
  scene->Frame();
  EXPECT_EQ(CONTROLLER::FreeSpin, 1);
  // Spinning is done through the button; with the spin back the wheel turns once.
  SavePlayerPrefs::SaveSpins(-1);
  // Called directly because the result panel with its button is not open. SaveSpins(-1) has just
  // taken the earned spin back, so this must open the popup and leave the count at 0, not -1.
  scene->wheel->SpinAgainButtonClicked();
  EXPECT_EQ(CONTROLLER::pageName, "nospin");
  EXPECT_EQ(scene->wheel->popup().title(), "INSUFFICIENT SPINS");
  EXPECT_EQ(scene->wheel->popup().text(), "Watch a video to get a FREE SPIN.");
  EXPECT_EQ(CONTROLLER::FreeSpin, 0);
  EXPECT_FALSE(scene->ui.Get<Panel>("SpinWheel/Result").visible());
  // Changed before OK is clicked, because OK asks for the video. The same popup then reports that
  // there is none.
  scene->local.ads.SetBehaviour(engine::AdFormat::Rewarded, "FreeSpin", engine::AdBehaviour::NotReady);
  ASSERT_TRUE(scene->ui.Click("SpinWheelPopup/OK"));
  EXPECT_EQ(scene->wheel->popup().text(), "No video available at this time");
}

TEST_F(EconomySceneTest, TheFreeDailySpinComesBackADayLater) {
  EXPECT_TRUE(scene->timers->showSpinPopup);
  scene->dailySpin->ShowMe();
  ASSERT_TRUE(scene->ui.Click("DailySpin/Claim"));
  EXPECT_EQ(CONTROLLER::FreeSpin, 1);
  EXPECT_TRUE(scene->ui.Get<Panel>("SpinWheel").IsShown());
  EXPECT_FALSE(scene->timers->showSpinPopup);
  // The scene is restarted twice while the wait runs, so the 24 hours have to be counted from the
  // stored time: 23.9 hours is too early, and 0.2 more makes 24.1.
  Restart();
  Hours(23.9);
  scene->Frame();
  EXPECT_FALSE(scene->timers->showSpinPopup);
  // Asking for the panel while the wait is still running must not open it.
  scene->dailySpin->ShowMe();
  EXPECT_FALSE(scene->dailySpin->shown());
  Restart();
  Hours(0.2);
  scene->Frame();
  EXPECT_TRUE(scene->timers->showSpinPopup);
  EXPECT_FALSE(scene->secure().HasKey("freeSpinTimer"));
  EXPECT_FALSE(scene->secure().HasKey("ubFreeSpin"));
  // The returning offer adds no spin by itself. The 1 is still the spin claimed on the first day,
  // kept through both restarts.
  EXPECT_EQ(CONTROLLER::FreeSpin, 1);
}

TEST_F(EconomySceneTest, TheSevenDaySeriesEndsInTheDailyReward) {
  int paid = 0;
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    Restart();
    // Set again after each restart, before StartDayRewards is called.
    scene->timers->loggedIn = true;
    // Not a day yet since the last claim: nothing offered.
    if (day > 0) {
      // The clock moves 23 hours and then 1.5 more, so the day's offer is tested on both sides of
      // the 24 hour mark.
      Hours(23);
      scene->timers->StartDayRewards();
      scene->Frame();
      EXPECT_FALSE(scene->sevenDays->showMe);
      Hours(1.5);
      scene->Frame();
      EXPECT_TRUE(scene->sevenDays->showMe);
      scene->sevenDays->ShowMe();  // the menu opens the offer
    } else {
      // On the first day nothing has been claimed yet, so StartDayRewards shows the panel at once.
      // On later days the frame only raises showMe.
      scene->timers->StartDayRewards();
      EXPECT_TRUE(scene->sevenDays->shown());
    }
    // The amount grows by 500 a day, from 500 on day 0 to 3500 on day 6.
    EXPECT_EQ(Text(*scene, ("SevenDaysRewards/Day" + std::to_string(day) + "/Text").c_str()),
              "<size=60>" + std::to_string(500 * (day + 1)) +
                  "</size><size=40>\nCOINS\nREWARDED</size>");
    if (day > 0) {
      EXPECT_EQ(Text(*scene, "SevenDaysRewards/Day0/Text"),
                "<size=60>500</size>\nCOINS\n<size=50>CLAIMED</size>");
    }
    int before = CONTROLLER::Coins;
    ASSERT_TRUE(scene->ui.Click("SevenDaysRewards/Claim"));
    EXPECT_EQ(CONTROLLER::Coins - before, 500 * (day + 1));
    paid += 500 * (day + 1);
    // The stored count goes from 6 after the first claim to 0 after the last, which ends the
    // series.
    EXPECT_EQ(scene->secure().GetInt("remainingDays", -1), 6 - day);
    EXPECT_FALSE(scene->ui.Click("SevenDaysRewards/Claim"));  // hidden: one claim per day
  }
  EXPECT_EQ(paid, 14000);
  EXPECT_FALSE(scene->sevenDays->IsAvailable());
  // The seventh claim also starts the wait for the daily reward, which is why that panel stays
  // closed at 23 hours and opens at 24.5.
  EXPECT_TRUE(scene->secure().HasKey("DailyRewards"));

  Restart();
  Hours(23);
  scene->timers->StartDayRewards();
  EXPECT_FALSE(scene->daily->shown());
  Restart();
  Hours(1.5);
  scene->timers->StartDayRewards();
  ASSERT_TRUE(scene->daily->shown());
  int before = CONTROLLER::Coins;
  ASSERT_TRUE(scene->ui.Click("DailyRewards/Claim"));
  EXPECT_EQ(CONTROLLER::Coins - before, 250);
  // The next one a day later.
  Hours(25);
  scene->Frame();
  EXPECT_TRUE(scene->daily->showMe);
}

TEST_F(EconomySceneTest, VideosDoubleTheSeventhDayAndTheDailyReward) {
  scene->local.ads.SetDefault(engine::AdFormat::Rewarded, engine::AdBehaviour::Completes);
  // One remaining day means the seventh, worth 3500, so doubling it pays 7000.
  scene->secure().SetInt("remainingDays", 1);
  scene->timers->loggedIn = true;
  scene->timers->StartDayRewards();  // the first read starts the day's timer
  Hours(25);
  scene->timers->StartDayRewards();
  ASSERT_TRUE(scene->sevenDays->showMe);
  scene->sevenDays->ShowMe();
  ASSERT_TRUE(scene->ui.Click("SevenDaysRewards/Double"));
  scene->Frame();
  EXPECT_EQ(CONTROLLER::Coins, 7000);
  EXPECT_EQ(scene->sevenDays->remainingDays, 0);
  Hours(25);
  scene->timers->StartDayRewards();
  ASSERT_TRUE(scene->daily->shown());
  ASSERT_TRUE(scene->ui.Click("DailyRewards/Double"));
  scene->Frame();
  scene->Frame();  // a late second outcome would not pay again
  // The daily reward of 250 is doubled to 500 and added to the 7000 from before.
  EXPECT_EQ(CONTROLLER::Coins, 7500);
}

TEST_F(EconomySceneTest, FreeRewardVideosPayCoinsOrTickets) {
  scene->local.ads.SetDefault(engine::AdFormat::Rewarded, engine::AdBehaviour::Completes);
  ASSERT_TRUE(scene->ui.Click("FreeRewards/Coins"));
  scene->Frame();
  ASSERT_TRUE(scene->ui.Click("FreeRewards/Tickets"));
  scene->Frame();
  EXPECT_EQ(CONTROLLER::Coins, 50);
  EXPECT_EQ(CONTROLLER::earnedCoins, 50);
  EXPECT_EQ(CONTROLLER::tickets, 2);
  EXPECT_EQ(CONTROLLER::pageName, "FreeTickets");
  ASSERT_TRUE(scene->ui.Click("FreeRewardsPopup/OK"));
  // From here no video is ready. The click must report that and pay nothing, which the unchanged
  // balances after the restart confirm.
  scene->local.ads.SetDefault(engine::AdFormat::Rewarded, engine::AdBehaviour::NotReady);
  ASSERT_TRUE(scene->ui.Click("FreeRewards/Coins"));
  EXPECT_EQ(CONTROLLER::pageName, "noVid");
  EXPECT_EQ(scene->freeRewards->popup().title(), "NO VIDEO");
  Restart();
  EXPECT_EQ(CONTROLLER::Coins, 50);
  EXPECT_EQ(CONTROLLER::tickets, 2);
}
