// The save operations: balances never go below 0 and carry their tallies, the XP milestone
// index, upgrade grades, sign-out, and writes that cannot be stored.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log.h"
#include "engine/store/preference_stores.h"
#include "game/persistence/save_player_prefs.h"
#include "progress_fixture.h"
#include "support/process.h"

using crease::CONTROLLER;
using crease::SavePlayerPrefs;

namespace {

// One currency's store keys, globals and save call, so a single test body can run against each
// row. The pointers let the test overwrite a global before the save and read it back after.
struct Balance {
  const char* name;
  const char* balance_key;
  const char* spent_key;
  const char* earned_key;
  int* balance;
  int* spent;
  int* earned;
  void (*save)(int, int, int);
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// save. A new row gets the whole case table below without further code.
const Balance kBalances[] = {
    {"coins", "userCoins", "userSpendCoins", "userEarnedCoins", &CONTROLLER::Coins,
     &CONTROLLER::spendCoins, &CONTROLLER::earnedCoins,
     [](int a, int s, int e) { SavePlayerPrefs::SaveUserCoins(a, s, e); }},
    {"tickets", "userTickets", "userSpendTickets", "userEarnedTickets", &CONTROLLER::tickets,
     &CONTROLLER::spendTickets, &CONTROLLER::earnedTickets,
     [](int a, int s, int e) { SavePlayerPrefs::SaveUserTickets(a, s, e); }},
};

// The amount is signed and goes to the balance, while spent and earned are added to their own
// tallies and are not derived from it. In the first row 300 - 500 would be -200, so the balance
// stops at 0, yet the spent tally still takes the full 500. In the last row 2147483000 + 5000
// would pass the largest int, so the balance stays at 2147483647.
TEST_F(ProgressTest, BalancesAddSignedAmountsFromTheStoredValuesAndStopAtZero) {
  struct Case {
    int stored_balance, stored_spent, stored_earned;
    int amount, spent, earned;
    int balance_after, spent_after, earned_after;
  } cases[] = {
      {300, 0, 0, -500, 500, 0, 0, 500, 0},          // a purchase beyond the balance
      {300, 20, 10, -120, 120, 0, 180, 140, 10},     // an ordinary purchase
      {50, 0, 7, 250, 0, 250, 300, 0, 257},          // a reward
      {2147483000, 0, 0, 5000, 0, 0, 2147483647, 0, 0},  // no overflow past the top
  };
  for (const Balance& b : kBalances) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(b.name) + " amount " + std::to_string(c.amount));
      // All three keys are rewritten for each case, so a row never starts from the result of the
      // row before it.
      secure.SetInt(b.balance_key, c.stored_balance);
      secure.SetInt(b.spent_key, c.stored_spent);
      secure.SetInt(b.earned_key, c.stored_earned);
      *b.balance = 999;  // the stored values win over the globals
      b.save(c.amount, c.spent, c.earned);
      // The global and the stored value must agree after a save, so both are checked against the
      // same expected number.
      EXPECT_EQ(*b.balance, c.balance_after);
      EXPECT_EQ(*b.spent, c.spent_after);
      EXPECT_EQ(*b.earned, c.earned_after);
      EXPECT_EQ(secure.GetInt(b.balance_key), c.balance_after);
      EXPECT_EQ(secure.GetInt(b.spent_key), c.spent_after);
      EXPECT_EQ(secure.GetInt(b.earned_key), c.earned_after);
    }
  }
}

// With no key stored, the save starts from the globals: 40 + 10 gives 50 coins and 3 + 10 gives 13
// earned. The spent tally is written as well, although nothing was spent.
TEST_F(ProgressTest, WithoutStoredValuesTheGlobalsAreTheStartingPoint) {
  CONTROLLER::Coins = 40;
  CONTROLLER::earnedCoins = 3;
  SavePlayerPrefs::SaveUserCoins(10, 0, 10);
  EXPECT_EQ(secure.GetInt("userCoins"), 50);
  EXPECT_EQ(secure.GetInt("userEarnedCoins"), 13);
  EXPECT_EQ(secure.GetInt("userSpendCoins"), 0);
  // Spins obey the same floor as the balances: 1 - 3 would be -2, and 0 is stored.
  CONTROLLER::FreeSpin = 1;
  SavePlayerPrefs::SaveSpins(-3);
  EXPECT_EQ(secure.GetInt("userSpins"), 0);
}

