// Whole tournaments from a fresh profile to their end, through their screens: the World Cup
// (groups, quarter, semi and final) and both league editions with their play-offs. The
// player's matches are stand-ins that set the two teams' totals; every other fixture is
// simulated. The points tables are checked against the results, and the tournament's keys
// are gone at the end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "engine/ui/ui_root.h"
#include "game/modes/points_table.h"
#include "game/modes/tournament_results.h"
#include "game/modes/tournament_screens.h"
#include "mode_test_support.h"

namespace crease {
namespace {

using testing::FreshProfile;
using testing::StandInMatch;

struct Edition {
  const char* name;
  int mode;
  const char* tournamentType;
  int teamsFile;
  int matchesEach;
  PointsRule rule;
  std::vector<std::string> keys;  // deleted at the end
  bool plainKeys;
};

const Edition kWorldCup{"World Cup", 3, "", -1, 7, {4, 2},
                        {"worldcup", "wcplayoff", "WCPointsTable", "WCLeagueMatchIndex"}, false};
const Edition kIndia{"India league", 2, "Zenith", 0, 9, {4, 2},
                     {"ZenithIndiaLeague", "ZenithIndiaPlayOff", "ZenithIndiaPointsTable",
                      "ZenithIndiaLeagueMatchIndex"}, false};
const Edition kPak{"Pakistan league", 2, "PAK", 1, 8, {2, 1},
                   {"ZenithPAK", "ZenithPakPlayoffs", "ZenithPakistanPointsTable",
                    "ZenithPakistanLeagueMatchIndex"}, true};

// Every team has played its matches, wins and losses balance, points follow the results
// and each net run rate is the one its own totals give.
void ExpectConsistentTable(const std::vector<std::string>& table, const Edition& e) {
  int won = 0, lost = 0, scored = 0, conceded = 0;
  double faced = 0, bowled = 0;
  for (const std::string& text : table) {
    auto r = ParsePointsRecord(text);
    ASSERT_TRUE(r) << text;
    EXPECT_EQ(r->played, e.matchesEach) << text;
    EXPECT_EQ(r->won + r->lost + r->tied, r->played) << text;
    EXPECT_EQ(r->points, e.rule.win * r->won + e.rule.tie * r->tied) << text;
    EXPECT_EQ(r->rateText, FormatNetRunRate(r->runsScored / r->oversFaced -
                                            r->runsConceded / r->oversBowled)) << text;
    won += r->won;
    lost += r->lost;
    scored += r->runsScored;
    conceded += r->runsConceded;
    faced += r->oversFaced;
    bowled += r->oversBowled;
  }
  EXPECT_EQ(won, lost);
  EXPECT_EQ(scored, conceded);
  EXPECT_NEAR(faced, bowled, 0.01);
}

struct Flow {
  FreshProfile profile;
  engine::ui::UiRoot ui;
  ModeContext context = ModeContext::Installed(42);
  const Edition& e;
  int plays = 0;

