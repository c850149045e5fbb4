// A quick match replayed from its earnings screen pays its fee again and goes back to the toss
// through the main-menu scene. That pass-through must not give the fee back: only a match
// that never reaches a saved ball does, at the next start.
#include <gtest/gtest.h>

#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_root.h"
#include "game/core/controller.h"
#include "game/match/match_test_support.h"
#include "game/menus/main_menu_scene.h"
#include "game/modes/replay_payment.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"
#include "game/persistence/saved_match.h"

namespace {

using crease::CONTROLLER;
using C = CONTROLLER;

struct ReplayWorld {
  ReplayWorld(int tickets, int oversIndex) {
    matchtest::SetUpMatch(0, oversIndex, true);
    crease::ProgressStores::Install(&secure, &plain);
    crease::AutoSave::SetStore(&secure);
    crease::LoadPlayerPrefs::LoadProgress();
    crease::LoadPlayerPrefs::InitializeGame();
    crease::SavePlayerPrefs::SaveUserTickets(tickets - C::tickets, 0, tickets - C::tickets);
    secure.SetInt("QPOvers", oversIndex);
  }
  ~ReplayWorld() {
    menu.reset();
    crease::AutoSave::SetStore(nullptr);
    crease::ProgressStores::Install(nullptr, nullptr);
    C::ResetToDefaults();
  }
  // The earnings screen's replay, then the main-menu scene it returns through.
  bool Replay() {
    engine::ui::UiRoot ground;
    if (!crease::ReplayMatch(ground, context)) return false;
    C::screenToDisplay = "TossPage";
    return true;
  }
  void StartMenu() {
    menu = std::make_unique<crease::MainMenuScene>(resources, 1);
    menu->Start();
    menu->Settle();
  }
  bool Shown(const std::string& path) const {
    auto* e = menu->ui().Find(path);
    return e && e->IsShown();
  }

  engine::MemoryStore secure, plain;
  crease::ModeContext context{secure, plain, 1};
  engine::FolderResources resources{engine::paths::AssetsDir()};
  std::unique_ptr<crease::MainMenuScene> menu;
};

TEST(QuickPlayReplayFee, TheTossPassThroughKeepsTheFeeAndALaterStartGivesItBack) {
  struct Case { int oversIndex, fee; };
  for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 5}}) {
    SCOPED_TRACE(c.oversIndex);
    const int start = 12;
    ReplayWorld w(start, c.oversIndex);
    ASSERT_EQ(C::tickets, start);
    ASSERT_TRUE(w.Replay());
    EXPECT_EQ(C::tickets, start - c.fee);
    EXPECT_EQ(w.secure.GetInt("0Refund", -1), c.fee);
    EXPECT_EQ(w.secure.GetInt("QPPaid", -1), 1);

    w.StartMenu();  // back to the toss for the replayed match
    EXPECT_TRUE(w.Shown("Toss"));
    EXPECT_EQ(C::tickets, start - c.fee);
    EXPECT_EQ(w.secure.GetInt("userTickets", -1), start - c.fee);
    EXPECT_EQ(w.secure.GetInt("0Refund", -1), c.fee);

    // The match is left before its first ball: the next start gives the fee back, once.
    C::screenToDisplay = "landingPage";
    w.StartMenu();
    EXPECT_EQ(C::tickets, start);
    EXPECT_FALSE(w.secure.HasKey("0Refund"));
    w.StartMenu();
    EXPECT_EQ(C::tickets, start);
  }
}

TEST(QuickPlayReplayFee, TheFirstSavedBallEndsTheRefund) {
  ReplayWorld w(5, 2);
  ASSERT_TRUE(w.Replay());
  ASSERT_TRUE(w.secure.HasKey("0Refund"));
  C::BattingTeamIndex = C::myTeamIndex;
  C::BowlingTeamIndex = C::opponentTeamIndex;
  ASSERT_TRUE(crease::AutoSave::SaveInGameMatch());
  EXPECT_FALSE(w.secure.HasKey("0Refund"));
  C::screenToDisplay = "landingPage";
  w.StartMenu();
  EXPECT_EQ(C::tickets, 0);
}

}  // namespace
