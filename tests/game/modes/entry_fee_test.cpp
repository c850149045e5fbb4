// Entry fees: the fee table and the stored length choice, the quick-play replay, the menu's
// ticket sources, and fees given back after a process was killed before the first
// saved ball.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <random>
#include <sys/wait.h>

#include "engine/log.h"
#include "engine/store/preference_stores.h"
#include "engine/ui/ui_root.h"
#include "game/modes/replay_payment.h"
#include "game/modes/entry_fees.h"
#include "game/modes/ticket_sources.h"
#include "game/persistence/load_player_prefs.h"
#include "mode_test_support.h"
#include "support/child_process.h"
#include "support/process.h"

namespace crease {
namespace {

using engine::ui::Label;
using testing::FreshProfile;

TEST(EntryFees, TableByModeAndStoredLength) {
  struct Case { int mode; const char* type; const char* key; int overs; int fee; };
  const Case cases[] = {
      {0, "", "QPOvers", 0, 1},        {0, "", "QPOvers", 1, 2},       {0, "", "QPOvers", 2, 5},
      {1, "", "T20Overs", 2, 50},      {1, "", "T20Overs", 3, 100},    {2, "Zenith", "ZenithOvers", 2, 25},
      {2, "Zenith", "ZenithOvers", 3, 50}, {2, "PAK", "PakOvers", 3, 50}, {3, "", "WCOvers", 3, 50},
      {3, "", "WCOvers", 4, 75},       {3, "", "WCOvers", 5, 125},
  };
  for (const Case& c : cases) {
    FreshProfile p;
    CONTROLLER::PlayModeSelected = c.mode;
    CONTROLLER::tournamentType = c.type;
    p.secure.SetInt(c.key, c.overs);
    ModeContext context = ModeContext::Installed(0);
    EXPECT_EQ(GenerateAmount(context), c.fee) << c.key << c.overs;
  }
  // A damaged choice (an index the mode does not offer) charges the mode's lowest fee.
  FreshProfile p;
  CONTROLLER::PlayModeSelected = 3;
  p.secure.SetInt("WCOvers", 0);
  ModeContext context = ModeContext::Installed(0);
  EXPECT_EQ(GenerateAmount(context), 50);
  struct Autoplay { int fee, cost; };
  for (Autoplay a : {Autoplay{1, 1}, Autoplay{2, 1}, Autoplay{5, 2}, Autoplay{125, 62}})
    EXPECT_EQ(AutoplayFee(a.fee), a.cost);
}



TEST(EntryFees, ChallengeFeeAndQuickPlayReplayLeaveARefundMarker) {
  FreshProfile p;
  ModeContext context = ModeContext::Installed(0);
  p.GiveTickets(6);
  TakeChallengeFee(context, 4);
  EXPECT_EQ(CONTROLLER::tickets, 5);
  EXPECT_EQ(p.secure.GetInt("4Refund", 0), 1);
  EXPECT_EQ(p.secure.GetInt("userSpendTickets", 0), 1);

  CONTROLLER::oversSelectedIndex = 2;
  p.secure.SetInt("QPOvers", 2);
  EXPECT_TRUE(PayQuickPlayReplay(context));  // 5 tickets, fee 5
  EXPECT_EQ(CONTROLLER::tickets, 0);
  EXPECT_EQ(p.secure.GetInt("0Refund", 0), 5);
  EXPECT_EQ(p.secure.GetInt("QPPaid", 0), 1);
  EXPECT_FALSE(PayQuickPlayReplay(context));  // nothing left: nothing taken
  EXPECT_EQ(p.secure.GetInt("0Refund", 0), 5);
}

// The game is killed after the fee was taken and before a ball was saved; the next start
// gives the tickets back once.
TEST(EntryFees, FeesComeBackAfterAKilledProcess) {
  testsupport::TempDir dir;
  {
    engine::PreferenceStores stores = engine::OpenPreferenceStores(dir.path());
    FreshProfile p;
    ProgressStores::Install(stores.secure.get(), stores.plain.get());
    p.GiveTickets(7);
    ProgressStores::Install(nullptr, nullptr);
  }
  pid_t child = testsupport::ForkChild([&] {
    engine::PreferenceStores stores = engine::OpenPreferenceStores(dir.path());
    ProgressStores::Install(stores.secure.get(), stores.plain.get());
    ModeContext context = ModeContext::Installed(0);
    CONTROLLER::tickets = 0;
    TakeChallengeFee(context, 5);                 // the squad page in the chase
    CONTROLLER::oversSelectedIndex = 2;
    stores.secure->SetInt("QPOvers", 2);
    if (!PayQuickPlayReplay(context)) std::_Exit(3);  // 6 tickets, fee 5
    std::raise(SIGKILL);
  });
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  engine::PreferenceStores stores = engine::OpenPreferenceStores(dir.path());
  FreshProfile p;
  ProgressStores::Install(stores.secure.get(), stores.plain.get());
  EXPECT_EQ(stores.secure->GetInt("userTickets", -1), 1);
  EXPECT_EQ(stores.secure->GetInt("5Refund", -1), 1);
  EXPECT_EQ(stores.secure->GetInt("0Refund", -1), 5);
  LoadPlayerPrefs::CheckForRefund();
  EXPECT_EQ(CONTROLLER::tickets, 7);
  EXPECT_EQ(stores.secure->GetInt("userTickets", -1), 7);
  EXPECT_FALSE(stores.secure->HasKey("5Refund"));
  EXPECT_FALSE(stores.secure->HasKey("0Refund"));
  LoadPlayerPrefs::CheckForRefund();  // the main menu runs it again: nothing more
  EXPECT_EQ(CONTROLLER::tickets, 7);
  ProgressStores::Install(nullptr, nullptr);
}

// Fees are taken and given back over and over (as a start, a quit before the first ball and
// the next start do) while the process is killed at random moments. After every kill and
// restart the tickets plus the fees still owed are exactly what the player had, and the
// spent and earned tallies still account for the balance.
TEST(EntryFees, AKillAtAnyMomentNeitherMakesNorLosesTickets) {
  constexpr int kTickets = 500;
  testsupport::TempDir dir;
  {
    engine::PreferenceStores stores = engine::OpenPreferenceStores(dir.path());
    FreshProfile p;
    ProgressStores::Install(stores.secure.get(), stores.plain.get());
    p.GiveTickets(kTickets);
    ProgressStores::Install(nullptr, nullptr);
  }
  std::mt19937 rng(std::random_device{}());
  for (int trial = 0; trial < 12; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = testsupport::ForkChild([&] {
      close(ready[0]);
      engine::log::SetQuiet(true);
      engine::PreferenceStores stores = engine::OpenPreferenceStores(dir.path());
      ProgressStores::Install(stores.secure.get(), stores.plain.get());
      ModeContext context = ModeContext::Installed(0);
      LoadPlayerPrefs::CheckForRefund();  // the start-up gives back what the last run owed
      for (int round = 0;; ++round) {
        for (int mode = 0; mode <= 3; ++mode) TakeEntryFee(context, mode, mode + 2);
        TakeChallengeFee(context, 4);
        TakeChallengeFee(context, 5);
        if (round == 0 && write(ready[1], "r", 1) != 1) std::_Exit(1);
        LoadPlayerPrefs::CheckForRefund();
      }
    });
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    usleep(std::uniform_int_distribution<int>(0, 40000)(rng));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    engine::PreferenceStores stores = engine::OpenPreferenceStores(dir.path());
    const auto stored = [&](const std::string& key) {
      return static_cast<int>(stores.secure->GetInt(key, 0));
    };
    int owed = 0;
    for (int mode = 0; mode <= 5; ++mode) owed += stored(RefundKey(mode));
    EXPECT_EQ(stored("userTickets") + owed, kTickets) << "owed " << owed;
    EXPECT_EQ(stored("userEarnedTickets") - stored("userSpendTickets"), stored("userTickets"));
  }
}

}  // namespace
}  // namespace crease


