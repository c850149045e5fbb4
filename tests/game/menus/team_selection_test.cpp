/*
 * Drives team selection by clicks, from the menu entry that opens it to Continue or Back. Opening
 * the screen reads the remembered teams and difficulty from the secure store into CONTROLLER, the
 * arrows and buttons change them there, and leaving stores the teams under the mode's key. The
 * tests compare all three places: the globals, what the screen shows and what was stored. Loops
 * reuse one world, so a pass must hide screens or clear state that would change the next one.
 */
#include <gtest/gtest.h>

#include "engine/store/preference_stores.h"
#include "game/presentation/text_utils.h"
#include "menu_fixture.h"
#include "support/process.h"

namespace crease {
namespace {

using C = CONTROLLER;
using testing::MenuTest;
using testing::MenuWorld;

// Opens quick play's team selection with 2 overs chosen.
void OpenQuickPlayTeams(MenuWorld& w) {
  // Set on every call, so a loop that opens the screen several times starts each pass with the
  // same balance.
  C::tickets = 10;
  w.menu->Show();
  w.Click("MainMenu/QuickPlay");
  w.Click("MatchLength/Package0/Select");
}

TEST_F(MenuTest, RememberedQuickPlayTeamsAreShownApart) {
  struct Case {
    const char* stored;
    int my, opp;
  };
  const Case cases[] = {
      {"3|3", 3, 2},  {"0|0", 0, 1},   {"4|9", 4, 9},
      {"x|9", 0, 9},  // the player's field is damaged: the team already set (0) stays
      {"40|2", 0, 2}, {"7|-5", 7, 0},  // outside the list: the first usable team
      {"", 0, 1},     {"||||", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // These two are the fallback for fields that cannot be read: "x|9" keeps the 0 and takes the
    // 9, and an empty text keeps both.
    C::myTeamIndex = 0;
    C::opponentTeamIndex = 1;
    // The stored text passes through reading, the range check and separation before it is shown.
    // "3|3" is readable and in range, yet ends as 3 and 2 because the opponent has to give way.
    secure.SetString("ETM", c.stored);
    OpenQuickPlayTeams(w());
    EXPECT_EQ(C::myTeamIndex, c.my);
    EXPECT_EQ(C::opponentTeamIndex, c.opp);
    EXPECT_EQ(w().Text("TeamSelection/Outer/TwoTeams/My/Name"), UpperCase(C::TeamList[c.my].teamName));
    // A flag's picture is named by the team's abbreviation, while the label shows the full name in
    // capitals.
    EXPECT_EQ(w().ui.Get<engine::ui::Image>("TeamSelection/Outer/TwoTeams/Opp/Flag").picture(),
              C::TeamList[c.opp].abbrevation);
    // Quick play picks both sides, so only the two-team group may be visible.
    EXPECT_TRUE(w().Shown("TeamSelection/Outer/TwoTeams"));
    EXPECT_FALSE(w().Shown("TeamSelection/Outer/OneTeam"));
    EXPECT_FALSE(w().Shown("TeamSelection/Challenge"));
    // Closes the screen so the next pass opens it afresh and reads the newly stored text.
    w().teams->hideMe();
  }
}

TEST_F(MenuTest, ArrowsOnTheScreenWrapAndStepOver) {
  // Right from 15 wraps to 0, which the opponent holds, so the player lands on 1. Left from 0 then
  // wraps the opponent to 15, which the player has just left.
  secure.SetString("ETM", "15|0");
  OpenQuickPlayTeams(w());
  w().Click("TeamSelection/Outer/TwoTeams/My/Right");
  EXPECT_EQ(C::myTeamIndex, 1);
  w().Click("TeamSelection/Outer/TwoTeams/Opp/Left");
  EXPECT_EQ(C::opponentTeamIndex, 15);
  EXPECT_EQ(w().Text("TeamSelection/Outer/TwoTeams/Opp/Name"), UpperCase(C::TeamList[15].teamName));
}

TEST_F(MenuTest, ChallengeOpensWithTwoDifferentTeams) {
  // The super over's own key, holding the same team twice. The player keeps 5 and the opponent
  // moves down to 4.
  secure.SetString("somti", "5|5");
  w().Click("MainMenu/Challenges");
  w().Click("MainMenu/ChallengeMenu/SuperOver");
  EXPECT_EQ(C::myTeamIndex, 5);
  EXPECT_EQ(C::opponentTeamIndex, 4);
  EXPECT_FALSE(w().Shown("TeamSelection/Outer"));
  EXPECT_TRUE(w().Shown("TeamSelection/Challenge/Opp/Name"));
}

TEST_F(MenuTest, DifficultyButtonsStoreAndHighlight) {
  OpenQuickPlayTeams(w());
  // Two clicks in a row show that the highlight moves: after Easy, the Hard button must have lost
  // its colour again.
  for (auto [button, value] : {std::pair{"Hard", "hard"}, std::pair{"Easy", "easy"}}) {
    w().Click(std::string("TeamSelection/Outer/TwoTeams/Difficulty/") + button);
    EXPECT_EQ(C::difficultyMode, value);
    EXPECT_EQ(secure.GetString("exdiff", ""), value);
    for (const char* other : {"Easy", "Medium", "Hard"})
      EXPECT_EQ(w().ui.Get(std::string("TeamSelection/Outer/TwoTeams/Difficulty/") + other).colour(),
                std::string(other) == button ? "selected" : "");
  }
  // A damaged stored difficulty is not used.
  w().teams->hideMe();
  secure.SetString("exdiff", "impossible");
  // Differs from the "easy" the loop left behind, so the last check shows that opening the screen
  // kept the current value when the stored one was unusable.
  C::difficultyMode = "medium";
  OpenQuickPlayTeams(w());
  EXPECT_EQ(C::difficultyMode, "medium");
}

// The remembered teams and difficulty outlive the game: stored in the real preference database,
// read back by a new main-menu scene over freshly opened stores.
TEST(TeamMemory, SurvivesARestart) {
  struct Case {
    const char* what;
    std::vector<std::string> open;  // clicks up to team selection
    std::vector<std::string> choose;
    // Two rows leave by Continue and two by Back, because the choice must be stored either way.
    const char* leave;  // Continue or Back
    std::vector<std::string> reopen = {};  // after the restart; empty: the same as `open`
  };
  const Case cases[] = {
      {"quick play",
       {"MainMenu/QuickPlay", "MatchLength/Package1/Select"},
       {"TeamSelection/Outer/TwoTeams/My/Right", "TeamSelection/Outer/TwoTeams/My/Right",
        "TeamSelection/Outer/TwoTeams/Opp/Left", "TeamSelection/Outer/TwoTeams/Difficulty/Hard"},
       "TeamSelection/Continue"},
      {"world cup",
       {"MainMenu/WorldCup", "MatchLength/Package0/Select"},
       {"TeamSelection/Outer/OneTeam/My/Left", "TeamSelection/Outer/OneTeam/My/Left",
        "TeamSelection/Outer/OneTeam/Difficulty/Easy"},
       "TeamSelection/Back"},
      {"pakistan league",
       {"MainMenu/Leagues", "MainMenu/LeagueMenu/Pakistan", "MatchLength/Package1/Select"},
       {"TeamSelection/Outer/OneTeam/My/Right", "TeamSelection/Outer/OneTeam/My/Right",
        "TeamSelection/Outer/OneTeam/My/Right", "TeamSelection/Outer/OneTeam/Difficulty/Hard"},
       "TeamSelection/Continue",
       // Teams chosen: the league's entry now skips the match length.
       {"MainMenu/Leagues", "MainMenu/LeagueMenu/Pakistan"}},
      {"chase",
       {"MainMenu/Challenges", "MainMenu/ChallengeMenu/SuperChase"},
       {"TeamSelection/Challenge/Opp/Right", "TeamSelection/Challenge/Opp/Right",
        "TeamSelection/Challenge/My/Left"},
       "TeamSelection/Back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    int my = -1, opp = -1;
    std::string difficulty;
    {
      // The first run has a block of its own, so its world and stores are gone before the same
      // folder is opened again. The order matters for the globals too: a world that ended later
      // would unhook the stores of the second run.
      CONTROLLER::ResetToDefaults();
      CONTROLLER::tickets = 10;
      engine::PreferenceStores stores = engine::OpenPreferenceStores(dir.path());
      MenuWorld w(*stores.secure, *stores.plain);
      w.menu->Show();
      for (const auto& click : c.open) w.Click(click);
      for (const auto& click : c.choose) w.Click(click);
      w.Click(c.leave);
      // Copied out because the reset after this block wipes the globals. What the second run shows
      // can then only have come from the folder.
      my = C::myTeamIndex;
      opp = C::opponentTeamIndex;
      difficulty = C::difficultyMode;
    }
    CONTROLLER::ResetToDefaults();
    CONTROLLER::tickets = 10;
    engine::PreferenceStores stores = engine::OpenPreferenceStores(dir.path());
    MenuWorld w(*stores.secure, *stores.plain);
    w.menu->Show();
    for (const auto& click : c.reopen.empty() ? c.open : c.reopen) w.Click(click);
    ASSERT_TRUE(w.Shown("TeamSelection"));
    EXPECT_EQ(C::myTeamIndex, my);
    // Guards against an empty success: if the clicks had left the player on team 0, a restart that
    // remembered nothing could still match.
    EXPECT_NE(my, 0) << "the choice moved away from the first team";
    // The one-team modes offer no opponent to choose, so there is nothing to compare for them.
    if (HasOpponentChoice(C::PlayModeSelected)) {
      EXPECT_EQ(C::opponentTeamIndex, opp);
    }
    EXPECT_EQ(C::difficultyMode, difficulty);
  }
}

TEST_F(MenuTest, ContinueHandsOverByMode) {
  struct Case {
    const char* what;
    std::vector<std::string> open;
    std::vector<std::string> opened;
    // The teams-selected key that Continue must set to 1. Null means the mode has none to check,
    // as for quick play and the two challenges.
    const char* marker;
    const char* shown;
  };
  const Case cases[] = {
      {"quick play", {"MainMenu/QuickPlay", "MatchLength/Package2/Select"}, {}, nullptr, "Squad"},
      {"knockout", {"MainMenu/Tournament", "MatchLength/Package0/Select"}, {"knockout draw"},
       "T20TeamsSelected", nullptr},
      {"league", {"MainMenu/League", "MatchLength/Package1/Select"}, {"league"},
       "ZenithTeamsSelected", nullptr},
      {"pakistan", {"MainMenu/Leagues", "MainMenu/LeagueMenu/Pakistan", "MatchLength/Package1/Select"},
       {"league"}, "PakTeamsSelected", nullptr},
      {"world cup", {"MainMenu/WorldCup", "MatchLength/Package1/Select"}, {"world cup groups"},
       "WCTeamsSelected", nullptr},
      {"super over", {"MainMenu/Challenges", "MainMenu/ChallengeMenu/SuperOver"},
       {"load super over", "super over levels"}, nullptr, nullptr},
      {"chase", {"MainMenu/Challenges", "MainMenu/ChallengeMenu/SuperChase"},
       {"load chase", "chase levels"}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A marker left by an earlier row would send the menu past team selection, and a remembered
    // team would change where the row starts.
    secure.DeleteAll();
    C::ResetToDefaults();
    C::tickets = 10;
    w().opened.clear();
    w().menu->Show();
    for (const auto& click : c.open) w().Click(click);
    const int expectedOvers = C::oversSelectedIndex;
    // Spoils the value on purpose. For modes 0 to 3 Continue must read the overs back from the
    // store, so a -7 that survives fails the check below. The challenges are left out: they open
    // without a match length.
    C::oversSelectedIndex = -7;
    w().Click("TeamSelection/Continue");
    // Order counts as well as content: a challenge must load its ladder before it opens its
    // levels.
    EXPECT_EQ(w().opened, c.opened);
    EXPECT_FALSE(w().Shown("TeamSelection"));
    if (c.marker) {
      EXPECT_EQ(SecureInt(c.marker), 1);
    }
    if (c.shown) {
      EXPECT_TRUE(w().Shown(c.shown));
    }
    if (C::PlayModeSelected <= 3) {
      EXPECT_EQ(C::oversSelectedIndex, expectedOvers) << "read back from the stored choice";
    }
    auto key = RememberedTeamsKey(C::PlayModeSelected, C::tournamentType);
    ASSERT_TRUE(key);
    EXPECT_TRUE(secure.HasKey(*key));
    // The quick play row leaves the squad page open, which would still be showing during the next
    // row.
    w().squads->hideMe();
  }
}

TEST_F(MenuTest, RunningKnockoutContinuesWithItsOwnTeam) {
  secure.SetInt("T20TeamsSelected", 1);
  // Disagrees with the running tour on purpose: the remembered team is 2, but the tour's team 6
  // must win.
  secure.SetInt("TTM", 2);
  secure.SetInt("T20Overs", 3);
  const std::string tour = "1&6&3&2&x&6-1|2-3&6-2&";
  secure.SetString("tour", tour);
  w().menu->Show();
  w().Click("MainMenu/Tournament");  // opens the fixtures
  w().teams->showMe();               // the fixtures' way back to team selection
  EXPECT_EQ(C::myTeamIndex, 6);
  // The arrow may still move the choice to 7, but Continue has to drop it. The tour goes on with
  // team 6, its text is untouched, and the remembered team is corrected from 2 to 6.
  w().Click("TeamSelection/Outer/OneTeam/My/Right");
  EXPECT_EQ(C::myTeamIndex, 7);
  w().opened.clear();
  w().Click("TeamSelection/Continue");
  // A running tour leads back to its fixtures; a "knockout draw" here would mean a new tour had
  // been started over it.
  EXPECT_EQ(w().opened, std::vector<std::string>{"fixtures"});
  EXPECT_EQ(C::myTeamIndex, 6);
  EXPECT_EQ(C::tournamentStr, tour);
  EXPECT_EQ(secure.GetInt("TTM", -1), 6);
}

TEST_F(MenuTest, BackLeavesByMode) {
  OpenQuickPlayTeams(w());
  w().Click("TeamSelection/Back");
  EXPECT_TRUE(w().Shown("MatchLength"));
  // Back from quick play leads to the match length, so that screen is put away by hand before the
  // second half. A challenge has no match length, and its Back goes straight to the main menu.
  w().lengths->HideMe();
  w().menu->Show();
  w().Click("MainMenu/Challenges");
  w().Click("MainMenu/ChallengeMenu/SuperOver");
  w().Click("TeamSelection/Back");
  EXPECT_TRUE(w().Shown("MainMenu"));
  EXPECT_EQ(C::pageName, "landingPage");
}

TEST_F(MenuTest, NoTeamsToChooseGoesNoFurther) {
  // With no teams no index is valid. The screen must open with an empty name and no flag, the
  // arrow must do nothing harmful, and Continue must stay here instead of opening the squad.
  C::TeamList.clear();
  C::PlayModeSelected = 0;
  w().teams->showMe();
  EXPECT_EQ(w().Text("TeamSelection/Outer/TwoTeams/My/Name"), "");
  EXPECT_FALSE(w().Shown("TeamSelection/Outer/TwoTeams/My/Flag"));
  w().Click("TeamSelection/Outer/TwoTeams/My/Right");
  w().Click("TeamSelection/Continue");
  EXPECT_TRUE(w().Shown("TeamSelection"));
  EXPECT_FALSE(w().Shown("Squad"));
}

TEST_F(MenuTest, CorrectTeamByRankAndOtherLeague) {
  // Opening the World Cup first gives getCorrectTeam a list to search.
  w().Click("MainMenu/WorldCup");
  for (int n : {0, 3, 15}) {
    int at = TeamSelectionTWO::getCorrectTeam(n);
    ASSERT_GE(at, 0);
    // The argument counts from 0 and ranks from 1, so 0 finds rank "1" and 15 finds rank "16". The
    // result is a position in the list, not the rank. For 40 no team has rank "41", and the answer
    // is -1.
    EXPECT_EQ(C::TeamList[at].rank, std::to_string(n + 1));
  }
  EXPECT_EQ(TeamSelectionTWO::getCorrectTeam(40), -1);
  C::PlayModeSelected = 2;
  C::tournamentType = "PAK";
  // Choice 0 gives a list of 5 teams and choice 1 a list of 10. Choice 2 leaves the size at 10.
  w().teams->ChooseOtherLeague(0);
  EXPECT_EQ(C::TeamList.size(), 5u);
  w().teams->ChooseOtherLeague(1);
  EXPECT_EQ(C::TeamList.size(), 10u);
  w().teams->ChooseOtherLeague(2);
  EXPECT_EQ(C::TeamList.size(), 10u);
}

}  // namespace
}  // namespace crease