// The stored index is the next milestone reward to claim: an XP save creates it at the first
// milestone once XP passes it, and never moves one that is stored (only a claim does).
TEST_F(ProgressTest, XPMilestoneIndexStartsAtTheFirstMilestoneAndWaitsForClaims) {
  // The first milestone must be passed, not just reached: 1000 XP writes no index and 1001 writes
  // 0. Without a stored index even 1500000 XP gives 0, not the highest milestone passed, so no
  // reward is jumped over. A stored index stays put, also when XP is low, as with 500 XP and index
  // 4.
  struct Case {
    int xp;
    int stored;  // -1: no index stored before the save
    int index;   // -1: nothing written
  } cases[] = {{999, -1, -1}, {1000, -1, -1}, {1001, -1, 0},   {2000, -1, 0},
               {12501, -1, 0}, {1500000, -1, 0}, {12501, 2, 2}, {1500000, 17, 17},
               {1500000, 18, 18}, {500, 4, 4}};
  // Both XP counters follow the same rules but keep separate totals and separate indexes, so the
  // table runs once for each pair of keys.
  struct Kind {
    const char* xp_key;
    const char* index_key;
    void (*save)(int, int);
  } kinds[] = {
      {"userXP", "XPMilestoneIndex", [](int a, int e) { SavePlayerPrefs::SaveUserXPs(a, e); }},
      {"arcadeXPs", "ArcadeXPMilestoneIndex",
       [](int a, int e) { SavePlayerPrefs::SaveUserArcadeXPs(a, e); }},
  };
  for (const auto& k : kinds) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(k.index_key) + " " + std::to_string(c.xp) + " stored " +
                   std::to_string(c.stored));
      // The index written by an earlier case has to go, or the cases that expect no key would find
      // one.
      secure.DeleteAll();
      // With 0 stored, the amount added is also the total after the save, so c.xp serves as both
      // input and expected value.
      secure.SetInt(k.xp_key, 0);
      if (c.stored >= 0) secure.SetInt(k.index_key, c.stored);
      k.save(c.xp, c.xp);
      EXPECT_EQ(secure.GetInt(k.xp_key), c.xp);
      // An absent key is checked with HasKey because 0 is a valid index, the first milestone, and
      // must not be confused with nothing written.
      if (c.index < 0) {
        EXPECT_FALSE(secure.HasKey(k.index_key));
      } else {
        EXPECT_EQ(secure.GetInt(k.index_key), c.index);
      }
    }
  }
}

// Only the sum of earned and bought points decides the grade: 20 + 29 = 49 is still grade 0, and
// 50 is grade 1. The steps are not even, since 300 and 549 are both grade 6 and 550 is grade 7.
// The grade stops at 10 for 2000 points, and a negative total gives 0.
TEST_F(ProgressTest, UpgradeGradesComeFromTheSubGradeTotals) {
  struct Case {
    int earned, bought, grade;
  } cases[] = {{0, 0, 0},     {20, 29, 0},   {0, 50, 1},    {100, 200, 6},  {0, 549, 6},
               {50, 500, 7},  {300, 750, 9}, {0, 1300, 10}, {500, 1500, 10}, {-80, 0, 0}};
  for (const auto& c : cases) {
    // The totals in the table all differ, so the sum alone identifies the failing case.
    SCOPED_TRACE(c.earned + c.bought);
    // SetPowerUpDetails takes no arguments: it reads these globals, so they must be set before the
    // call.
    CONTROLLER::earnedControlSubGrade = c.earned;
    CONTROLLER::boughtControlSubGrade = c.bought;
    SavePlayerPrefs::SetPowerUpDetails();
    EXPECT_EQ(CONTROLLER::totalControlSubGrade, c.earned + c.bought);
    EXPECT_EQ(CONTROLLER::controlGrade, c.grade);
    EXPECT_EQ(secure.GetInt("controlGrade"), c.grade);
    EXPECT_EQ(secure.GetInt("controlESG"), c.earned);
    EXPECT_EQ(secure.GetInt("controlBSG"), c.bought);
  }
  // Control points must not leak into the other two upgrades, whose grades and points still read
  // 0.
  for (const char* key : {"powerGrade", "powerESG", "powerBSG", "agilityGrade", "agilityESG",
                          "agilityBSG"})
    EXPECT_EQ(secure.GetInt(key), 0) << key;
}

