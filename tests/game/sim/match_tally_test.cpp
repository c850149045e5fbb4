// The analyst's figures from deliveries, and a real ball-by-ball match read into them: extras
// by kind, all-run fours, the keeper's catches, retirements and super overs.
#include <gtest/gtest.h>

#include "game/sim/cricsheet_match.h"
#include "game/sim/match_tally.h"

namespace {

using crease::SimDelivery;

// Builds a delivery from the bat alone. Extras and the ball's number in the over keep their
// defaults, so a test that needs a wide or leg byes fills in a SimDelivery by hand.
SimDelivery Ball(int over, int runs, int boundary = 0, std::string wicket = "", std::string batsman = "A") {
  SimDelivery d;
  d.over = over;
  d.runs = runs;
  d.boundary = boundary;
  d.wicket = std::move(wicket);
  d.batsman = std::move(batsman);
  // Four or more runs with no boundary must have been run: Ball(10, 4) is all-run, Ball(0, 4, 4)
  // is not.
  d.allRun = boundary == 0 && runs >= 4;
  return d;
}

// Two tiny innings whose figures can be worked out by hand. Counts such as fours and wickets are
// expected as means over the innings, so a single four in the match reads 0.5.
TEST(MatchTally, FiguresComeFromTheDeliveries) {
  crease::TalliedMatch m;
  m.overs = 20;
  m.battingTeams = {"East", "West"};
  m.winner = "West";
  SimDelivery wide;
  wide.over = 0;
  wide.wides = 2;
  SimDelivery legByes;
  legByes.over = 19;
  legByes.legbyes = 3;
  m.innings = {
      {Ball(0, 4, 4), Ball(0, 0), wide, Ball(10, 1), Ball(10, 4), Ball(19, 0, 0, "caught behind"), legByes},
      {Ball(0, 6, 6, "", "B"), Ball(5, 0, 0, "bowled", "B"), Ball(16, 2, 0, "", "C")},
  };
  const crease::TallyTable t = crease::Tally({m});
  EXPECT_EQ(t.matches, 1);
  EXPECT_EQ(t.innings, 2);
  // The boundary, the two wides, the single, the all-run four and the three leg byes: 14 in all.
  EXPECT_DOUBLE_EQ(t.firstInningsMean, 4 + 2 + 1 + 4 + 3);
  EXPECT_DOUBLE_EQ(t.fours, 0.5);
  EXPECT_DOUBLE_EQ(t.sixes, 0.5);
  EXPECT_DOUBLE_EQ(t.allRunFours, 0.5);
  // Wides count deliveries, not runs: one wide worth 2 runs over two innings gives 0.5.
  EXPECT_DOUBLE_EQ(t.wides, 0.5);
  // Byes and leg byes count runs instead: 3 over two innings.
  EXPECT_DOUBLE_EQ(t.byesAndLegByes, 1.5);
  EXPECT_DOUBLE_EQ(t.wickets, 1);
  // Nine legal balls (the wide is none): dots are the one empty ball and the two wickets.
  EXPECT_DOUBLE_EQ(t.dotShare, 100.0 * 3 / 9);
  // Only the single off the bat counts.
  EXPECT_DOUBLE_EQ(t.singleShare, 100.0 * 1 / 9);
  EXPECT_DOUBLE_EQ(t.dismissalShare.at("caught behind"), 50);
  EXPECT_DOUBLE_EQ(t.dismissalShare.at("bowled"), 50);
  // First innings: the powerplay's 6 runs off 2 legal balls is 18 an over.
  EXPECT_DOUBLE_EQ(t.phaseRate[0][0], 18);
  // The last phase holds the wicket and the leg byes of over 19: 3 runs off 2 legal balls, 9 an
  // over.
  EXPECT_DOUBLE_EQ(t.phaseRate[0][2], 6.0 * 3 / 2);
  // West is second in battingTeams, so its win is one for the side batting second.
  EXPECT_DOUBLE_EQ(t.battingSecondWins, 100);
  // The best batsman of each innings, averaged: A's 4 + 1 + 4 = 9 and B's 6 give 7.5. Extras are
  // not credited to a batsman.
  EXPECT_DOUBLE_EQ(t.topScore, (9 + 6) / 2.0);
}

TEST(CricsheetMatch, ExtrasWicketsAndSuperOversReadAsTheyWere) {
  const auto doc = nlohmann::json::parse(R"({
    "info": {"overs": 20, "teams": ["East", "West"], "outcome": {"winner": "East"}},
    "innings": [
      {"team": "East", "overs": [{"over": 0, "deliveries": [
        {"batter": "a", "bowler": "x", "runs": {"batter": 0, "extras": 1, "total": 1}, "extras": {"wides": 1}},
        {"batter": "a", "bowler": "x", "runs": {"batter": 4, "extras": 0, "total": 4}, "non_boundary": true},
        {"batter": "a", "bowler": "x", "runs": {"batter": 0, "extras": 2, "total": 2}, "extras": {"legbyes": 2}},
        {"batter": "a", "bowler": "x", "runs": {"batter": 1, "extras": 1, "total": 2}, "extras": {"noballs": 1}},
        {"batter": "b", "bowler": "x", "runs": {"batter": 0, "extras": 0, "total": 0},
         "wickets": [{"kind": "stumped", "player_out": "b", "fielders": [{"name": "k"}]}]},
        {"batter": "c", "bowler": "x", "runs": {"batter": 0, "extras": 0, "total": 0},
         "wickets": [{"kind": "caught", "player_out": "c", "fielders": [{"name": "k"}]}]},
        {"batter": "d", "bowler": "x", "runs": {"batter": 0, "extras": 0, "total": 0},
         "wickets": [{"kind": "retired hurt", "player_out": "d"}]},
        {"batter": "e", "bowler": "x", "runs": {"batter": 6, "extras": 0, "total": 6}}]}]},
      {"team": "West", "overs": [{"over": 0, "deliveries": [
        {"batter": "f", "bowler": "y", "runs": {"batter": 1, "extras": 0, "total": 1}}]}]},
      {"team": "West", "super_over": true, "overs": [{"over": 0, "deliveries": [
        {"batter": "f", "bowler": "y", "runs": {"batter": 6, "extras": 0, "total": 6}}]}]}
    ]})");
  std::string error;
  const auto m = crease::ReadCricsheetMatch(doc, error);
  ASSERT_TRUE(m.has_value()) << error;
  // The document has three innings; the super over is left out.
  ASSERT_EQ(m->innings.size(), 2u);
  EXPECT_EQ(m->winner, "East");
  const auto& first = m->innings[0];
  int total = 0;
  for (const auto& d : first) total += d.Total();
  // Bat and extras together: 1 + 4 + 2 + 2 + 6, with nothing from the three wicket entries.
  EXPECT_EQ(total, 15);
  EXPECT_EQ(first[0].wides, 1);
  // Four off the bat marked non_boundary is read as run, so its boundary stays 0.
  EXPECT_TRUE(first[1].allRun);
  EXPECT_EQ(first[1].boundary, 0);
  EXPECT_EQ(first[2].legbyes, 2);
  EXPECT_EQ(first[3].noballs, 1);
  EXPECT_EQ(first[3].ball, 3);  // the wide and the no-ball are no balls of the over
  EXPECT_EQ(first[4].wicket, "stumped");
  EXPECT_EQ(first[5].wicket, "caught behind");  // the keeper is known by his stumping
  EXPECT_EQ(first[6].wicket, "");               // retired, not out
  EXPECT_EQ(first[7].boundary, 6);

  // A document without innings gives no match and a reason in error.
  EXPECT_FALSE(crease::ReadCricsheetMatch(nlohmann::json::parse(R"({"info": {}})"), error).has_value());
  EXPECT_FALSE(error.empty());
}

}  // namespace
