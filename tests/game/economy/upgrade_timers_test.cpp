// Timed upgrades through the upgrade screen, across restarts of the process.
#include "economy_scene.h"

#include "engine/log.h"
#include "game/economy/stored_time.h"
#include "game/economy/upgrade_state.h"
#include "game/persistence/save_player_prefs.h"

using namespace crease;
using namespace engine::ui;
using economytest::EconomySceneTest;

namespace {
// Sets the bought points and saves them, so that the total is still there after a restart. The
// screen reads it on the next ShowMe.
void SetPowerTotal(int bought) {
  CONTROLLER::boughtPowerSubGrade = bought;
  SavePlayerPrefs::SetPowerUpDetails();
}
}  // namespace

TEST_F(EconomySceneTest, AnUpgradeSurvivesRestartsAndCompletesDaysLater) {
  GiveCoins(1000);
  scene->powerUps->ShowMe();
  EXPECT_EQ(scene->ui.Get<Label>("PowerUps/Power/Price").text(), "50");
  ASSERT_TRUE(scene->ui.Click("PowerUps/Power/Upgrade"));
  EXPECT_EQ(CONTROLLER::Coins, 950);
  EXPECT_EQ(scene->uploads, 1);
  // Starting cost 50 coins and began a 300 s timer, so 30 s later the label reads four and a half
  // minutes.
  Hours(0.5 / 60);  // 30 s
  scene->Frame();
  EXPECT_TRUE(scene->ui.Get<Panel>("PowerUps/Power/Running").IsShown());
  EXPECT_EQ(scene->ui.Get<Label>("PowerUps/Power/Running/Timer").text(), "00:04:30");
  EXPECT_TRUE(CONTROLLER::powerUpgradeTimerStarted);

  Restart();  // killed during the upgrade
  EXPECT_EQ(CONTROLLER::Coins, 950);
  Hours(0.5 / 60);
  scene->Frame();
  // 300 s less 30 s before the restart and 30 s after it leaves 240, so the end time has to come
  // from storage and not from a count kept in memory.
  EXPECT_EQ(scene->timers->upgradeRemaining[0], 240);
  EXPECT_EQ(CONTROLLER::totalPowerSubGrade, 0);

  Restart();
  // Far more than the 240 s left has passed, so a single frame has to credit the 10 points and
  // remove the stored end time.
  Hours(72);  // three days later
  scene->Frame();
  EXPECT_EQ(CONTROLLER::boughtPowerSubGrade, 10);
  EXPECT_FALSE(upgrades::IsRunning(0));
  EXPECT_FALSE(scene->secure().HasKey("ubPowerUpgrade"));
  // The end time is gone by now. If completion did not clear it, this frame would add a second 10
  // points.
  scene->Frame();  // completes once only
  EXPECT_EQ(CONTROLLER::boughtPowerSubGrade, 10);

  Restart();
  EXPECT_EQ(CONTROLLER::totalPowerSubGrade, 10);
  // The default of -1 tells a missing key apart from a stored number.
  EXPECT_EQ(scene->secure().GetInt("powerBSG", -1), 10);
}

TEST_F(EconomySceneTest, ALongUpgradeCountsDownOverRestartsAndShowsDays) {
  SetPowerTotal(250);  // grade 5: 20 hours
  // Enough XP that the refusal tested further down cannot get in the way here.
  CONTROLLER::XPs = 1000000;
  GiveCoins(20000);
  scene->powerUps->ShowMe();
  ASSERT_TRUE(scene->ui.Click("PowerUps/Power/Upgrade"));
  EXPECT_EQ(CONTROLLER::Coins, 10000);
  Restart();
  Hours(10);
  scene->Frame();
  EXPECT_EQ(scene->ui.Get<Label>("PowerUps/Power/Running/Timer").text(), "10:00:00");
  Restart();
  // 10 and 10.5 hours make 20.5, half an hour past the 20-hour timer. The total of 260 is 10
  // points into grade 5, so the grade itself stays.
  Hours(10.5);
  scene->Frame();
  EXPECT_EQ(CONTROLLER::totalPowerSubGrade, 260);
  EXPECT_EQ(CONTROLLER::powerGrade, 5);
}