namespace crease {
namespace {

TEST(EntryFees, ReplayWithoutTicketsShowsTheGroundNotice) {
  FreshProfile p;
  engine::ui::UiRoot ui;
  ModeContext context = ModeContext::Installed(0);
  p.GiveTickets(4);
  CONTROLLER::PlayModeSelected = 0;
  p.secure.SetInt("QPOvers", 2);
  EXPECT_FALSE(ReplayMatch(ui, context));
  EXPECT_EQ(CONTROLLER::pageName, "insuffPopupGround");
  EXPECT_EQ(ui.Get<Label>("ModePopup/Message").text(),
            "Insufficient tickets! You can buy tickets from the store");
  EXPECT_EQ(CONTROLLER::tickets, 4);
  EXPECT_FALSE(p.secure.HasKey("0Refund"));
  ui.ClickOrThrow("ModePopup/Ok");
  p.GiveTickets(1);
  EXPECT_TRUE(ReplayMatch(ui, context));
  EXPECT_EQ(CONTROLLER::tickets, 0);
}


TEST(TicketSources, MenuGiftsAndTheSixesMeter) {
  FreshProfile p;
  CONTROLLER::newUser = true;
  GiveNewUserGift();
  EXPECT_EQ(p.secure.GetInt("userTickets", 0), 5);
  EXPECT_EQ(p.secure.GetInt("userEarnedTickets", 0), 0);
  EXPECT_EQ(p.secure.GetInt("userCoins", 0), 5000);
  EXPECT_EQ(p.secure.GetInt("newUser", 0), 1);
  struct Case { int sixes; bool claimed; int tickets; };
  for (Case c : {Case{29, false, 5}, Case{30, true, 8}}) {
    p.secure.SetInt("ArcadeSixes", c.sixes);
    EXPECT_EQ(ClaimSixesTickets(), c.claimed);
    EXPECT_EQ(CONTROLLER::tickets, c.tickets);
    EXPECT_EQ(p.secure.GetInt("ArcadeSixes", -1), c.claimed ? 0 : c.sixes);
  }
  GiveEntryFeeVideoTicket();
  GiveFreeTicketsVideoReward();
  EXPECT_EQ(p.secure.GetInt("userTickets", 0), 11);
  EXPECT_EQ(p.secure.GetInt("userEarnedTickets", 0), 6);
}

}  // namespace
}  // namespace crease