// The values start out non-zero so that the zeros checked afterwards come from the sign-out.
TEST_F(ProgressTest, SigningOutZeroesTheBalancesAndTalliesAndRefreshesTheMeter) {
  CONTROLLER::Coins = 800;
  CONTROLLER::tickets = 4;
  CONTROLLER::XPs = 5000;
  CONTROLLER::sixMeterCount = 12;
  CONTROLLER::totalPowerSubGrade = 120;
  CONTROLLER::boughtPowerSubGrade = 100;
  CONTROLLER::earnedTickets = 9;
  CONTROLLER::sfxVolume = 0.5f;
  // This tally is set in the store only, so reading 0 later shows that the stored value was
  // cleared too.
  secure.SetInt("userSpendCoins", 70);
  // A count of -1 cannot be mistaken for the expected 0, so the check on it also proves that the
  // callback ran.
  int meter = -1;
  engine::log::Capture log;
  SavePlayerPrefs::OnSignOut(true, [&](int count) { meter = count; });
  for (const char* key : {"userCoins", "userTickets", "userXP", "ArcadeSixes", "userSpendCoins",
                          "userEarnedCoins", "userSpendTickets", "userEarnedTickets",
                          "userEarnedXP"})
    EXPECT_EQ(secure.GetInt(key), 0) << key;
  EXPECT_EQ(CONTROLLER::boughtPowerSubGrade, 0);
  EXPECT_EQ(CONTROLLER::earnedTickets, 0);
  // The 0.5 is the effects volume set above: signing out writes the settings with that volume
  // kept.
  EXPECT_EQ(secure.GetString("Settings"), "0|0|1|0.5|1");
  EXPECT_EQ(meter, 0);
  EXPECT_TRUE(log.Contains("DATA CLEARED coins: 0 tickets: 0"));
}

// The fill is the count over 30, so 12 gives 0.4, and it is capped at 1. The label is not capped:
// 34 sixes read "34/30" with a full bar.
TEST_F(ProgressTest, TheSixesMeterShowsTheClaimButtonWhenFull) {
  struct Case {
    int count;
    float fill;
    const char* label;
    bool claim;
  } cases[] = {{0, 0, "0/30", false}, {12, 0.4f, "12/30", false}, {30, 1, "30/30", true},
               {34, 1, "34/30", true}};
  for (const auto& c : cases) {
    auto view = crease::SixesMeterFor(c.count);
    EXPECT_FLOAT_EQ(view.fill, c.fill) << c.count;
    EXPECT_EQ(view.label, c.label);
    EXPECT_EQ(view.show_claim, c.claim);
  }
}

TEST(ProgressWrites, AWriteThatCannotBeStoredIsLoggedAndTheGameGoesOn) {
  testsupport::TempDir dir;
  // The temporary stream closes at the end of this statement, so the damaged key file is on disk
  // before the stores are opened.
  std::ofstream(dir.path() + "/" + engine::kStoreKeyFileName) << "damaged\n";
  auto stores = engine::OpenPreferenceStores(dir.path());  // the encrypted half refuses writes
  crease::CONTROLLER::ResetToDefaults();
  crease::ProgressStores::Install(stores.secure.get(), stores.plain.get());
  engine::log::Capture log;
  SavePlayerPrefs::SaveUserCoins(100, 0, 100);
  // The installed pointers refer to stores owned by this test, so they are taken out before those
  // are destroyed.
  crease::ProgressStores::Install(nullptr, nullptr);
  // The failed write does not undo the change in memory, so play continues with the new balance.
  EXPECT_EQ(CONTROLLER::Coins, 100);
  EXPECT_TRUE(log.Contains("error: Could not store preference value: userCoins"));
  crease::CONTROLLER::ResetToDefaults();
}

}  // namespace
