// The knockout tournament from its draw to its end, resetting tournaments from their pages,
// and damaged stored tournament texts that every screen must still show.
#include <gtest/gtest.h>

#include "engine/ui/ui_root.h"
#include "game/modes/knockout_rules.h"
#include "game/modes/tournament_screens.h"
#include "mode_test_support.h"

namespace crease {
namespace {

using engine::ui::Label;
using testing::FreshProfile;
using testing::StandInMatch;

// The fixtures reference is bound to a screen made from ui and context, so both must stay declared
// above it. The constructor body then selects the mode, sides, tickets and overs that starting a
// tournament needs.
struct KnockoutProfile {
  FreshProfile profile;
  engine::ui::UiRoot ui;
  ModeContext context = ModeContext::Installed(5);
  FixturesTWO& fixtures;
  KnockoutProfile() : fixtures(ui.AddScreen<FixturesTWO>(ui, context)) {
    CONTROLLER::PlayModeSelected = 1;
    // A fatal ASSERT cannot be used in a constructor, so a failed load is reported here but the
    // set-up carries on.
    EXPECT_TRUE(testing::LoadShippedTeams(profile.secure, -1));  // 16 sides, ranks 1-16
    profile.GiveTickets(200);
    CONTROLLER::myTeamIndex = 4;
    CONTROLLER::oversSelectedIndex = 2;
  }
};

TEST(KnockoutTournament, FromTheDrawToTheTitle) {
  KnockoutProfile k;
  const std::string text = StartKnockoutTournament(k.context);
  // The text opens with stage 0, the player's side 4 and overs choice 2, as set in
  // KnockoutProfile. After the group list come three separators with nothing between them, because
  // the three later rounds have no pairs yet.
  EXPECT_EQ(text.substr(0, 8), "0&4&2&0&");
  EXPECT_EQ(text.substr(text.size() - 3), "&&&");
  EXPECT_EQ(k.profile.secure.GetString("tour", ""), text);

  std::vector<std::string> titles;
  std::string quarterFinals;
  k.fixtures.ShowMe();
  int match = 0;
  // Sixteen sides need four rounds (8, 4, 2 and 1 matches). The limit of 8 only stops the loop if
  // the ladder never reaches an end.
  while (k.fixtures.step() == KnockoutLadder::Step::PlayerMatch && match < 8) {
    titles.push_back(k.ui.Get<Label>("FixturesTWO/Title").text());
    k.ui.ClickOrThrow("FixturesTWO/Play");
    // The player's figures come first and the opponent's after them, so 190 against 180 is a win
    // in every round.
    testing::PlayStandIn(StandInMatch{190, 120, 2, 180, 120, 8});
    k.fixtures.UpdateTournamentData();
    // The quarter-final list is copied the first time stage 1 is reached, because winning the
    // title clears the lists. The step is tested first, so the ladder is read only while a match
    // is waiting.
    if (k.fixtures.step() == KnockoutLadder::Step::PlayerMatch && k.fixtures.ladder()->stage() == 1 &&
        quarterFinals.empty())
      quarterFinals = k.fixtures.ladder()->list(1);
    if (k.fixtures.step() == KnockoutLadder::Step::PlayerMatch) k.fixtures.ShowMe();
    ++match;
  }
  EXPECT_EQ(k.fixtures.step(), KnockoutLadder::Step::Champion);
  EXPECT_EQ(titles, (std::vector<std::string>{"LEAGUE MATCH", "QUARTER FINALS", "SEMI FINALS", "FINAL"}));

  // No upsets in the group knock-out: every quarter-finalist is the better side of its pair.
  std::vector<LadderFixture> groups = ParseStageList(text.substr(8, text.size() - 11));
  // The opening fields take 8 characters and the closing separators 3, so cutting 11 from the
  // length leaves just the group list. Sixteen sides give eight pairs.
  ASSERT_EQ(groups.size(), 8u);
  std::string expected;
  for (const LadderFixture& g : groups) {
    const int better = RankOf(CONTROLLER::TeamList[g.team1]) < RankOf(CONTROLLER::TeamList[g.team2])
                           ? g.team1 : g.team2;
    // A lower rank number is the better side. Side 4 goes through whatever its rank, since the
    // player won that match. Using the game's own list builder keeps the order and format the same
    // as in the copied list.
    AdvanceIntoList(expected, g.team1 == 4 || g.team2 == 4 ? 4 : better);
  }
  EXPECT_EQ(quarterFinals, expected);

  EXPECT_FALSE(k.profile.secure.HasKey("tour"));
  EXPECT_FALSE(k.profile.secure.HasKey("tstatus"));
  EXPECT_EQ(CONTROLLER::tournamentStatus, "LEAGUE MATCH");
  EXPECT_EQ(CONTROLLER::TournamentStage, 0);
  EXPECT_TRUE(CONTROLLER::quaterFinalList.empty());
}

TEST(KnockoutTournament, ALossEndsItAndReturnsToTheLandingPage) {
  KnockoutProfile k;
  StartKnockoutTournament(k.context);
  // Set to 1 beforehand so that the 0 expected below can only come from the defeat.
  k.profile.secure.SetInt("T20TeamsSelected", 1);
  k.fixtures.ShowMe();
  ASSERT_EQ(k.fixtures.step(), KnockoutLadder::Step::PlayerMatch);
  EXPECT_EQ(k.profile.secure.GetString("tstatus", ""), "LEAGUE MATCH");
  // 100 against 101 is a defeat by a single run, so no tie-break comes into it.
  testing::PlayStandIn(StandInMatch{100, 120, 10, 101, 90, 2});
  EXPECT_EQ(k.fixtures.UpdateTournamentData(), KnockoutLadder::Step::Eliminated);
  EXPECT_EQ(k.profile.secure.GetInt("T20TeamsSelected", -1), 0);
  EXPECT_EQ(CONTROLLER::screenToDisplay, "landingPage");
  EXPECT_FALSE(k.profile.secure.HasKey("tour"));
}

TEST(KnockoutTournament, ATiedMatchGoesByTheTieBreak) {
  struct Case { StandInMatch m; KnockoutLadder::Step step; const char* status; };
  // Runs and the second figure are equal in both rows, so the third figure decides: 3 against 5
  // sends the player through, and 5 against 3 puts the player out. The first row has no status
  // text to compare.
  const Case cases[] = {
      {{150, 120, 3, 150, 120, 5}, KnockoutLadder::Step::PlayerMatch, nullptr},
      {{150, 120, 5, 150, 120, 3}, KnockoutLadder::Step::Eliminated,
       "Based on your net runrate, you are out of the tournament. Tough luck!"},
  };
  for (const Case& c : cases) {
    KnockoutProfile k;
    StartKnockoutTournament(k.context);
    k.fixtures.ShowMe();
    testing::PlayStandIn(c.m);
    EXPECT_EQ(k.fixtures.UpdateTournamentData(), c.step);
    if (c.status) {
      EXPECT_EQ(k.ui.Get<Label>("FixturesTWO/Status").text(), c.status);
    }
  }
}

TEST(TournamentReset, YesClearsTheTournamentNoKeepsIt) {
  // The teams value picks which shipped sides are loaded, and plain says which store holds the
  // tournament's keys. Only the PAK row uses the plain store.
  struct Case { int mode; const char* type; int teams; std::vector<std::string> keys; bool plain; };
  const Case cases[] = {
      {3, "", -1, {"worldcup", "WCPointsTable", "WCLeagueMatchIndex"}, false},
      {2, "Zenith", 0, {"ZenithIndiaLeague", "ZenithIndiaPointsTable", "ZenithIndiaLeagueMatchIndex"}, false},
      {2, "PAK", 1, {"ZenithPAK", "ZenithPakistanPointsTable", "ZenithPakistanLeagueMatchIndex"}, true},
  };
  for (const Case& c : cases) {
    FreshProfile p;
    engine::ui::UiRoot ui;
    ModeContext context = ModeContext::Installed(1);
    CONTROLLER::PlayModeSelected = c.mode;
    CONTROLLER::tournamentType = c.type;
    CONTROLLER::oversSelectedIndex = 3;
    CONTROLLER::myTeamIndex = 1;
    ASSERT_TRUE(testing::LoadShippedTeams(p.secure, c.teams));
    // The two screens are different types, so one branch is cast to their shared base to give the
    // expression a single type. The PAK row uses the ZenithIndiaLeague screen too.
    GroupStageScreen* screen = c.mode == 3 ? static_cast<GroupStageScreen*>(&ui.AddScreen<WorldCupLeague>(ui, context))
                                           : &ui.AddScreen<ZenithIndiaLeague>(ui, context);
    const std::string panel = c.mode == 3 ? "WorldCupLeague" : "ZenithIndiaLeague";
    bool reset = false;
    screen->onReset = [&] { reset = true; };
    screen->ShowMe();
    EXPECT_FALSE(ui.Click(panel + "/Reset"));  // a tournament just started cannot be reset
    // Reset becomes available only after a result is recorded, so one match is won, 150 against
    // 120, and the page is shown again.
    testing::PlayStandIn({150, 120, 3, 120, 120, 10});
    screen->UpdateTournamentData("WON");
    screen->ShowMe();
    engine::KeyValueStore& store = c.plain ? static_cast<engine::KeyValueStore&>(p.plain) : p.secure;
    for (const std::string& key : c.keys) ASSERT_TRUE(store.HasKey(key)) << key;
    // The saved match detail is in the secure store even for the PAK row, whose other keys are in
    // the plain one. A reset therefore has to clear both stores.
    p.secure.SetString(c.mode == 3 ? "Tour-WC" : "Tour-ZENITHINDIA", "<SavedDetail/>");
    // A play-off text left from an earlier run goes as well.
    store.SetString(c.mode == 3 ? "wcplayoff" : c.plain ? "ZenithPakPlayoffs" : "ZenithIndiaPlayOff", "1&1&0&1-2##");

    ui.ClickOrThrow(panel + "/Reset");
    EXPECT_EQ(ui.Get<Label>("ModePopup/Title").text(), "RESET TOURNAMENT");
    EXPECT_EQ(ui.Get<Label>("ModePopup/Message").text(), "Restart Tournament? (All progress will be lost)");
    EXPECT_EQ(CONTROLLER::pageName, "incompletePopup2");
    ui.ClickOrThrow("ModePopup/No");
    EXPECT_TRUE(store.HasKey(c.keys[0]));
    // Answering No closed the question without clearing anything, so Reset must be pressed again
    // before Yes can be chosen.
    ui.ClickOrThrow(panel + "/Reset");
    ui.ClickOrThrow("ModePopup/Yes");
    EXPECT_TRUE(reset);
    for (const std::string& key : c.keys) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_FALSE(store.HasKey(c.mode == 3 ? "wcplayoff" : c.plain ? "ZenithPakPlayoffs" : "ZenithIndiaPlayOff"));
    EXPECT_FALSE(p.secure.HasKey(c.mode == 3 ? "Tour-WC" : "Tour-ZENITHINDIA"));
    // The default of -1 shows that 0 was written and the key not merely removed. The side chosen
    // above was 1, so the 0 below is a real change as well.
    EXPECT_EQ(p.secure.GetInt(c.mode == 3 ? "WCPaid" : "ZenithPaid", -1), 0);
    EXPECT_EQ(CONTROLLER::myTeamIndex, 0);
  }
}

// Damaged stored texts: each screen still opens, shows what can be read, and never throws.
TEST(DamagedTournamentTexts, ScreensOpenAndReadWhatTheyCan) {
  struct Case { int mode; const char* key; const char* text; bool ladder; };
  // The rows mix words in place of numbers, lists that stop early, empty pairs and sides that do
  // not exist, such as 99 when only 16 are loaded. The ladder flag picks the knock-out or play-off
  // page over the league page.
  const Case cases[] = {
      {3, "worldcup", "garbage", false},
      {3, "worldcup", "0|x|", false},
      {3, "worldcup", "0|1|3|2$5$|WON&", false},
      {3, "WCPointsTable", "1&1&0|zz&&&|", false},
      {3, "WCLeagueMatchIndex", "", false},
      {3, "wcplayoff", "1&0&0&5-", true},
      {3, "wcplayoff", "&&&", true},
      {3, "wcplayoff", "1&0&7&0-1|2-3##", true},
      {3, "wcplayoff", "2&0&0&##", true},
      {3, "wcplayoff", "1&0&0&0-99|1-2##", true},
      {1, "tour", "0&0", true},
      {1, "tour", "0&0&2&0&0-15-A|x-y-A&&&", true},
      {1, "tour", "3&0&2&0&&&&0-1", true},
  };
  for (const Case& c : cases) {
    FreshProfile p;
    engine::ui::UiRoot ui;
    ModeContext context = ModeContext::Installed(2);
    CONTROLLER::PlayModeSelected = c.mode;
    CONTROLLER::oversSelectedIndex = 3;
    ASSERT_TRUE(testing::LoadShippedTeams(p.secure, -1));
    if (std::string(c.key) == "WCLeagueMatchIndex") {
      // This key holds a number, so the row's text is not used. An index of 1000 lies far past the
      // fixtures, and a tournament text is stored beside it so that there is a league to open.
      p.secure.SetInt(c.key, 1000);
      p.secure.SetString("worldcup", "0|0|0||");
    } else {
      p.secure.SetString(c.key, c.text);
    }
    // A readable tournament goes with the damaged table, so that the table is the only thing wrong
    // in this row.
    if (std::string(c.key) == "WCPointsTable") p.secure.SetString("worldcup", "0|0|1|0$|WON&");
    // Catching inside the loop names the key and text that threw and lets the remaining rows run.
    // An exception that left the test body would end it at the first bad row.
    try {
      if (c.ladder && c.mode == 1) {
        auto& s = ui.AddScreen<FixturesTWO>(ui, context);
        s.ShowMe();
        EXPECT_TRUE(ui.Get("FixturesTWO").visible());
        // No match was played before this call, so the update has to cope with the damaged text on
        // its own.
        s.UpdateTournamentData();
      } else if (c.ladder) {
        auto& s = ui.AddScreen<WorldCupPlayOff>(ui, context);
        s.ShowMe();
        EXPECT_TRUE(ui.Get("WorldCupPlayOff").visible());
        s.UpdateTournamentData();
      } else {
        auto& s = ui.AddScreen<WorldCupLeague>(ui, context);
        auto& table = ui.AddScreen<PointsTable>(ui);
        s.ShowMe();
        EXPECT_TRUE(ui.Get("WorldCupLeague").visible());
        table.ShowMe();
        EXPECT_FALSE(ui.Describe("PointsTable").empty());
      }
      EXPECT_FALSE(ui.Describe().empty());
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.key << " = '" << c.text << "': " << e.what();
    }
  }
}

TEST(DamagedTournamentTexts, ATableCutShortKeepsWhatItHas) {
  FreshProfile p;
  engine::ui::UiRoot ui;
  ModeContext context = ModeContext::Installed(2);
  CONTROLLER::PlayModeSelected = 3;
  ASSERT_TRUE(testing::LoadShippedTeams(p.secure, -1));
  p.secure.SetString("worldcup", "0|0|1|0$|WON&");
  // The first record has all 11 values, and its rate agrees with its totals: 160/20 - 150/20 = 8.0
  // - 7.5 = +0.500. The second stops after three values, the third being matches lost.
  p.secure.SetString("WCPointsTable", "1&1&0&0&0&4&+0.500&160&20&150&20|1&0&1");
  p.secure.SetInt("WCLeagueMatchIndex", 1);
  auto& table = ui.AddScreen<PointsTable>(ui);
  GroupStage stage(context, GroupEdition::WorldCup);
  // Load puts the stored records into the shared CONTROLLER table, which the points page then
  // shows, so it must run before the page opens.
  stage.Load();
  // The text holds only two records, yet the table must have one for each of the 16 sides.
  ASSERT_EQ(CONTROLLER::WCPointsTable.size(), 16u);
  table.ShowMe();
  // Team 0 leads group A with its stored figures; team 1's cut record shows what it has.
  EXPECT_EQ(ui.Get<Label>("PointsTable/GroupA/Row0/Team").text(), TeamNameOf(0));
  EXPECT_EQ(ui.Get<Label>("PointsTable/GroupA/Row0/NRR").text(), "+0.500");
  bool found = false;
  // Sorting decides where team 1 lands, so its row is looked up by name among the eight of group
  // A. Without the found flag, a missing team would skip the checks and still pass.
  for (int i = 0; i < 8; ++i) {
    const std::string row = "PointsTable/GroupA/Row" + std::to_string(i);
    if (ui.Get<Label>(row + "/Team").text() != TeamNameOf(1)) continue;
    found = true;
    EXPECT_EQ(ui.Get<Label>(row + "/Lost").text(), "1");
    // Points come after the place where the record was cut, so the label stays blank and does not
    // claim a 0.
    EXPECT_EQ(ui.Get<Label>(row + "/Points").text(), "");
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace crease