  explicit Flow(const Edition& edition) : e(edition) {
    CONTROLLER::PlayModeSelected = e.mode;
    CONTROLLER::tournamentType = e.tournamentType;
    EXPECT_TRUE(testing::LoadShippedTeams(profile.secure, e.teamsFile));
    profile.GiveTickets(500);
  }
  engine::KeyValueStore& keyStore() { return e.plainKeys ? profile.plain : profile.secure; }
};

// The player's stand-in results: wins by the margin given, a tie on the third match.
StandInMatch GroupResult(int match, bool win) {
  if (match == 2) return {150, 120, 6, 150, 120, 4};
  if (win) return {180 + match, 120, 4, 150 + match, 120, 10};
  return {120 + match, 100, 10, 160, 110, 3};
}

struct GroupOutcome {
  GroupStage::Next next;
  std::vector<std::string> table;
  int matches = 0;
};

template <class Screen>
GroupOutcome PlayGroupStage(Flow& f, Screen& screen, const std::string& panel, bool win) {
  // Expected totals of the player's team from its own results.
  int scored = 0, conceded = 0;
  double faced = 0, bowled = 0;
  const int quota = CONTROLLER::Overs[CONTROLLER::oversSelectedIndex];
  GroupOutcome out;
  screen.onPlay = [&f] { ++f.plays; };
  screen.ShowMe();
  while (screen.next() == GroupStage::Next::PlayerMatch) {
    const std::string shown = f.ui.template Get<engine::ui::Label>(panel + "/NextMatch").text();
    EXPECT_NE(shown.find(TeamNameOf(CONTROLLER::opponentTeamIndex)), std::string::npos) << shown;
    f.ui.ClickOrThrow(panel + "/Play");
    StandInMatch m = GroupResult(out.matches, win);
    testing::PlayStandIn(m);
    scored += m.myRuns;
    conceded += m.oppRuns;
    faced += OversForTable(m.myBalls, m.myWickets, quota);
    bowled += OversForTable(m.oppBalls, m.oppWickets, quota);
    screen.UpdateTournamentData(testing::ResultTextOf(m));
    ++out.matches;
    // Back in the menus, the page opens again from the stored state.
    if (screen.next() == GroupStage::Next::PlayerMatch) screen.ShowMe();
    if (out.matches > 20) break;
  }
  out.next = screen.next();
  if (out.next == GroupStage::Next::Qualified) {
    screen.ShowMe();  // the final group table, opened again from the stored state
    EXPECT_EQ(screen.next(), GroupStage::Next::Qualified);
  }
  out.table = GlobalsOf(screen.stage()->edition()).table;
  if (out.next == GroupStage::Next::Qualified) {
    auto mine = ParsePointsRecord(out.table.at(CONTROLLER::myTeamIndex));
    EXPECT_TRUE(mine);
    if (mine) {
      EXPECT_EQ(mine->runsScored, scored);
      EXPECT_EQ(mine->runsConceded, conceded);
      EXPECT_NEAR(mine->oversFaced, faced, 0.01);
      EXPECT_NEAR(mine->oversBowled, bowled, 0.01);
      EXPECT_EQ(mine->tied, 1);
    }
  }
  return out;
}

// The ladder: the player wins every match except those listed as losses (by match number).
KnockoutLadder::Step PlayLadder(Flow& f, LadderScreen& screen, const std::string& panel,
                                const std::vector<int>& losses, std::vector<std::string>* titles) {
  screen.onPlay = [&f] { ++f.plays; };
  screen.ShowMe();
  int match = 0;
  while (screen.step() == KnockoutLadder::Step::PlayerMatch && match < 10) {
    if (titles) titles->push_back(f.ui.Get<engine::ui::Label>(panel + "/Title").text());
    f.ui.ClickOrThrow(panel + "/Play");
    const bool lose = std::find(losses.begin(), losses.end(), match) != losses.end();
    testing::PlayStandIn(lose ? StandInMatch{100, 120, 10, 140, 120, 5}
                              : StandInMatch{200, 120, 3, 150, 120, 9});
    screen.UpdateTournamentData();
    ++match;
    if (screen.step() == KnockoutLadder::Step::PlayerMatch) screen.ShowMe();
  }
  return screen.step();
}

TEST(TournamentFlow, WorldCupFromAFreshProfileToTheTitle) {
  Flow f(kWorldCup);
  auto& league = f.ui.AddScreen<WorldCupLeague>(f.ui, f.context);
  auto& playoff = f.ui.AddScreen<WorldCupPlayOff>(f.ui, f.context);
  // The match-length screen and team selection: 20 overs, Pakistan (group A).
  f.profile.secure.SetInt("WCOvers", 3);
  CONTROLLER::oversSelectedIndex = 3;
  CONTROLLER::myTeamIndex = 2;

  GroupOutcome g = PlayGroupStage(f, league, "WorldCupLeague", true);
  ASSERT_EQ(g.next, GroupStage::Next::Qualified);
  EXPECT_EQ(g.matches, 7);
  ExpectConsistentTable(g.table, kWorldCup);
  // The fee shown is the stored choice's; it is only checked, never taken.
  EXPECT_EQ(f.ui.Get<engine::ui::Label>("WorldCupLeague/Fee").text(), "ENTRY FEES: 50 TICKETS");
  EXPECT_EQ(CONTROLLER::tickets, 500);
  EXPECT_EQ(f.profile.secure.GetString("worldcup", "").substr(0, 4), "0|2|");
  EXPECT_EQ(f.profile.secure.GetString("worldcup", "").substr(4, 2), "8|");

  // The quarter-finals: first of A against fourth of B, and so on.
  std::vector<int> a = league.stage()->GroupStandings("A"), b = league.stage()->GroupStandings("B");
  const std::string expected = std::to_string(a[0]) + "-" + std::to_string(b[3]) + "|" +
                               std::to_string(a[1]) + "-" + std::to_string(b[2]) + "|" +
                               std::to_string(a[2]) + "-" + std::to_string(b[1]) + "|" +
                               std::to_string(a[3]) + "-" + std::to_string(b[0]);
  bool toPlayOffs = false;
  league.onPlayOffs = [&] { toPlayOffs = true; };
  f.ui.ClickOrThrow("WorldCupLeague/Continue");
  ASSERT_TRUE(toPlayOffs);
  EXPECT_EQ(f.profile.secure.GetString("wcplayoff", ""), "1&2&0&" + expected + "##");
  EXPECT_FALSE(f.profile.secure.HasKey("worldcup"));

  std::vector<std::string> titles;
  EXPECT_EQ(PlayLadder(f, playoff, "WorldCupPlayOff", {}, &titles), KnockoutLadder::Step::Champion);
  EXPECT_EQ(titles, (std::vector<std::string>{"QUARTER FINALS", "SEMI FINALS", "FINAL"}));
  EXPECT_EQ(f.plays, 10);
  for (const std::string& key : kWorldCup.keys) EXPECT_FALSE(f.profile.secure.HasKey(key)) << key;
  EXPECT_EQ(f.ui.Get<engine::ui::Label>("WorldCupPlayOff/Status").text(), "CHAMPIONS");
}

TEST(TournamentFlow, WorldCupGroupStageLostEndsTheTournament) {
  Flow f(kWorldCup);
  auto& league = f.ui.AddScreen<WorldCupLeague>(f.ui, f.context);
  CONTROLLER::oversSelectedIndex = 3;
  CONTROLLER::myTeamIndex = 13;  // a weak side that loses every match
  bool ended = false;
  league.onEnded = [&] { ended = true; };
  GroupOutcome g = PlayGroupStage(f, league, "WorldCupLeague", false);
  EXPECT_EQ(g.matches, 7);
  ASSERT_EQ(g.next, GroupStage::Next::Eliminated);
  EXPECT_TRUE(ended);
  EXPECT_EQ(CONTROLLER::screenToDisplay, "landingPage");
  for (const std::string& key : kWorldCup.keys) EXPECT_FALSE(f.profile.secure.HasKey(key)) << key;
}

TEST(TournamentFlow, WorldCupQuarterFinalLostEndsTheLadder) {
  Flow f(kWorldCup);
  auto& league = f.ui.AddScreen<WorldCupLeague>(f.ui, f.context);
  auto& playoff = f.ui.AddScreen<WorldCupPlayOff>(f.ui, f.context);
  CONTROLLER::oversSelectedIndex = 3;
  CONTROLLER::myTeamIndex = 0;
  f.profile.secure.SetInt("WCPaid", 1);
  ASSERT_EQ(PlayGroupStage(f, league, "WorldCupLeague", true).next, GroupStage::Next::Qualified);
  f.ui.ClickOrThrow("WorldCupLeague/Continue");
  EXPECT_EQ(PlayLadder(f, playoff, "WorldCupPlayOff", {0}, nullptr), KnockoutLadder::Step::Eliminated);
  for (const std::string& key : kWorldCup.keys) EXPECT_FALSE(f.profile.secure.HasKey(key)) << key;
  EXPECT_EQ(f.profile.secure.GetInt("WCPaid", -1), 0);
}

class LeagueFlow : public ::testing::TestWithParam<const Edition*> {};

TEST_P(LeagueFlow, LeagueThroughItsPlayOffs) {
  const Edition& e = *GetParam();
  Flow f(e);
  auto& league = f.ui.AddScreen<ZenithIndiaLeague>(f.ui, f.context);
  auto& playoff = f.ui.AddScreen<ZenithIndiaPlayOff>(f.ui, f.context);
  auto& table = f.ui.AddScreen<ZenithPointsTable>(f.ui);
  f.profile.secure.SetInt(e.plainKeys ? "PakOvers" : "ZenithOvers", 3);  // 20 overs
  CONTROLLER::oversSelectedIndex = 3;
  CONTROLLER::myTeamIndex = 1;

  GroupOutcome g = PlayGroupStage(f, league, "ZenithIndiaLeague", true);
  ASSERT_EQ(g.next, GroupStage::Next::Qualified) << e.name;
  EXPECT_EQ(g.matches, e.matchesEach);
  ExpectConsistentTable(g.table, e);
  EXPECT_TRUE(f.keyStore().HasKey(e.keys[0]));
  EXPECT_FALSE(f.profile.secure.HasKey(e.plainKeys ? e.keys[0] : "ZenithPAK"));

  // The table screen shows the standings with the stored rate texts.
  table.ShowMe();
  std::vector<int> order = SortPointsTable(g.table);
  for (size_t i = 0; i < order.size(); ++i) {
    const std::string row = "ZenithPointsTable/Table/Row" + std::to_string(i);
    EXPECT_EQ(f.ui.Get<engine::ui::Label>(row + "/Team").text(), TeamNameOf(order[i]));
    EXPECT_EQ(f.ui.Get<engine::ui::Label>(row + "/NRR").text(), ParsePointsRecord(g.table[order[i]])->rateText);
  }

  f.ui.ClickOrThrow("ZenithIndiaLeague/Continue");
  EXPECT_EQ(f.keyStore().GetString(e.keys[1], ""),
            "1&1&0&" + std::to_string(order[0]) + "-" + std::to_string(order[1]) + "|" +
                std::to_string(order[2]) + "-" + std::to_string(order[3]) + "##");
  EXPECT_FALSE(f.keyStore().HasKey(e.keys[2]));  // the table goes with the league stage

  // The player is in qualifier 1 (top two); losing it sends the team to qualifier 2
  // against the eliminator's winner, then it wins that and the final.
  std::vector<std::string> titles;
  EXPECT_EQ(PlayLadder(f, playoff, "ZenithIndiaPlayOff", {0}, &titles), KnockoutLadder::Step::Champion);
  EXPECT_EQ(titles, (std::vector<std::string>{"QUALIFIER 1", "QUALIFIER 2", "FINAL"}));
  for (const std::string& key : e.keys) EXPECT_FALSE(f.keyStore().HasKey(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(BothEditions, LeagueFlow, ::testing::Values(&kIndia, &kPak),
                         [](const auto& info) { return info.param == &kIndia ? "India" : "Pakistan"; });

// A tournament continued after every match in a new process (fresh state, the same stores)
// ends exactly as the one played straight through.
TEST(TournamentFlow, RestartsBetweenMatchesChangeNothing) {
  auto run = [](bool restart) {
    Flow f(kIndia);
    CONTROLLER::oversSelectedIndex = 3;
    CONTROLLER::myTeamIndex = 4;
    auto screen = std::make_unique<engine::ui::UiRoot>();
    auto* league = &screen->AddScreen<ZenithIndiaLeague>(*screen, f.context);
    league->ShowMe();
    int match = 0;
    while (league->next() == GroupStage::Next::PlayerMatch && match < 12) {
      if (restart) {
        const int my = CONTROLLER::myTeamIndex;
        CONTROLLER::ResetToDefaults();
        CONTROLLER::Overs = {2, 5, 10, 20, 30, 50, 0};
        CONTROLLER::PlayModeSelected = 2;
        CONTROLLER::tournamentType = "Zenith";
        CONTROLLER::oversSelectedIndex = 3;
        CONTROLLER::myTeamIndex = my == 4 ? 0 : my;  // the stored text must bring it back
        EXPECT_TRUE(testing::LoadShippedTeams(f.profile.secure, 0));
        screen = std::make_unique<engine::ui::UiRoot>();
        league = &screen->AddScreen<ZenithIndiaLeague>(*screen, f.context);
        league->ShowMe();
      }
      testing::PlayStandIn(GroupResult(match, match != 4));
      league->UpdateTournamentData("R" + std::to_string(match));
      ++match;
    }
    return JoinPointsTable(CONTROLLER::ZenithIndiaPointsTable) + "/" +
           f.profile.secure.GetString("ZenithIndiaLeague", "");
  };
  const std::string straight = run(false);
  EXPECT_EQ(run(true), straight);
  EXPECT_NE(straight.find("R0&R1&MATCH  TIED&R3&"), std::string::npos) << straight;
}

}  // namespace
}  // namespace crease

namespace crease {
namespace {

// The fixtures page checks the balance against the stored length's fee and takes nothing.
TEST(TournamentFlow, PlayNeedsTheFeeShownOnThePage) {
  struct Case { int tickets; bool plays; };
  for (Case c : {Case{74, false}, Case{75, true}}) {
    Flow f(kWorldCup);
    SavePlayerPrefs::SaveUserTickets(-500 + c.tickets, 0, 0);
    f.profile.secure.SetInt("WCOvers", 4);
    CONTROLLER::oversSelectedIndex = 4;
    auto& league = f.ui.AddScreen<WorldCupLeague>(f.ui, f.context);
    league.onPlay = [&f] { ++f.plays; };
    league.ShowMe();
    EXPECT_EQ(f.ui.Get<engine::ui::Label>("WorldCupLeague/Fee").text(), "ENTRY FEES: 75 TICKETS");
    f.ui.ClickOrThrow("WorldCupLeague/Play");
    EXPECT_EQ(f.plays, c.plays ? 1 : 0);
    EXPECT_EQ(CONTROLLER::tickets, c.tickets);
    if (!c.plays) {
      EXPECT_EQ(f.ui.Get<engine::ui::Label>("ModePopup/Message").text(), "You need more Tickets!");
    }
  }
  // A league of no known edition loads nothing.
  Flow f(kIndia);
  CONTROLLER::tournamentType = "OTHER";
  auto& league = f.ui.AddScreen<ZenithIndiaLeague>(f.ui, f.context);
  league.ShowMe();
  EXPECT_FALSE(f.ui.Get("ZenithIndiaLeague").visible());
  EXPECT_FALSE(f.profile.secure.HasKey("ZenithPaid"));
}

}  // namespace
}  // namespace crease

namespace crease {
namespace {

// Australia plays the first World Cup fixture itself: the new tournament is stored before
// that match, so leaving the match and opening the page again keeps the saved match, and the
// result screen finds the tournament to update.
TEST(TournamentFlow, APlayerWhoPlaysTheFirstFixtureKeepsItsTournament) {
  Flow f(kWorldCup);
  CONTROLLER::oversSelectedIndex = 3;
  CONTROLLER::myTeamIndex = 1;
  {
    engine::ui::UiRoot ui;
    ui.AddScreen<WorldCupLeague>(ui, f.context).ShowMe();
    EXPECT_EQ(CONTROLLER::WCLeagueMatchIndex, 0);
    EXPECT_EQ(CONTROLLER::opponentTeamIndex, 2);
  }
  f.profile.secure.SetString("Tour-WC", "<SavedDetail/>");  // the match was left unfinished
  f.profile.secure.SetInt("WCPaid", 1);
  auto& league = f.ui.AddScreen<WorldCupLeague>(f.ui, f.context);
  league.ShowMe();
  EXPECT_TRUE(f.profile.secure.HasKey("Tour-WC"));
  EXPECT_EQ(f.profile.secure.GetInt("WCPaid", 0), 1);
  EXPECT_EQ(f.ui.Get<engine::ui::Button>("WorldCupLeague/Play").text(), "RESUME");
  bool played = false;
  league.onPlay = [&] { played = CONTROLLER::GameStartsFromSave; };
  f.ui.ClickOrThrow("WorldCupLeague/Play");
  EXPECT_TRUE(played);
  league.ShowMe();
  EXPECT_TRUE(f.ui.Click("WorldCupLeague/Reset"));  // no longer a fresh tournament
  f.ui.ClickOrThrow("ModePopup/No");

  testing::PlayStandIn({170, 120, 4, 160, 120, 10});
  TournamentUpdate u = UpdateWorldCupTournamentData(f.context, "AUSTRALIA WON");
  EXPECT_TRUE(u.applied);
  EXPECT_EQ(u.group, GroupStage::Next::PlayerMatch);
  auto mine = ParsePointsRecord(CONTROLLER::WCPointsTable[1]);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->won, 1);
  EXPECT_EQ(mine->runsScored, 170);
  EXPECT_EQ(f.profile.secure.GetString("worldcup", "").substr(0, 8), "0|1|1|1$");
}

}  // namespace
}  // namespace crease
