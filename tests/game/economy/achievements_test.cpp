// Achievements' levels, claims and once-per-match gates, and kit claims, through the match
// checks and the achievements screen.
#include <gtest/gtest.h>

#include "engine/store/memory_store.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/ui_root.h"
#include "game/core/controller.h"
#include "game/economy/achievement_manager.h"
#include "game/economy/achievement_records.h"
#include "game/economy/match_achievements.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

using namespace crease;
using namespace engine::ui;

namespace {

// The tests count achievements and kits, press claim buttons and save XP, then read the outcome
// from the secure store's keys, the synchronizer's record strings and the UI. A count passes
// through the match checks into both the keys and the records, and the achievements screen turns
// those into cards whose claims write back to the same places. CONTROLLER and ProgressStores hold
// static state shared by the whole process, so it is reset around each test. Counting depends on
// the match flags: they must be deleted before an achievement can count again in the same mode.
class AchievementsTest : public ::testing::Test {
 protected:
  // The build order follows the references: the match checks and the screen both take the
  // synchronizer, and the match checks also take the notice. The sign-in preference is set because
  // counts such as Centurion's are dropped without it.
  void SetUp() override {
    CONTROLLER::ResetToDefaults();
    ProgressStores::Install(&secure, &plain);
    plain.SetInt("prefGoogleAuthenticated", 1);
    sync = std::make_unique<AchievementsSyncronizer>(secure);
    notif = std::make_unique<AchievementNotif>(ui, nullptr);
    match = std::make_unique<MatchAchievements>(secure, plain, random, *sync, notif.get());
    screen = std::make_unique<AchievementManager>(ui, services, *sync);
  }
  // The installed stores are members of this fixture, so the static pointers must be cleared
  // before the members are destroyed or they would dangle into the next test.
  void TearDown() override {
    ProgressStores::Install(nullptr, nullptr);
    CONTROLLER::ResetToDefaults();
  }
  // The -1 default separates a key that was never written from one that holds 0.
  int Int(const std::string& key) { return static_cast<int>(secure.GetInt(key, -1)); }
  // Counts achievement `index` once, as a new match would.
  void CountInNewMatch(int index) {
    match->DeleteAchievementFlags();
    match->Count(index);
  }
  // Achievement numbers start at 1 and record entries at 0, so achievement 3 reads entry 2. The
  // text is level, count, then the count at the last claim, as in "1-10-10".
  std::string AchEntry(int index) {
    return JoinRecord({ParseRecord(sync->achDetails, kAchDetailsShape, "t")[index - 1]});
  }
  std::string Card(int index, const char* label) {
    return ui.Get<Label>("Achievements/Ach" + std::to_string(index) + "/" + label).text();
  }

  // Members are destroyed in reverse order, so the stores, services and UI outlive the objects
  // below that refer to them.
  engine::MemoryStore secure, plain;
  engine::Random random{7};
  engine::ManualWallClock clock;
  EconomyServices services{clock, random, nullptr, nullptr, {}, "MainMenu", {}};
  UiRoot ui;
  std::unique_ptr<AchievementsSyncronizer> sync;
  std::unique_ptr<AchievementNotif> notif;
  std::unique_ptr<MatchAchievements> match;
  std::unique_ptr<AchievementManager> screen;
};

}  // namespace

TEST_F(AchievementsTest, TheFirstCountStartsLevelOne) {
  CountInNewMatch(3);
  EXPECT_EQ(Int("Master Class"), 1);
  EXPECT_EQ(Int("Master Class Level"), 1);
  EXPECT_EQ(Int("Master Class Limit"), 25);
  EXPECT_GE(Int("Master Class Coins"), 40);
  EXPECT_LE(Int("Master Class Coins"), 60);
  EXPECT_EQ(AchEntry(3), "1-1-0");
  EXPECT_TRUE(ui.Get<Panel>("AchievementNotif").visible());
  EXPECT_EQ(ui.Get<Label>("AchievementNotif/Name").text(), "Master Class");
}

