/*
 * Checks the game state that CONTROLLER keeps in static members, along with the functions that
 * work on it: capitalising names, drawing a random target and resetting to defaults. Results are
 * read straight from the static fields, which outlive a test, so the test fixture resets them
 * after each one. The last test takes the schedule strings apart and counts how often each pair of
 * teams meets.
 */
#include "game/core/controller.h"

#include <gtest/gtest.h>

namespace crease {
namespace {

class ControllerTest : public ::testing::Test {
 protected:
  // Runs even after a failed ASSERT has ended the test early, so the next test still starts from
  // the defaults.
  void TearDown() override { CONTROLLER::ResetToDefaults(); }
};

// Leading spaces go, and other runs of spaces shrink to one, even at the end. Only a letter at the
// start or after a space is raised, so the l in "sri-lanka" stays small.
TEST_F(ControllerTest, FirstLetterCapsCases) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"  rIVER   haWKS", "River Hawks"},
      {"falcons ", "Falcons "},
      {"falcons   ", "Falcons "},
      {"", ""},
      {"   ", ""},
      {"a", "A"},
      {"NEW zealand xi", "New Zealand Xi"},
      {"sri-lanka 2nd", "Sri-lanka 2nd"},
  };
  for (const auto& c : cases) EXPECT_EQ(CONTROLLER::FirstLetterCaps(c.in), c.out) << c.in;
}

// The result is left in TargetToChase. The upper bound is exclusive: 150 and 151 can give only
// 150, while 100 and 104 give 100 to 103.
TEST_F(ControllerTest, RandomTargetStaysInItsRange) {
  engine::Random random(5);
  for (int i = 0; i < 50; ++i) {
    CONTROLLER::GetRandomScoreForOppTeam(150, 151, random);
    ASSERT_EQ(CONTROLLER::TargetToChase, 150);
  }
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 500; ++i) {
    CONTROLLER::GetRandomScoreForOppTeam(100, 104, random);
    ASSERT_GE(CONTROLLER::TargetToChase, 100);
    ASSERT_LT(CONTROLLER::TargetToChase, 104);
    sawLow |= CONTROLLER::TargetToChase == 100;
    sawHigh |= CONTROLLER::TargetToChase == 103;
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

// Sizes are changed as well as values: a reset that only wrote over existing elements would leave
// ballUpdate empty and TeamList with four teams.
TEST_F(ControllerTest, ResetRestoresDefaults) {
  CONTROLLER::PlayModeSelected = -1;
  CONTROLLER::difficultyMode = "hard";
  CONTROLLER::Overs[3] = 20;
  CONTROLLER::TeamList.resize(4);
  CONTROLLER::WCGroupDetails[0] = "Z";
  CONTROLLER::ballUpdate.clear();
  CONTROLLER::ResetToDefaults();
  EXPECT_EQ(CONTROLLER::PlayModeSelected, 0);
  EXPECT_EQ(CONTROLLER::difficultyMode, "medium");
  EXPECT_EQ(CONTROLLER::Overs, std::vector<int>(7, 0));
  EXPECT_TRUE(CONTROLLER::TeamList.empty());
  EXPECT_EQ(CONTROLLER::WCGroupDetails.size(), 16u);
  EXPECT_EQ(CONTROLLER::WCGroupDetails[0], "A");
  EXPECT_EQ(CONTROLLER::ballUpdate.size(), 6u);
  EXPECT_EQ(CONTROLLER::opponentTeamIndex, 1);
  EXPECT_EQ(CONTROLLER::noBallFacedBatsmanId, -1);
  EXPECT_EQ(CONTROLLER::HIDEPOS, engine::Vec3(1780, -1220, -10));
}

// The fixture tables must agree with the group table: every World Cup fixture pairs two
// teams of the group it names, each team plays 7 group games, and the league tables hold
// each pair once (India edition) or twice (Pakistan edition).
TEST_F(ControllerTest, FixtureTablesAreConsistent) {
  auto fixtures = [](const std::string& table) {
    std::vector<std::string> out;
    // If there is no '&', find gives npos and adding 1 wraps to 0, so the whole table is read.
    size_t start = table.find('&') + 1;
    // Start may equal the size, so a table ending in '|' gives a last empty entry, on which
    // std::stoi throws.
    while (start <= table.size()) {
      size_t bar = table.find('|', start);
      if (bar == std::string::npos) bar = table.size();
      out.push_back(table.substr(start, bar - start));
      start = bar + 1;
    }
    return out;
  };
  auto pairCounts = [&](const std::string& table, int teams) {
    std::vector<std::vector<int>> counts(teams, std::vector<int>(teams, 0));
    for (const auto& f : fixtures(table)) {
      // An entry is either "group!a-b" or plain "a-b". Only the first form has a group to check.
      std::string pair = f.substr(f.find('!') == std::string::npos ? 0 : f.find('!') + 1);
      int a = std::stoi(pair.substr(0, pair.find('-')));
      int b = std::stoi(pair.substr(pair.find('-') + 1));
      if (f.find('!') != std::string::npos) {
        EXPECT_EQ(CONTROLLER::WCGroupDetails[a], f.substr(0, 1)) << f;
        EXPECT_EQ(CONTROLLER::WCGroupDetails[b], f.substr(0, 1)) << f;
      }
      // Putting the smaller number first counts a-b and b-a as the same pair and fills only the
      // half of the table that the loops below read.
      ++counts[std::min(a, b)][std::max(a, b)];
    }
    return counts;
  };
  // 16 teams with 7 games each and two teams to a game: 16 * 7 / 2 = 56.
  EXPECT_EQ(fixtures(CONTROLLER::WCSchedule).size(), 56u);
  auto wc = pairCounts(CONTROLLER::WCSchedule, 16);
  for (int a = 0; a < 16; ++a)
    for (int b = a + 1; b < 16; ++b)
      EXPECT_EQ(wc[a][b], CONTROLLER::WCGroupDetails[a] == CONTROLLER::WCGroupDetails[b] ? 1 : 0)
          << a << "-" << b;
  const struct {
    std::string table;
    int teams, perPair;
  } leagues[] = {{CONTROLLER::ZenithIndiaSchedule, 10, 1}, {CONTROLLER::ZenithPakistanSchedule, 5, 2}};
  for (const auto& league : leagues) {
    auto counts = pairCounts(league.table, league.teams);
    for (int a = 0; a < league.teams; ++a)
      for (int b = a + 1; b < league.teams; ++b) EXPECT_EQ(counts[a][b], league.perPair) << a << "-" << b;
  }
}

}  // namespace
}  // namespace crease
