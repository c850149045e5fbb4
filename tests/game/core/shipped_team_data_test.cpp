// Reads every shipped team file back and checks that the files agree with each other and with
// the fixture tables of the game state: team order, groups, ranks, fixtures and squads.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/core/team_xml.h"
#include "game/core/xml_reader.h"

namespace crease {
namespace {

// Each team's opponents in the order of a fixture table.
std::vector<std::vector<int>> OpponentsFrom(const std::string& table, int teams) {
  std::vector<std::vector<int>> out(teams);
  // Drops all up to the first '&'. Without one, npos + 1 wraps to 0 and the table is kept whole.
  std::string rest = table.substr(table.find('&') + 1);
  size_t start = 0;
  while (start <= rest.size()) {
    size_t bar = rest.find('|', start);
    if (bar == std::string::npos) bar = rest.size();
    std::string f = rest.substr(start, bar - start);
    if (size_t bang = f.find('!'); bang != std::string::npos) f = f.substr(bang + 1);
    int a = std::stoi(f.substr(0, f.find('-'))), b = std::stoi(f.substr(f.find('-') + 1));
    // Each fixture goes into the lists of both teams, and which was named first is not kept. A
    // team number past the end makes at() throw.
    out.at(a).push_back(b);
    out.at(b).push_back(a);
    start = bar + 1;
  }
  return out;
}

// The bowling style the squad editor stores for a kind and a hand.
std::string StyleFor(const std::string& kind, const std::string& hand) {
  static const std::map<std::pair<std::string, std::string>, std::string> styles = {
      {{"0", "R"}, "Right Arm Medium Fast"}, {{"0", "L"}, "Left Arm Medium Fast"},
      {{"2", "R"}, "Legbreak googly"},       {{"2", "L"}, "Slow left-arm orthodox"},
      {{"1", "R"}, "Right Arm offbreak"},    {{"1", "L"}, "Left Arm offbreak"},
      {{"3", "R"}, "Medium Pace"},           {{"3", "L"}, "Medium Pace"}};
  // An unknown pair gives a text that matches no style, so the caller's comparison fails with a
  // readable message instead of an exception.
  auto it = styles.find({kind, hand});
  return it == styles.end() ? "<no such kind>" : it->second;
}

// One competition: two files and a fixture table that must agree on the number and order of teams.
// Where groups is false, the teams must have an empty group. The schedule is held by reference, so
// its string must outlive the row.
struct Edition {
  const char* modeFile;
  const char* squadFile;
  const std::string& schedule;
  size_t teams;
  bool groups;
};

class ShippedTeamData : public ::testing::Test {
 protected:
  void TearDown() override { CONTROLLER::ResetToDefaults(); }
  engine::FolderResources resources{engine::paths::AssetsDir()};
  engine::MemoryStore store;

  // A missing file is recorded as a failure under its name, and the test goes on with empty text
  // instead of reading an empty optional.
  std::string Load(const char* name) {
    auto text = resources.LoadText(name);
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
  }