TEST_F(AchievementsTest, TheLimitCompletesTheLevelAndLaterCountsChangeNothing) {
  // Each count needs its own match; within one match the gate would hold the total at 1. Level 1's
  // limit is 25, so the last pass completes it.
  for (int i = 0; i < 25; ++i) CountInNewMatch(4);
  EXPECT_EQ(Int("Extreme Slogger"), 25);
  EXPECT_EQ(Int("Extreme Slogger ReachedMax"), 1);
  int coins = Int("Extreme Slogger Coins");
  // Each of the 25 counts earns 40 to 60 coins, and completing the level adds the same range for
  // each of them again: 1000 + 1000 at least, 1500 + 1500 at most.
  EXPECT_GE(coins, 25 * 40 + 25 * 40);
  EXPECT_LE(coins, 25 * 60 + 25 * 60);
  // The record moves to level 2 with a count of 0 at once, while the count key stays at 25 until
  // the claim.
  EXPECT_EQ(AchEntry(4), "2-0-0");
  // Joining both record strings gives one snapshot, so a change to either by the 26th count would
  // show.
  std::string records = sync->achDetails + sync->toUpdateAchDetails;
  CountInNewMatch(4);  // the 26th
  EXPECT_EQ(Int("Extreme Slogger"), 25);
  EXPECT_EQ(Int("Extreme Slogger Coins"), coins);
  EXPECT_EQ(sync->achDetails + sync->toUpdateAchDetails, records);

  screen->ShowMe();
  EXPECT_EQ(Card(4, "Coins"), std::to_string(coins));
  ASSERT_TRUE(ui.Click("Achievements/Ach4/Claim"));
  EXPECT_EQ(CONTROLLER::Coins, coins);
  EXPECT_EQ(Int("Extreme Slogger Level"), 2);
  EXPECT_EQ(Int("Extreme Slogger Limit"), 50);
  EXPECT_EQ(Int("Extreme Slogger"), 0);
  EXPECT_FALSE(secure.HasKey("Extreme Slogger ReachedMax"));
  EXPECT_EQ(Card(4, "Level"), "02");
  EXPECT_EQ(Card(4, "Cap"), "50");
  EXPECT_EQ(Card(4, "Coins"), "0");
  EXPECT_FALSE(ui.Get<Button>("Achievements/Ach4/Claim").interactable());
}

TEST_F(AchievementsTest, AClaimBeforeTheLimitMovesTheClaimMark) {
  for (int i = 0; i < 10; ++i) CountInNewMatch(14);
  screen->ShowMe();
  int waiting = std::stoi(Card(14, "Coins"));
  EXPECT_GE(waiting, 10 * 40);
  ASSERT_TRUE(ui.Click("Achievements/Ach14/Claim"));
  EXPECT_EQ(CONTROLLER::Coins, waiting);
  EXPECT_EQ(Int("Milk The Bowling ClaimedAt"), 10);
  // Ten counts are below the limit of 25, so the claim keeps level 1 and the count of 10 and only
  // moves the mark from 0 to 10.
  EXPECT_EQ(AchEntry(14), "1-10-10");
  EXPECT_FALSE(ui.Click("Achievements/Ach14/Claim"));  // nothing waiting
  CountInNewMatch(14);
  // Only the count after the claim is waiting. Had the ten paid ones stayed, the total would be at
  // least 11 * 40 = 440.
  EXPECT_GE(Int("Milk The Bowling Coins"), 40);
  EXPECT_LE(Int("Milk The Bowling Coins"), 60);
}

TEST_F(AchievementsTest, EachAchievementCountsOncePerMatchOfAMode) {
  BallSituation s;
  s.myTeamBats = true;
  s.boundaryStreak = 3;
  match->DeleteAchievementFlags();
  match->CheckForAchievementComplete(s);
  match->CheckForAchievementComplete(s);
  EXPECT_EQ(Int("Master Class"), 1);
  CONTROLLER::PlayModeSelected = 3;  // the gate is per mode
  match->CheckForAchievementComplete(s);
  EXPECT_EQ(Int("Master Class"), 2);
  CONTROLLER::PlayModeSelected = 0;
  // Mode 0's flag is still set from the first check, so returning to that mode alone would not let
  // the achievement count.
  match->DeleteAchievementFlags();
  match->CheckForAchievementComplete(s);
  EXPECT_EQ(Int("Master Class"), 3);
  // Bowling rows are not tested while batting.
  s.wicketStreak = 3;
  match->CheckForAchievementComplete(s);
  // The key is still missing, so the bowling row was not even started at 0.
  EXPECT_EQ(Int("Bowling Wizard"), -1);
}

TEST_F(AchievementsTest, AnAlmostThereNoticeIsRaisedOnceUntilTheStreakBreaks) {
  match->DeleteAchievementFlags();
  BallSituation s;
  s.myTeamBats = true;
  auto ball = [&](int streak) {
    s.boundaryStreak = streak;
    match->CheckForAchievementComplete(s);
    match->CheckForAchievementAlmostComplete(s);
    match->CheckIfAchievementMet(s);
  };
  ball(2);
  EXPECT_EQ(Int("Master Class Popup"), 1);
  EXPECT_EQ(ui.Get<Label>("AchievementNotif/Detail").text(), "One more four for Master Class.");
  // The panel is hidden by hand so that seeing it again can only come from a newly raised notice.
  ui.Get<Panel>("AchievementNotif").SetVisible(false);
  ball(2);
  EXPECT_FALSE(ui.Get<Panel>("AchievementNotif").visible());  // not again
  ball(0);
  EXPECT_EQ(Int("Master Class Popup"), 0);  // re-armed
  ball(2);
  EXPECT_TRUE(ui.Get<Panel>("AchievementNotif").visible());
}

