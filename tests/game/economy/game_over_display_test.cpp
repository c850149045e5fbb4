// The earnings screen at the end of a match: what it pays, stores and shows.
#include <gtest/gtest.h>

#include "engine/store/memory_store.h"
#include "engine/time/wall_clock.h"
#include "game/core/controller.h"
#include "game/economy/game_over_display.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"

using namespace crease;
using namespace engine::ui;

namespace {
// The inputs go into CONTROLLER and the secure store, and the expected values are compared after
// the display has run. Of the stage fields, the display should read only the one belonging to the
// mode: 1 knockout, 2 league, 3 world cup.
struct Match {
  const char* what;
  int mode, stage, oversIndex;
  const char* difficulty;
  bool doubleRewards, autoplayed;
  int my, opp, oversPlayed, fours;
  // Expected.
  int coins, xp;
  // Compared character by character, so the leading space in " YOU WON, Based on NRR" is part of
  // the expectation.
  const char *result, *status, *text;
  bool replay;
};
}  // namespace

TEST(GameOverDisplay, PaysAndShowsAMatchOnce) {
  // In the first row 660 XP is 60 for five overs plus 600 for the win. Double rewards turn this
  // into 120 + 600 = 720, because the win's XP is not doubled, while the coins go from 150 to 300.
  // In the group tie two fours add 2 × 4 = 8 coins and 2 × 40 = 80 XP. The simulated final pays
  // 1.6 × 500 × 2 = 1600 for a loss.
  const Match matches[] = {
      {"quick 5 overs medium won", 0, 0, 1, "medium", false, false, 40, 30, 5, 0, 150, 660,
       "YOU WON", "THE MATCH", "", true},
      {"same with double rewards", 0, 0, 1, "medium", true, false, 40, 30, 5, 0, 300, 720,
       "YOU WON", "THE MATCH", "", true},
      {"world cup group tie", 3, 0, 3, "easy", false, false, 120, 120, 0, 2, 2000 + 8, 80,
       "MATCH TIED", "", "Points will be shared", false},
      {"knockout final lost, simulated", 1, 3, 3, "hard", false, true, 100, 101, 0, 0,
       static_cast<int>(1.6f * 500 * 2.0f), 0, "YOU LOST", "THE FINALS",
       "You are the T20 WORLD CUP CHAMPIONSHIP runner up!", false},
      {"league play-off tie counts as won on NRR", 2, 2, 2, "easy", false, false, 99, 99, 0, 0, 0,
       0, "MATCH TIED", " YOU WON, Based on NRR",
       "You have qualified for the finals of Zenith tournament!", false},
  };
  for (const Match& m : matches) {
    SCOPED_TRACE(m.what);
    // Fresh stores for each row keep counters such as "Matches Won" from carrying over into the
    // next row.
    engine::MemoryStore secure, plain;
    CONTROLLER::ResetToDefaults();
    ProgressStores::Install(&secure, &plain);
    LoadPlayerPrefs::InitializeGame();
    plain.SetInt("prefGoogleAuthenticated", 1);
    CONTROLLER::PlayModeSelected = m.mode;
    // The stage goes only into the field of the mode being played and the other two become 0, so
    // reading the wrong field would fail a row with a later stage.
    CONTROLLER::TournamentStage = m.mode == 1 ? m.stage : 0;
    CONTROLLER::ZenithIndiaTournamentStage = m.mode == 2 ? m.stage : 0;
    CONTROLLER::WCTournamentStage = m.mode == 3 ? m.stage : 0;
    CONTROLLER::oversSelectedIndex = m.oversIndex;
    CONTROLLER::difficultyMode = m.difficulty;
    CONTROLLER::QPDoubleRewards = m.doubleRewards;
    CONTROLLER::isAutoPlayed = m.autoplayed;
    CONTROLLER::TeamList.resize(2);
    CONTROLLER::TeamList[0].currentMatchScores = m.my;
    CONTROLLER::TeamList[1].currentMatchScores = m.opp;
    // The counter keys start with the mode number, for example "3CounterFour" for the world cup.
    secure.SetInt(std::to_string(m.mode) + "CounterPerOversPlayed", m.oversPlayed);
    secure.SetInt(std::to_string(m.mode) + "CounterFour", m.fours);
    // Modes 1, 2 and 3 all set "WCPaid", but the check further down expects it to be cleared only
    // in mode 3. In modes 1 and 2 it must still be 1.
    secure.SetInt(m.mode == 0 ? "QPPaid" : "WCPaid", 1);

    UiRoot ui;
    engine::ManualWallClock clock;
    engine::Random random(5);
    int syncs = 0;
    EconomyServices services{clock, random, nullptr, nullptr, {}, "Ground", {}};
    services.server.SyncPoints = [&] { ++syncs; };
    AchievementsSyncronizer sync(secure);
    MatchAchievements achievements(secure, plain, random, sync, nullptr);
    KitTable kits(secure, sync);
    GameOverDisplay display(ui, services, achievements, kits);
    display.ShowMe();
    display.ShowMe();  // a second show pays nothing more

    EXPECT_EQ(CONTROLLER::Coins, m.coins);
    // The default of -1 tells a missing key from a stored 0, which matters for the play-off row
    // that pays nothing.
    EXPECT_EQ(secure.GetInt("userCoins", -1), m.coins);
    EXPECT_EQ(CONTROLLER::XPs, m.xp);
    EXPECT_EQ(secure.GetInt("weeklyXP", -1), m.xp);
    // ShowMe ran twice, so one sync shows that the second call did not settle the match again.
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(ui.Get<Label>("Earnings/Result").text(), m.result);
    EXPECT_EQ(ui.Get<Label>("Earnings/Status").text(), m.status);
    EXPECT_EQ(ui.Get<Label>("Earnings/Text").text(), m.text);
    EXPECT_EQ(ui.Get<Label>("Earnings/Bonus").text(), std::to_string(m.coins));
    EXPECT_EQ(ui.Get<Button>("Earnings/Replay").visible(), m.replay);
    EXPECT_EQ(ui.Get<Image>("Earnings/DoubleBadge").visible(), m.doubleRewards && m.mode == 0);
    // Taken from the result label alone: the play-off tie that goes through on NRR does not count
    // as a match won.
    bool won = std::string(m.result) == "YOU WON";
    EXPECT_EQ(secure.GetInt("Matches Won", 0), won ? 1 : 0);
    EXPECT_EQ(secure.GetInt("Excelsior!", 0), won && !m.autoplayed ? 1 : 0);
    EXPECT_EQ(secure.GetInt(m.mode == 0 ? "QPPaid" : "WCPaid", -1), m.mode == 1 || m.mode == 2 ? 1 : 0);
    // The target is 1000 until the XP goes above it. No row earns more than 720, so "/ 1000" is
    // what gets compared here.
    EXPECT_EQ(ui.Get<Label>("Earnings/XPTarget").text(),
              "/ " + std::to_string(m.xp > 1000 ? 2000 : 1000));
    // The stores are locals of the loop body, so they are uninstalled before they go out of scope.
    ProgressStores::Install(nullptr, nullptr);
  }
  CONTROLLER::ResetToDefaults();
}

// The function takes stage, prefix and outcome as arguments, while the overs and difficulty come
// from CONTROLLER. A won stage 2 is worth 3000, and hard makes it 1.6 × 3000 = 4800.
TEST(GameOverDisplay, TournamentResultCoinsArePaidToTheBalance) {
  engine::MemoryStore secure, plain;
  CONTROLLER::ResetToDefaults();
  ProgressStores::Install(&secure, &plain);
  LoadPlayerPrefs::InitializeGame();
  CONTROLLER::PlayModeSelected = 3;
  CONTROLLER::oversSelectedIndex = 4;  // 30 overs
  CONTROLLER::difficultyMode = "hard";
  Label label("Coin");
  EXPECT_EQ(GetMatchResultCoin(2, "WC", true, &label), 4800);
  EXPECT_EQ(label.text(), "4800");
  EXPECT_EQ(secure.GetInt("userEarnedCoins", -1), 4800);
  ProgressStores::Install(nullptr, nullptr);
  CONTROLLER::ResetToDefaults();
}