  // The caller passes the same allNames for all editions, so a player name must be unique across
  // every squad, not just within its own.
  void CheckSquad(const TeamInfo& team, std::set<std::string>& allNames) {
    SCOPED_TRACE(team.teamName);
    // A failure here leaves only CheckSquad. The caller goes on with the next team.
    ASSERT_EQ(team.PlayerList.size(), 11u);
    int keepers = 0, captains = 0, bowlers = 0;
    std::set<std::string> kinds, hands;
    for (size_t j = 0; j < team.PlayerList.size(); ++j) {
      const PlayerInfo& p = team.PlayerList[j];
      SCOPED_TRACE(p.PlayerName);
      EXPECT_FALSE(p.PlayerName.empty());
      EXPECT_TRUE(allNames.insert(p.PlayerName).second) << "name used twice";
      EXPECT_EQ(p.facebookName, p.PlayerName);
      EXPECT_TRUE(p.BatsmanList.BattingHand == "R" || p.BatsmanList.BattingHand == "L");
      hands.insert(p.BatsmanList.BattingHand);
      // The flags add up as 0 or 1. The sums must end at 1, and the indexes stored on the team
      // must point at the same players.
      keepers += p.isKeeper;
      captains += p.isCaptain;
      if (p.isKeeper) {
        EXPECT_EQ(team.KeeperIndex, static_cast<int>(j));
      }
      if (p.isCaptain) {
        EXPECT_EQ(team.CaptainIndex, static_cast<int>(j));
      }
      const BowlerInfo& b = p.BowlerList;
      // An empty rank marks a player who does not bowl. The hand and order must then be unset too,
      // and the player is left out of the bowler count.
      if (b.bowlingRank.empty()) {
        EXPECT_EQ(b.BowlingHand, "");
        EXPECT_EQ(b.bowlingOrder, 0);
        continue;
      }
      EXPECT_FALSE(p.isKeeper) << "a keeper does not bowl";
      ++bowlers;
      kinds.insert(b.bowlingRank);
      // The count was raised just above, so the first bowler has order 1, and 0 is left for
      // players who do not bowl.
      EXPECT_EQ(b.bowlingOrder, bowlers) << "bowling order follows squad order";
      EXPECT_EQ(b.Style, StyleFor(b.bowlingRank, b.BowlingHand));
    }
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(captains, 1);
    EXPECT_GE(bowlers, 5);
    EXPECT_LE(bowlers, 7);
    // The 5 to 7 bowlers must cover all four kinds between them, and the batting hands of the
    // squad must include both left and right.
    EXPECT_EQ(kinds, (std::set<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(hands, (std::set<std::string>{"L", "R"}));
  }
};

TEST_F(ShippedTeamData, EveryTeamPlayerAndFixtureReadsBack) {
  const Edition editions[] = {
      {XMLReader::kWorldCupTeams, XMLReader::kWorldCupSquads, CONTROLLER::WCSchedule, 16, true},
      {XMLReader::kZenithIndiaTeams, XMLReader::kIndiaSquads, CONTROLLER::ZenithIndiaSchedule, 10, false},
      {XMLReader::kZenithPakTeams, XMLReader::kPakSquads, CONTROLLER::ZenithPakistanSchedule, 5, false},
  };
  // Filled over all three editions, so a team name may not return in another edition either.
  std::set<std::string> allNames, clubNames;
  // Collects what the readers log, so that a complaint fails the test further down even if the
  // result says ok.
  engine::log::Capture log;
  for (const Edition& e : editions) {
    SCOPED_TRACE(e.modeFile);
    TeamDataResult<TeamInfo> modeTeams = ReadModeTeamText(Load(e.modeFile));
    ASSERT_TRUE(modeTeams.ok()) << modeTeams.error;
    ASSERT_EQ(modeTeams.teams.size(), e.teams);
    TeamDataResult<SquadTeam> squads = ReadSquadText(Load(e.squadFile));
    ASSERT_TRUE(squads.ok()) << squads.error;
    // The loop below compares entry i of one file with entry i of the other, so the counts have to
    // match before it starts.
    ASSERT_EQ(squads.teams.size(), e.teams) << "squads line up with the teams of the mode file";

    auto opponents = OpponentsFrom(e.schedule, static_cast<int>(e.teams));
    std::set<int> ranks;
    for (size_t i = 0; i < e.teams; ++i) {
      const TeamInfo& t = modeTeams.teams[i];
      const TeamInfo& s = squads.teams[i].team;
      SCOPED_TRACE(t.teamName);
      EXPECT_EQ(t.teamId, static_cast<int>(i));
      EXPECT_EQ(t.teamName, CONTROLLER::FirstLetterCaps(t.teamName)) << "title-cased";
      EXPECT_TRUE(clubNames.insert(t.teamName).second);
      EXPECT_EQ(s.teamName, t.teamName);
      EXPECT_EQ(s.abbrevation, t.abbrevation);
      EXPECT_FALSE(t.abbrevation.empty());
      EXPECT_EQ(s.rank, t.rank);
      ranks.insert(std::stoi(t.rank));
      EXPECT_EQ(t.teamGroup, e.groups ? CONTROLLER::WCGroupDetails[i] : "");
      // Compared as lists, so the order of a team's matches counts as well as who the opponents
      // are.
      std::vector<int> fixtures;
      for (const MatchInfo& m : t.MatchList) fixtures.push_back(m.teamID);
      EXPECT_EQ(fixtures, opponents[i]) << "fixtures of the team file follow the fixture table";
      CheckSquad(s, allNames);
    }
    // Different whole numbers, as many as there are teams, with 1 the smallest and the team count
    // the largest: together the three checks show that each rank is used once with no gaps.
    EXPECT_EQ(ranks.size(), e.teams);
    EXPECT_EQ(*ranks.begin(), 1);
    EXPECT_EQ(*ranks.rbegin(), static_cast<int>(e.teams));
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

  std::vector<std::string> names = XMLReader::LoadPlayerNames(Load(XMLReader::kPlayerNames));
  EXPECT_GE(names.size(), 30u);
  // A set drops repeats, so equal sizes below mean that no name is offered twice.
  std::set<std::string> offered(names.begin(), names.end());
  EXPECT_EQ(offered.size(), names.size());
  for (const std::string& n : names) {
    EXPECT_FALSE(n.empty());
    // This has to come after the loop over the editions, when allNames holds the players of every
    // squad.
    EXPECT_EQ(allNames.count(n), 0u) << n << " is already in a squad";
  }
}

// The same data through the readers the menus call, in the modes that use them.
TEST_F(ShippedTeamData, MenuReadsFillEveryTeam) {
  XMLReader reader(resources, store);
  // The two LoadTeams rows set the edition name against the number: "PAK" with 0 must give 10
  // teams and "Zenith" with 1 must give 5. So the count has to follow the argument, not
  // tournamentType.
  const struct {
    int mode;
    const char* edition;
    int league;  // -1: World Cup file, 0/1: LoadTeams edition, 2: league file of the edition
    size_t teams;
  } cases[] = {{0, "", -1, 16}, {3, "worldcup", -1, 16}, {2, "Zenith", 2, 10}, {2, "PAK", 2, 5},
               {2, "PAK", 0, 10}, {2, "Zenith", 1, 5}, {4, "superover", 2, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.edition + " " + std::to_string(c.league));
    // Clears the teams of the previous case, so a reader that fills nothing cannot pass on old
    // data. The mode is set after it because the reset puts PlayModeSelected back to 0.
    CONTROLLER::ResetToDefaults();
    CONTROLLER::PlayModeSelected = c.mode;
    CONTROLLER::tournamentType = c.edition;
    bool ok = false;
    // The two Parse calls are handed the text of a file, while LoadTeams gets only the edition
    // number and finds its own input.
    if (c.league == -1) ok = reader.ParseWorldCupTeams(Load(XMLReader::kWorldCupTeams));
    else if (c.league == 2)
      ok = reader.ParseZenithIndiaTeams(Load(std::string(c.edition) == "PAK" ? XMLReader::kZenithPakTeams
                                                                              : XMLReader::kZenithIndiaTeams));
    else ok = reader.LoadTeams(c.league);
    ASSERT_TRUE(ok);
    ASSERT_EQ(CONTROLLER::TeamList.size(), c.teams);
    // The right number of teams is not enough: a team whose squad was left empty or half filled
    // fails here.
    for (const TeamInfo& t : CONTROLLER::TeamList) EXPECT_EQ(t.PlayerList.size(), 11u) << t.teamName;
  }
}

}  // namespace
}  // namespace crease