TEST_F(AchievementsTest, SignInAndModeDecideWhatCountsAndWhatIsShown) {
  plain.SetInt("prefGoogleAuthenticated", 0);
  CountInNewMatch(13);
  EXPECT_FALSE(secure.HasKey("Centurion"));
  match->DeleteAchievementFlags();
  // True comes back with the flags just deleted and no win counted yet, so here it means the
  // achievement is still free to count.
  ASSERT_TRUE(match->CheckIfAlreadyAchieved(15));
  match->CountMatchWon();  // wins count without signing in
  EXPECT_EQ(Int("Excelsior!"), 1);
  EXPECT_TRUE(AchievementTable::achie15);

  plain.SetInt("prefGoogleAuthenticated", 1);
  CONTROLLER::PlayModeSelected = 4;  // super over: counted, no notice
  CountInNewMatch(13);
  EXPECT_EQ(Int("Centurion"), 1);
  EXPECT_FALSE(ui.Get<Panel>("AchievementNotif").visible());
}

TEST_F(AchievementsTest, KitsPayAtFiftyAndStartAgain) {
  KitTable kits(secure, *sync);
  // One short of the 50 a kit needs, to pin the boundary: the claim is refused at 49 and accepted
  // at 50.
  for (int i = 0; i < 49; ++i) kits.SetKitValues(2);
  screen->ShowMe();
  EXPECT_FALSE(ui.Click("Achievements/Kit2/ClaimPanel/Claim"));
  kits.SetKitValues(2);
  // A pending kit entry is count, then reset flag; kit 2 is entry 1.
  EXPECT_EQ(JoinRecord({ParseRecord(sync->toUpdateKitDetails, kToUpdateKitShape, "t")[1]}), "50-0");
  screen->ShowMe();
  EXPECT_EQ(ui.Get<Label>("Achievements/Kit2/Progress").text(), "50");
  ASSERT_TRUE(ui.Click("Achievements/Kit2/ClaimPanel/Claim"));
  EXPECT_GE(CONTROLLER::Coins, 100);
  EXPECT_LE(CONTROLLER::Coins, 300);
  EXPECT_EQ(Int("Sixes Hit"), 0);
  EXPECT_EQ(sync->kitDetails, "0|0|0|0|0");
  // The flag of 1 makes the merge replace the server's count instead of adding to it. Without it a
  // server still holding 50 would give the claimed progress back.
  EXPECT_EQ(sync->toUpdateKitDetails, "0-0|0-1|0-0|0-0|0-0");
  kits.SetKitValues(2);  // after a claim the pending entry carries the absolute count
  EXPECT_EQ(sync->toUpdateKitDetails, "0-0|1-1|0-0|0-0|0-0");
  CONTROLLER::PlayModeSelected = 6;  // multiplayer counts no kits
  kits.SetKitValues(2);
  EXPECT_EQ(Int("Sixes Hit"), 1);
}

TEST_F(AchievementsTest, SignOutResetsTheRecordsAndTheKeys) {
  for (int i = 0; i < 3; ++i) CountInNewMatch(5);
  sync->OnSignOut();
  // Sign-out writes starting values, count 0 and level 1, rather than removing the keys; a missing
  // key would read as -1.
  EXPECT_EQ(Int("Bowling Wizard"), 0);
  EXPECT_EQ(Int("Bowling Wizard Level"), 1);
  EXPECT_EQ(secure.GetString("achDetails", ""), ResetText(kAchDetailsShape));
  EXPECT_FALSE(sync->isRetrived);
}