// Each refused row fails on one condition and has plenty of the others it would need, so the
// popup's title shows which check stopped it. XP matters only when the 10 points would reach the
// next grade: 290 + 10 is 300, grade 6, while 280 + 10 stays in grade 5 and starts with the same
// 90000 XP.
TEST_F(EconomySceneTest, StartingIsRefusedWithoutInternetCoinsOrXP) {
  struct Case {
    const char* what;
    bool online;
    int coins, total, xp;
    const char* title;
    const char* text;
  } cases[] = {
      {"offline", false, 100000, 0, 0, "NO INTERNET", "Please check your internet connection"},
      {"too few coins", true, 49, 0, 0, "INSUFFICIENT COINS", "You need more Coins!"},
      {"grade 5, 40 into the band, too little XP", true, 100000, 290, 90000, "INSUFFICIENT XP",
       "You need to have a minimum of 800000 XP to upgrade to the next grade"},
      {"grade 5, 30 into the band", true, 100000, 280, 90000, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Wiped before the restart, because otherwise the restarted game would load the coins and the
    // running upgrade of the previous case.
    scene->secure().DeleteAll();  // a fresh profile for each case
    Restart();
    SetPowerTotal(c.total);
    CONTROLLER::XPs = c.xp;
    GiveCoins(c.coins);
    // Set after Restart, as are the coins and XP, so that the case's own values are in force when
    // the button is clicked. The lambda refers to an element of cases, which lives until the test
    // ends.
    scene->services.internet = [&c] { return c.online; };
    scene->powerUps->ShowMe();
    ASSERT_TRUE(scene->ui.Click("PowerUps/Power/Upgrade"));
    EconomyPopup& popup = scene->powerUps->popup();
    // An empty title marks a row in which the upgrade is expected to start.
    if (*c.title) {
      EXPECT_TRUE(popup.shown());
      EXPECT_EQ(popup.title(), c.title);
      EXPECT_EQ(popup.text(), c.text);
      EXPECT_FALSE(upgrades::IsRunning(0));
      EXPECT_EQ(CONTROLLER::Coins, c.coins);  // nothing charged
      ASSERT_TRUE(scene->ui.Click("PowerUpsPopup/OK"));
    } else {
      EXPECT_FALSE(popup.shown());
      EXPECT_TRUE(upgrades::IsRunning(0));
      EXPECT_EQ(CONTROLLER::Coins, c.coins - 10000);
    }
  }
}

TEST_F(EconomySceneTest, FinishNowChargesTheStepsLeftAndTheNextFrameCompletes) {
  SetPowerTotal(100);  // grade 2: 3600 s, 40 coins a step
  GiveCoins(1000);
  scene->powerUps->ShowMe();
  ASSERT_TRUE(scene->ui.Click("PowerUps/Power/Upgrade"));
  EXPECT_EQ(CONTROLLER::Coins, 600);
  // Half of the 3600 s is left, which is ten steps of 180 s at 40 coins, so the label must read
  // 400.
  Hours(0.5);
  scene->Frame();
  EXPECT_EQ(scene->ui.Get<Label>("PowerUps/Power/Running/FinishCoins").text(), "400");
  ASSERT_TRUE(scene->ui.Click("PowerUps/Power/Running/FinishNow"));
  EXPECT_EQ(CONTROLLER::Coins, 200);
  // The click takes the coins, and the points are credited by the frame that finds the time used
  // up. The new total of 110 is 10 points into grade 2.
  scene->Frame();
  EXPECT_EQ(CONTROLLER::totalPowerSubGrade, 110);
  EXPECT_FALSE(scene->ui.Get<Panel>("PowerUps/Power/Running").visible());
  EXPECT_EQ(scene->ui.Get<Label>("PowerUps/Power/Progress").text(), "10/50");
}

// 450 coins less the 400 for starting leaves 50, too few for the 400 that finishing costs at half
// time. The frame after the refusal shows that the end time was not moved either.
TEST_F(EconomySceneTest, FinishNowWithTooFewCoinsChargesNothing) {
  SetPowerTotal(100);
  GiveCoins(450);
  scene->powerUps->ShowMe();
  ASSERT_TRUE(scene->ui.Click("PowerUps/Power/Upgrade"));
  Hours(0.5);
  scene->Frame();
  ASSERT_TRUE(scene->ui.Click("PowerUps/Power/Running/FinishNow"));
  EXPECT_EQ(scene->powerUps->popup().title(), "INSUFFICIENT COINS");
  EXPECT_EQ(CONTROLLER::Coins, 50);
  scene->Frame();
  EXPECT_TRUE(upgrades::IsRunning(0));
}

TEST_F(EconomySceneTest, ARewardedVideoTakesSixMinutesOff) {
  GiveCoins(50);
  // Agility has index 2 in the upgrade calls, but its video placement is named with a 3.
  scene->local.ads.SetBehaviour(engine::AdFormat::Rewarded, "Upgrade3", engine::AdBehaviour::Completes);
  scene->powerUps->ShowMe();
  ASSERT_TRUE(scene->ui.Click("PowerUps/Agility/Upgrade"));
  clock.AdvanceSeconds(10);  // 290 s left
  scene->Frame();
  ASSERT_TRUE(scene->ui.Click("PowerUps/Agility/Running/Video"));
  scene->Frame();  // the video completes: the end moves into the past
  // 290 s less 360 s is 70 s in the past, and this second frame is the one that sees it and
  // credits the points.
  scene->Frame();
  EXPECT_EQ(CONTROLLER::totalAgilitySubGrade, 10);
  EXPECT_FALSE(upgrades::IsRunning(2));
}

TEST_F(EconomySceneTest, AnUnreadableEndTimeRestartsTheUpgradeInsteadOfFinishingIt) {
  GiveCoins(50);
  scene->powerUps->ShowMe();
  ASSERT_TRUE(scene->ui.Click("PowerUps/Control/Upgrade"));
  // Overwrites the end time that the click has just stored, then restarts so that the game has to
  // read the bad text.
  scene->secure().SetString("ubControlUpgrade", "tomorrow");
  Restart();
  scene->Frame();
  EXPECT_TRUE(upgrades::IsRunning(1));
  // The full 300 s again: a value that cannot be read must neither complete the upgrade nor lose
  // it. The next check shows that a readable time was written back, so a further restart would not
  // begin the wait anew.
  EXPECT_EQ(scene->timers->upgradeRemaining[1], 300);
  EXPECT_EQ(DecodeStoredTime(scene->secure().GetString("ubControlUpgrade")).kind,
            StoredTime::Kind::Time);
  clock.AdvanceSeconds(301);
  scene->Frame();
  EXPECT_EQ(CONTROLLER::totalControlSubGrade, 10);
}

// Coins and XP are ample, so only the grade can be what stops the sale. The rules give a band of 0
// at 1300, yet the label has to show a full 250/250.
TEST_F(EconomySceneTest, TheTopGradeShowsItsBadgeAndSellsNothing) {
  SetPowerTotal(1300);
  GiveCoins(1000000);
  CONTROLLER::XPs = 10000000;
  scene->powerUps->ShowMe();
  EXPECT_TRUE(scene->ui.Get<Image>("PowerUps/Power/MaxBadge").IsShown());
  EXPECT_FALSE(scene->ui.Click("PowerUps/Power/Upgrade"));  // hidden
  EXPECT_EQ(scene->ui.Get<Label>("PowerUps/Power/Progress").text(), "250/250");
  EXPECT_EQ(scene->ui.Get<Label>("PowerUps/Power/Grade").text(), "10/10");
}

// The label rounds progress down to whole tens: 49 points read 40/50, and 299, which is 49 into
// grade 5, reads the same. Crossing 300 changes the band to 250 and lowers the price from 10000 to
// 4000.
TEST_F(EconomySceneTest, ProgressLabelsFollowTheBands) {
  struct Case {
    int total;
    const char *progress, *grade, *price;
  } cases[] = {{0, "0/50", "0/10", "50"},     {49, "40/50", "0/10", "50"},
               {299, "40/50", "5/10", "10000"}, {300, "0/250", "6/10", "4000"},
               {1290, "240/250", "9/10", "100000"}};
  for (const Case& c : cases) {
    SetPowerTotal(c.total);
    scene->powerUps->ShowMe();
    EXPECT_EQ(scene->ui.Get<Label>("PowerUps/Power/Progress").text(), c.progress) << c.total;
    EXPECT_EQ(scene->ui.Get<Label>("PowerUps/Power/Grade").text(), c.grade) << c.total;
    EXPECT_EQ(scene->ui.Get<Label>("PowerUps/Power/Price").text(), c.price) << c.total;
  }
}
