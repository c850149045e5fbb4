/*
 * Clicks through the menus from the main menu's tiles and checks the CONTROLLER globals, the
 * secure store's entries and the panels shown. Depending on what is stored, a tile leads to the
 * unfinished-match prompt, to a running tournament's own screen, to the match-length choice or
 * straight to team selection. Screens and scenes that the menus hand over to are read from the
 * opened list. The cases in a loop share one fixture and the static CONTROLLER state, so the loops
 * hide panels, clear the list or reset values between cases where a leftover would disturb the
 * next one.
 */
#include <gtest/gtest.h>

#include "game/persistence/progress_texts.h"
#include "menu_fixture.h"

namespace crease {
namespace {

using C = CONTROLLER;
using testing::MenuTest;

// Every mode's tile from a fresh profile: what the entry sets up and which screen it opens.
TEST_F(MenuTest, EveryModeEntryFromAFreshProfile) {
  struct Case {
    std::vector<std::string> clicks;
    int mode;
    const char* edition;
    const char* teamType;
    size_t teams;
    const char* opens;  // a panel of the menus, shown
    const char* title;  // its title label
  };
  // The League tile and the India entry are two routes to the same set-up, Zenith with 10 teams.
  // Pakistan changes the edition and has 5 teams but keeps the same title. The two challenges have
  // no length to choose, so they open team selection directly and have no title to compare.
  const Case cases[] = {
      {{"MainMenu/QuickPlay"}, 0, "", "", 16, "MatchLength", "QUICK PLAY"},
      {{"MainMenu/Tournament"}, 1, "", "", 16, "MatchLength", "T20 WORLD CUP"},
      {{"MainMenu/League"}, 2, "Zenith", "County", 10, "MatchLength", "ZENITH TOURNAMENT"},
      {{"MainMenu/Leagues", "MainMenu/LeagueMenu/India"}, 2, "Zenith", "County", 10, "MatchLength",
       "ZENITH TOURNAMENT"},
      {{"MainMenu/Leagues", "MainMenu/LeagueMenu/Pakistan"}, 2, "PAK", "County", 5, "MatchLength",
       "ZENITH TOURNAMENT"},
      {{"MainMenu/WorldCup"}, 3, "worldcup", "National", 16, "MatchLength", "WORLD CUP TOURNAMENT"},
      {{"MainMenu/Challenges", "MainMenu/ChallengeMenu/SuperOver"}, 4, "superover", "County", 16,
       "TeamSelection/Challenge", nullptr},
      {{"MainMenu/Challenges", "MainMenu/ChallengeMenu/SuperChase"}, 5, "superchase", "County", 16,
       "TeamSelection/Challenge", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks.back());
    // The globals are static, so without this reset the mode, edition and teams of the previous
    // case would still be set when the next tile is clicked.
    C::ResetToDefaults();
    w().menu->Show();
    for (const auto& click : c.clicks) w().Click(click);
    EXPECT_EQ(C::PlayModeSelected, c.mode);
    EXPECT_EQ(C::tournamentType, c.edition);
    EXPECT_EQ(C::teamType, c.teamType);
    EXPECT_EQ(C::TeamList.size(), c.teams);
    EXPECT_FALSE(w().Shown("MainMenu"));
    EXPECT_FALSE(w().Shown(GameModeTWO::kPrompt));
    EXPECT_TRUE(w().Shown(c.opens));
    if (c.title) {
      EXPECT_EQ(w().Text(std::string(c.opens) + "/Title"), c.title);
    }
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(w().opened.empty()) << w().opened.front();
    // A case may have ended on either screen, so both are hidden before the menu is shown again.
    w().lengths->HideMe();
    w().teams->hideMe();
  }
}

// The match-length screen leads to team selection; quick play's balance test on the way.
TEST_F(MenuTest, QuickPlayLengthNeedsTheFeeInTickets) {
  struct Case {
    int tickets;
    int package;
    bool allowed;
  };
  // The fee is an inclusive limit: package 2 costs 5, so 4 tickets are refused and 5 accepted. One
  // ticket buys package 0 but not package 1.
  for (const Case& c : {Case{4, 2, false}, Case{5, 2, true}, Case{0, 0, false}, Case{1, 0, true},
                        Case{1, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.tickets) + " tickets, package " + std::to_string(c.package));
    C::tickets = c.tickets;
    w().menu->Show();
    w().Click("MainMenu/QuickPlay");
    EXPECT_EQ(w().Text("MatchLength/Package2/Fee"), "5 TICKETS");
    EXPECT_EQ(w().Text("MatchLength/Package0/Fee"), "1 TICKET");
    w().Click("MatchLength/Package" + std::to_string(c.package) + "/Select");
    EXPECT_EQ(w().Shown("MatchLength/Insufficient"), !c.allowed);
    EXPECT_EQ(w().Shown("TeamSelection"), c.allowed);
    EXPECT_EQ(C::tickets, c.tickets) << "choosing a length takes nothing";
    if (c.allowed) {
      // Quick play stores the package number itself as the overs index, unlike the tournaments,
      // whose index differs from the package.
      EXPECT_EQ(SecureInt("QPOvers"), c.package);
      EXPECT_EQ(C::oversSelectedIndex, c.package);
    } else {
      EXPECT_EQ(C::pageName, "insuffPopup");
      EXPECT_EQ(w().Text("MatchLength/Insufficient/Text"), "You need more Tickets!");
      // The press goes through ui.Click because its result is needed: the button under the notice
      // must refuse it.
      EXPECT_FALSE(w().ui.Click("MatchLength/Package0/Select")) << "the notice covers the screen";
      w().Click("MatchLength/Insufficient/Close");
      EXPECT_EQ(C::pageName, "matchLength");
      w().Click("MatchLength/Back");
    }
    w().teams->hideMe();
    secure.DeleteKey("QPOvers");
  }
}

// With the freeEntry key stored, even package 2, which otherwise costs 5 tickets, can be taken
// with a balance of 0. The key is stored before the tile is clicked, so the length screen opens
// with its fees already replaced.
TEST_F(MenuTest, FreeEntryShowsFreeAndNeedsNoTickets) {
  secure.SetString("freeEntry", "638000000000000000");
  C::tickets = 0;
  w().Click("MainMenu/QuickPlay");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(w().Text("MatchLength/Package" + std::to_string(i) + "/Fee"), "FREE");
  EXPECT_TRUE(w().lengths->freeMode);
  w().Click("MatchLength/Package2/Select");
  EXPECT_TRUE(w().Shown("TeamSelection"));
  EXPECT_EQ(SecureInt("QPOvers"), 2);
  EXPECT_FALSE(w().lengths->freeMode) << "completing the choice ends free mode";
}

TEST_F(MenuTest, TournamentLengthsStoreTheirOversIndex) {
  struct Case {
    const char* tile;
    int package;
    const char* key;
    int index;
  };
  // The stored index is not the package number: package 1 of the knockout gives 3, package 0 of
  // the league gives 2 and package 2 of the World Cup gives 5. Each mode writes to its own key,
  // while oversSelectedIndex holds the same number for the current match.
  for (const Case& c : {Case{"MainMenu/Tournament", 1, "T20Overs", 3},
                        Case{"MainMenu/League", 0, "ZenithOvers", 2},
                        Case{"MainMenu/WorldCup", 2, "WCOvers", 5}}) {
    w().menu->Show();
    w().Click(c.tile);
    // The World Cup offers three lengths, the knockout and the league two.
    EXPECT_EQ(w().Shown("MatchLength/Package2"), std::string(c.key) == "WCOvers");
    w().Click("MatchLength/Package" + std::to_string(c.package) + "/Select");
    EXPECT_EQ(SecureInt(c.key), c.index) << c.key;
    EXPECT_EQ(C::oversSelectedIndex, c.index);
    EXPECT_TRUE(w().Shown("TeamSelection"));
    w().teams->hideMe();
  }
}

// A saved match as the ground writes it, for the mode already set up.
void SaveMatchOfCurrentMode() {
  // The teams must have been read first, so callers click the mode's tile before calling this. The
  // player's side is put in to bat. A failed ASSERT returns from this helper only, not from the
  // test that called it.
  C::BattingTeamIndex = C::myTeamIndex;
  C::BowlingTeamIndex = C::opponentTeamIndex;
  ASSERT_TRUE(AutoSave::SaveInGameMatch());
}

// Each case goes through the tile twice. The first pass finds no saved match and only sets up the
// mode and its teams, so that a match can be saved; the second pass then meets the prompt.
TEST_F(MenuTest, UnfinishedMatchPromptContinues) {
  struct Case {
    const char* tile;
    std::vector<std::string> clicks;
    int mode;
  };
  for (const Case& c : {Case{"quick", {"MainMenu/QuickPlay"}, 0},
                        Case{"super over", {"MainMenu/Challenges", "MainMenu/ChallengeMenu/SuperOver"}, 4},
                        Case{"chase", {"MainMenu/Challenges", "MainMenu/ChallengeMenu/SuperChase"}, 5}}) {
    SCOPED_TRACE(c.tile);
    w().opened.clear();
    C::PlayModeSelected = c.mode;
    C::TeamList.clear();
    w().menu->Show();
    for (const auto& click : c.clicks) w().Click(click);  // reads the teams, opens the next screen
    w().lengths->HideMe();
    w().teams->hideMe();
    SaveMatchOfCurrentMode();

    // A known page is set before the second pass, because the prompt must keep it in tempPageName
    // while pageName changes to its own name.
    C::pageName = "landingPage";
    w().menu->Show();
    for (const auto& click : c.clicks) w().Click(click);
    ASSERT_TRUE(w().Shown(GameModeTWO::kPrompt));
    EXPECT_EQ(w().Text("IncompletePopup/Heading"), "INCOMPLETE MATCH");
    EXPECT_EQ(w().Text("IncompletePopup/Text"), "You have an unfinished game. Do you wish to continue?");
    EXPECT_EQ(w().Text("IncompletePopup/No"), "NO,END IT");
    EXPECT_EQ(C::pageName, "incompletePopup1");
    EXPECT_EQ(C::tempPageName, "landingPage");
    EXPECT_EQ(C::CurrentMenu, "unfinishedmatch");
    EXPECT_FALSE(w().Shown("MatchLength"));
    EXPECT_FALSE(w().Shown("TeamSelection"));
    w().Click("IncompletePopup/Yes");
    EXPECT_TRUE(C::GameStartsFromSave);
    EXPECT_TRUE(w().Opened("scene Ground"));
    EXPECT_FALSE(w().Shown(GameModeTWO::kPrompt));
    EXPECT_FALSE(AutoSave::ReadFile().empty()) << "resuming keeps the entry";
    // Continuing keeps the entry, so it is removed here by hand before the next case.
    AutoSave::DeleteFile();
  }
}

TEST_F(MenuTest, UnfinishedMatchPromptDeclinedStartsAfresh) {
  struct Case {
    std::vector<std::string> clicks;
    int mode;
    const char* then;
  };
  for (const Case& c : {Case{{"MainMenu/QuickPlay"}, 0, "MatchLength"},
                        Case{{"MainMenu/Challenges", "MainMenu/ChallengeMenu/SuperChase"}, 5,
                             "TeamSelection/Challenge"}}) {
    SCOPED_TRACE(c.mode);
    w().menu->Show();
    for (const auto& click : c.clicks) w().Click(click);
    w().lengths->HideMe();
    w().teams->hideMe();
    SaveMatchOfCurrentMode();
    // These three are set to the opposite of what is expected after declining; otherwise the
    // checks below could pass without the No button clearing anything.
    SetSecureInt("QPPaid", 1);
    C::isFreeHitBall = true;
    C::GameStartsFromSave = true;

    w().menu->Show();
    for (const auto& click : c.clicks) w().Click(click);
    ASSERT_TRUE(w().Shown(GameModeTWO::kPrompt));
    w().Click("IncompletePopup/No");
    EXPECT_EQ(AutoSave::ReadFile(), "");
    EXPECT_EQ(SecureInt("QPPaid"), 0);
    EXPECT_FALSE(C::isFreeHitBall);
    EXPECT_FALSE(C::GameStartsFromSave);
    EXPECT_FALSE(w().Shown(GameModeTWO::kPrompt));
    // Declining carries on to the screen the tile opens when nothing is saved: the lengths for
    // quick play, team selection for the chase.
    EXPECT_TRUE(w().Shown(c.then));
    EXPECT_FALSE(w().Opened("scene Ground"));
    w().lengths->HideMe();
    w().teams->hideMe();
  }
}

// The prompt appears because the entry exists; its content matters only once Yes is pressed. When
// reading fails, the prompt stays up with a new text and without Yes, leaving No as the way on.
// The entry survives until No deletes it and the length screen opens.
TEST_F(MenuTest, UnreadableSavedMatchIsNotResumedAndNotLost) {
  secure.SetString("Exhibition", "<Game><broken");
  w().Click("MainMenu/QuickPlay");
  ASSERT_TRUE(w().Shown(GameModeTWO::kPrompt));
  w().Click("IncompletePopup/Yes");
  EXPECT_FALSE(w().Opened("scene Ground"));
  EXPECT_FALSE(C::GameStartsFromSave);
  EXPECT_EQ(w().Text("IncompletePopup/Text"), "The unfinished match could not be read.");
  EXPECT_FALSE(w().Shown("IncompletePopup/Yes"));
  EXPECT_EQ(secure.GetString("Exhibition", ""), "<Game><broken") << "the entry is kept";
  w().Click("IncompletePopup/No");
  EXPECT_FALSE(secure.HasKey("Exhibition"));
  EXPECT_TRUE(w().Shown("MatchLength"));
}

TEST_F(MenuTest, RunningTournamentsReopenTheirOwnScreens) {
  struct Case {
    const char* what;
    std::function<void(engine::KeyValueStore& secure)> store;
    std::vector<std::string> clicks;
    std::vector<std::string> opened;
    const char* shown;  // a menu screen instead, or null
  };
  // For the league and the World Cup, a teams-selected flag and a stored tournament lead to
  // different steps: only the stored one is loaded before its screen opens. The stage in
  // CONTROLLER then sends a running tournament to its play-off screen instead of its league or
  // group screen.
  const Case cases[] = {
      {"knockout teams chosen", [](auto& s) { s.SetInt("T20TeamsSelected", 1); },
       {"MainMenu/Tournament"}, {"fixtures"}, nullptr},
      {"knockout running", [](auto& s) { s.SetString("tour", "2&7&3&4&x&a|b&c|d&e|f"); },
       {"MainMenu/Tournament"}, {"fixtures"}, nullptr},
      {"league teams chosen", [](auto& s) { s.SetInt("ZenithTeamsSelected", 1); },
       {"MainMenu/League"}, {}, "TeamSelection/Outer/OneTeam"},
      {"league running", [](auto& s) { s.SetString("ZenithIndiaLeague", "x"); },
       {"MainMenu/League"}, {"load league", "league"}, nullptr},
      {"pakistan play-offs", [](auto& s) { s.SetString("ZenithPakPlayoffs", "x"); C::ZenithIndiaTournamentStage = 1; },
       {"MainMenu/Leagues", "MainMenu/LeagueMenu/Pakistan"}, {"load league", "league play-off"}, nullptr},
      {"world cup teams chosen", [](auto& s) { s.SetInt("WCTeamsSelected", 1); },
       {"MainMenu/WorldCup"}, {"world cup groups"}, nullptr},
      {"world cup running", [](auto& s) { s.SetString("worldcup", "x"); },
       {"MainMenu/WorldCup"}, {"load world cup", "world cup groups"}, nullptr},
      {"world cup play-offs", [](auto& s) { s.SetString("wcplayoff", "x"); C::WCTournamentStage = 2; },
       {"MainMenu/WorldCup"}, {"load world cup", "world cup play-off"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    secure.DeleteAll();
    C::ResetToDefaults();
    w().opened.clear();
    // This has to follow the resets above: some of the lambdas also set a tournament stage in
    // CONTROLLER, which ResetToDefaults would wipe.
    c.store(secure);
    w().menu->Show();
    for (const auto& click : c.clicks) w().Click(click);
    // The whole list is compared, so order counts and extra openings fail: a tournament is loaded
    // first and its screen opened after.
    EXPECT_EQ(w().opened, c.opened);
    EXPECT_FALSE(w().Shown("MainMenu"));
    EXPECT_FALSE(w().Shown("MatchLength"));
    if (c.shown) {
      EXPECT_TRUE(w().Shown(c.shown));
    }
    w().teams->hideMe();
  }
}

TEST_F(MenuTest, StoredKnockoutIsLoadedByTheEntry) {
  struct Case {
    const char* tour;
    int stage, team, overs, match;
    const char* quarter;
    const char* final;
  };
  // Fields are split at "&": stage, team, overs index and match index come first, the sixth is
  // quaterFinalList and the eighth finalList. The first row therefore gives 2, 7, 3, 4, then
  // "7-2|5-6" and "7-1". In the second row the team "x" is no number and stays 0, the overs index
  // after it is still read as 2, and the absent fields keep their defaults.
  const Case cases[] = {
      {"2&7&3&4&0-1|2-3&7-2|5-6&7-5&7-1", 2, 7, 3, 4, "7-2|5-6", "7-1"},
      {"1&x&2", 1, 0, 2, 0, "", ""},        // a damaged field keeps its value
      {"", 0, 0, 0, 0, "", ""},
      {"&&&&&&&&&&", 0, 0, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tour);
    // Fields that cannot be read leave the globals alone, so without this reset the second case
    // could still show team 7 from the first instead of 0.
    C::ResetToDefaults();
    secure.SetString("tour", c.tour);
    w().menu->Show();
    w().Click("MainMenu/Tournament");
    EXPECT_EQ(C::TournamentStage, c.stage);
    EXPECT_EQ(C::myTeamIndex, c.team);
    EXPECT_EQ(C::oversSelectedIndex, c.overs);
    EXPECT_EQ(C::matchIndex, c.match);
    EXPECT_EQ(C::quaterFinalList, c.quarter);
    EXPECT_EQ(C::finalList, c.final);
    EXPECT_TRUE(w().Opened("fixtures"));
  }
}

}  // namespace
}  // namespace crease