TEST_F(AchievementsTest, XPMilestoneRowShowsTheStoredIndex) {
  struct Case {
    int xp, index;
    const char *amount, *coins, *tokens;
    // Coins are the amount / 100 and tokens the amount / 500, so 1000 gives 10 and 2. Index 17 is
    // the last milestone; 18 means all are claimed and hides the row, whatever the XP.
    bool claimable, shown;
  } cases[] = {{500, 0, "1000", "10", "2", false, true},
               {1500000, 17, "1000000", "10000", "2000", true, true},
               {3000, 18, "", "", "", false, false}};
  for (const Case& c : cases) {
    // XP is held both in CONTROLLER and in the store, so both are set to keep them in agreement.
    CONTROLLER::XPs = c.xp;
    secure.SetInt("userXP", c.xp);
    secure.SetInt("XPMilestoneIndex", c.index);
    screen->ValidateXPMilestones();
    Panel& row = ui.Get<Panel>("Achievements/XPMilestone");
    EXPECT_EQ(row.visible(), c.shown) << c.xp;
    if (!c.shown) continue;
    EXPECT_EQ(row.Get<Label>("Amount").text(), c.amount);
    EXPECT_EQ(row.Get<Label>("Coins").text(), c.coins);
    EXPECT_EQ(row.Get<Label>("Tokens").text(), c.tokens);
    EXPECT_EQ(row.Get<Button>("Claim").interactable(), c.claimable);
  }
}

// XP earned over several matches passes five milestones; each reward is then claimed in turn
// (xpAmount / 100 coins), the next is not claimable before it is passed, and a later save
// leaves the waiting reward where it is.
TEST_F(AchievementsTest, EveryMilestonePassedIsClaimedOnceInTurn) {
  // The total runs 600, 1200, 4200, 7000, 12000. The last save passes both 7500 and 10000, so one
  // save can leave more than one reward waiting.
  for (int xp : {600, 600, 3000, 2800, 5000}) SavePlayerPrefs::SaveUserXPs(xp, xp);
  ASSERT_EQ(Int("userXP"), 12000);
  screen->ShowMe();
  Panel& row = ui.Get<Panel>("Achievements/XPMilestone");
  int coins = 0;
  for (int amount : {1000, 2000, 5000, 7500, 10000}) {
    SCOPED_TRACE(amount);
    ASSERT_TRUE(row.visible());
    EXPECT_EQ(row.Get<Label>("Amount").text(), std::to_string(amount));
    ui.ClickOrThrow("Achievements/XPMilestone/Claim");
    coins += amount / 100;
    EXPECT_EQ(Int("userCoins"), coins);
    EXPECT_EQ(Int("userEarnedCoins"), coins);
  }
  EXPECT_EQ(row.Get<Label>("Amount").text(), "12500");
  EXPECT_FALSE(row.Get<Button>("Claim").interactable());
  // The method is called directly because the disabled button would stop the press before it
  // reached the claim's own check.
  screen->ClaimXPMilestone();  // a stale press pays nothing
  EXPECT_EQ(Int("userCoins"), coins);
  EXPECT_EQ(Int("XPMilestoneIndex"), 5);

  SavePlayerPrefs::SaveUserXPs(14000, 14000);  // 26000: past 12500 and 25000
  screen->ShowMe();
  // Saving XP does not move the index; only a claim does, so 12500 is still next although 25000 is
  // passed too.
  EXPECT_EQ(Int("XPMilestoneIndex"), 5);
  for (int amount : {12500, 25000}) {
    EXPECT_EQ(row.Get<Label>("Amount").text(), std::to_string(amount));
    ui.ClickOrThrow("Achievements/XPMilestone/Claim");
    coins += amount / 100;
  }
  // The first five claims paid 10 + 20 + 50 + 75 + 100 = 255, and these two add 125 + 250, making
  // 630.
  EXPECT_EQ(Int("userCoins"), coins);
  EXPECT_EQ(row.Get<Label>("Amount").text(), "50000");
  EXPECT_FALSE(row.Get<Button>("Claim").interactable());
}

// Past the last milestone its reward is paid once: a later XP save, or XP at 0 after a
// sign-out, does not bring a claimed reward back.
TEST_F(AchievementsTest, AClaimedMilestoneStaysClaimed) {
  // Starting at the last index tests the end of the table without claiming the 17 milestones
  // before it.
  secure.SetInt("XPMilestoneIndex", 17);
  SavePlayerPrefs::SaveUserXPs(1500000, 1500000);
  screen->ShowMe();
  ui.ClickOrThrow("Achievements/XPMilestone/Claim");
  EXPECT_EQ(Int("userCoins"), 10000);
  SavePlayerPrefs::SaveUserXPs(100, 100);
  screen->ShowMe();
  EXPECT_FALSE(ui.Get<Panel>("Achievements/XPMilestone").visible());
  EXPECT_EQ(Int("XPMilestoneIndex"), 18);

  // Index 3 means 1000, 2000 and 5000 are already paid. Working the index out again from an XP of
  // 0 would offer them a second time.
  secure.SetInt("XPMilestoneIndex", 3);
  SavePlayerPrefs::OnSignOut();
  screen->ShowMe();
  EXPECT_EQ(Int("XPMilestoneIndex"), 3);
}
