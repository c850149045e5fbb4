/*
 * Follows a finished match to the screen the player sees next. DecidePageToShow writes a screen
 * name to C::screenToDisplay, and DirectLink later reads that name and either shows a menu screen
 * or runs a link. The two meet only in that text, so a name changed on one side must change on the
 * other: a won knockout quarter stores "fixtures", which DirectLink answers with the fixtures
 * link. Rows share one test's globals and stores, so each pass sets up again what it depends on.
 */
#include "game/menus/return_screen.h"

#include <gtest/gtest.h>

#include "engine/services/local_intents.h"
#include "menu_fixture.h"

namespace crease {
namespace {

using C = CONTROLLER;
using testing::MenuTest;

TEST_F(MenuTest, FinishedMatchChoosesTheReturnScreen) {
  struct Case {
    const char* what;
    // In order: the mode, the stage, whether the player won, whether the group stage was failed,
    // and the fixture within the stage where a row gives one.
    FinishedMatch match;
    const char* edition;
    // Must not decide the outcome. The two Zenith eliminator rows hold 1 and 0 here, yet both
    // expect the landing page, because the match's own fixture is 1 in both.
    int leagueMatchIndex;  // the global as the result step left it
    const char* screen;
    bool tourKept;
    std::vector<const char*> cleared;  // teams-selected markers set to 0
  };
  const Case cases[] = {
      {"quick play", {0, 0, true, false}, "", 0, "landingPage", true, {}},
      {"knockout quarter won", {1, 1, true, false}, "", 0, "fixtures", true, {}},
      {"knockout quarter lost", {1, 1, false, false}, "", 0, "landingPage", false, {"T20TeamsSelected"}},
      {"knockout final won", {1, 3, true, false}, "", 0, "landingPage", false,
       {"T20TeamsSelected", "WCTeamsSelected", "ZenithTeamsSelected", "PakTeamsSelected"}},
      {"league match", {2, 0, false, false}, "Zenith", 0, "ZenithLeague", true, {}},
      {"league stage failed", {2, 0, false, true}, "Zenith", 0, "landingPage", true, {"ZenithTeamsSelected"}},
      // The fixture comes with the match: by now the ladder has moved on (a lost qualifier 1
      // leaves the next stage's index 0 behind) or ended (every index back to 0).
      {"qualifier 1 lost", {2, 1, false, false, 0}, "Zenith", 0, "Zenithfixtures", true, {}},
      {"qualifier 1 lost, ladder moved on", {2, 1, false, false, 0}, "Zenith", 1, "Zenithfixtures", true, {}},
      {"eliminator lost", {2, 1, false, false, 1}, "Zenith", 1, "landingPage", true, {"ZenithTeamsSelected"}},
      {"eliminator lost, ladder ended", {2, 1, false, false, 1}, "Zenith", 0, "landingPage", true,
       {"ZenithTeamsSelected"}},
      {"pakistan eliminator lost, ladder ended", {2, 1, false, false, 1}, "PAK", 0, "landingPage", true,
       {"PakTeamsSelected"}},
      {"league play-off won", {2, 2, true, false, 0}, "Zenith", 1, "Zenithfixtures", true, {}},
      {"league final lost", {2, 3, false, false}, "Zenith", 0, "landingPage", false,
       {"T20TeamsSelected", "WCTeamsSelected", "ZenithTeamsSelected", "PakTeamsSelected"}},
      {"world cup group match", {3, 0, true, false}, "worldcup", 0, "WCLeague", true, {}},
      {"world cup groups failed", {3, 0, false, true}, "worldcup", 0, "landingPage", true, {"WCTeamsSelected"}},
      {"world cup semi won", {3, 2, true, false}, "worldcup", 0, "WCfixtures", true, {}},
      {"world cup quarter lost", {3, 1, false, false}, "worldcup", 0, "landingPage", true, {"WCTeamsSelected"}},
      {"world cup final won", {3, 3, true, false}, "worldcup", 0, "landingPage", false,
       {"T20TeamsSelected", "WCTeamsSelected", "ZenithTeamsSelected", "PakTeamsSelected"}},
      {"super over", {4, 0, true, false}, "superover", 0, "SOLevels", true, {}},
  };
  const char* markers[] = {"T20TeamsSelected", "WCTeamsSelected", "ZenithTeamsSelected", "PakTeamsSelected"};
  const char* paid[] = {"QPPaid", "T20Paid", "ZenithPaid", "WCPaid"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    C::screenToDisplay = "SOLevels";
    C::tournamentType = c.edition;
    C::ZenithIndiaLeagueMatchIndex = c.leagueMatchIndex;
    // Not zero, so the checks for 0 at the end of the pass prove that the stage was reset.
    C::ZenithIndiaTournamentStage = C::WCTournamentStage = 2;
    secure.SetString("tour", "1&3&3&0");
    // Markers and paid flags all start at 1, so a flag cleared by mistake fails the row just as a
    // flag left standing does.
    for (const char* m : markers) secure.SetInt(m, 1);
    for (const char* p : paid) secure.SetInt(p, 1);
    DecidePageToShow(c.match);
    EXPECT_EQ(C::screenToDisplay, c.screen);
    EXPECT_EQ(secure.HasKey("tour"), c.tourKept);
    for (const char* m : markers) {
      // Compared as text, since two equal literals need not share an address.
      bool cleared = std::find_if(c.cleared.begin(), c.cleared.end(),
                                  [m](const char* x) { return std::string(x) == m; }) != c.cleared.end();
      EXPECT_EQ(secure.GetInt(m, -1), cleared ? 0 : 1) << m;
    }
    // The position in paid is the mode, so only the finished mode's flag may drop to 0. Super over
    // is mode 4, matches no position, and must leave all four at 1.
    for (int mode = 0; mode < 4; ++mode)
      EXPECT_EQ(secure.GetInt(paid[mode], -1), mode == c.match.mode ? 0 : 1) << paid[mode];
    if (c.match.mode == 2) {
      EXPECT_EQ(C::ZenithIndiaTournamentStage, 0);
    }
    if (c.match.mode == 3) {
      EXPECT_EQ(C::WCTournamentStage, 0);
    }
  }
}

TEST_F(MenuTest, DirectLinkOpensTheChosenScreen) {
  struct Case {
    const char* screen;
    std::vector<std::string> opened;
    // The mode is set to 1 before each row, so -1 here expects 1 afterwards, while the two level
    // screens must switch it to 5 and 4.
    int mode;  // -1: unchanged
  };
  const Case cases[] = {
      {"fixtures", {"fixtures"}, -1},
      {"ZenithLeague", {"reset league", "league"}, -1},
      {"Zenithfixtures", {"league play-off"}, -1},
      {"WCLeague", {"reset world cup", "world cup groups"}, -1},
      {"WCfixtures", {"world cup play-off"}, -1},
      {"CTMainmenu", {"chase levels"}, -1},
      {"CTLevels", {"chase sub-levels 2"}, 5},
      {"SOLevels", {"super over levels"}, 4},
      {"TossPage", {"toss"}, -1},
      {"nowhere", {}, -1},
      {"", {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Hidden first, so the check that MainMenu is not shown proves DirectLink did not bring it up.
    w().menu->Hide();
    C::PlayModeSelected = 1;
    // The level is handed on to the link, which is why the CTLevels row expects "chase sub-levels
    // 2".
    C::CTLevelId = 2;
    // Keeps the sync link from running. The opened list is compared whole, and an extra "sync"
    // entry would fail the rows.
    C::fromPreloader = true;
    C::screenToDisplay = c.screen;
    w().opened.clear();
    w().menu->DirectLink();
    EXPECT_EQ(w().opened, c.opened);
    EXPECT_EQ(C::PlayModeSelected, c.mode < 0 ? 1 : c.mode);
    EXPECT_FALSE(w().Shown("MainMenu"));
  }
  // These two names show screens of the menu's own UI instead of running a link, so they are
  // checked by what is visible.
  C::screenToDisplay = "landingPage";
  w().menu->DirectLink();
  EXPECT_TRUE(w().Shown("MainMenu"));
  C::screenToDisplay = "quickPlay";
  w().menu->DirectLink();
  EXPECT_TRUE(w().Shown("MatchLength"));
  EXPECT_EQ(C::PlayModeSelected, 0);
}

TEST_F(MenuTest, DirectLinkSyncsUnlessComingFromThePreloader) {
  for (bool fromPreloader : {true, false}) {
    C::fromPreloader = fromPreloader;
    C::screenToDisplay = "landingPage";
    w().opened.clear();
    w().menu->DirectLink();
    EXPECT_EQ(w().Opened("sync"), !fromPreloader);
  }
}

// Builds its own world because the one in MenuTest has no intent service. Without the fixture, the
// defaults have to be reset by hand at both ends.
TEST(MainMenuIntents, ADeliveredTextOpensTheReturnScreenAgain) {
  CONTROLLER::ResetToDefaults();
  engine::MemoryStore secure, plain;
  engine::MainLoopQueue queue;
  engine::LocalIntents intents(queue);
  testing::MenuWorld w(secure, plain, &intents);
  CONTROLLER::fromPreloader = true;
  CONTROLLER::screenToDisplay = "fixtures";
  w.menu->DirectLink();
  ASSERT_EQ(w.opened.size(), 1u);
  // The text goes through the queue, so the menu is checked only after Pump has run. The count
  // then goes from 1 to 2: one entry from DirectLink, one from the delivery.
  intents.Deliver("open:fixtures");
  queue.Pump();
  EXPECT_EQ(w.opened.size(), 2u);
  intents.Deliver("");  // carries nothing
  queue.Pump();
  EXPECT_EQ(w.opened.size(), 2u);
  CONTROLLER::ResetToDefaults();
}

}  // namespace
}  // namespace crease
