/*
 * Checks the rules behind the end-of-match summary: the result line, player points and roles, the
 * best player, the top three lists, and the cells and text printed from them. Teams are built from
 * short squad lines by Team(), and the functions under test are then called on them directly. The
 * rules feed one another: runs and wickets give points, points and roles give the best player, and
 * the match result decides whose best player is named. Players are referred to by squad index,
 * with -1 for nobody.
 */
#include <gtest/gtest.h>

#include "game/presentation/card_text.h"
#include "game/presentation/summary_rules.h"

namespace crease {
namespace {

// A squad line: name, runs, balls faced, status, wickets, runs conceded, balls bowled.
struct Figures {
  // The one field without a default, so a squad line can stop after the last figure it needs:
  // {"b", 4, 9} is 4 runs off 9 balls, not bowled.
  const char* name;
  int runs = 0, balls = 0;
  const char* status = "";
  int wickets = 0, conceded = 0, bowled = 0;
};

// The innings totals are taken as given and are not added up from the squad, so a test can leave
// the squad empty. ScoreboardName is not filled in.
TeamInfo Team(const char* name, int score, int wickets, int balls, std::vector<Figures> squad) {
  TeamInfo t;
  t.teamName = name;
  t.currentMatchScores = score;
  t.currentMatchWickets = wickets;
  t.currentMatchBalls = balls;
  for (const Figures& f : squad) {
    PlayerInfo p;
    p.PlayerName = f.name;
    p.BatsmanList.RunsScored = f.runs;
    p.BatsmanList.BallsPlayed = f.balls;
    p.BatsmanList.Status = f.status;
    p.BowlerList.Wicket = f.wickets;
    p.BowlerList.RunsGiven = f.conceded;
    p.BowlerList.BallsBowled = f.bowled;
    t.PlayerList.push_back(p);
  }
  return t;
}

TEST(MatchSummary, ResultLines) {
  struct Case {
    // meFirst is 1 when the user's side batted first. That decides whether a win is counted in
    // runs or in wickets.
    int mine, myWickets, theirs, theirWickets, meFirst;
    const char* line;
    int wonBy;
    bool tie;
  };
  for (const Case& c : {
           // A tie still reports gameWonBy as 1, so a caller must look at MatchTie before naming a
           // winner.
           Case{150, 4, 150, 9, 1, "Match Tied", 1, true},
           Case{151, 3, 150, 6, 0, "You won the match by 7 wickets", 0, false},
           Case{151, 9, 150, 6, 0, "You won the match by 1 wicket", 0, false},
           Case{151, 6, 150, 10, 1, "You won the match by 1 run", 0, false},
           Case{180, 6, 150, 10, 1, "You won the match by 30 runs", 0, false},
           Case{120, 10, 150, 6, 1, "Rivertown won the match by 4 wickets", 1, false},
           Case{149, 8, 150, 6, 0, "Rivertown won the match by 1 run", 1, false},
           Case{100, 10, 150, 6, 0, "Rivertown won the match by 50 runs", 1, false},
       }) {
    const TeamInfo my = Team("Harbour", c.mine, c.myWickets, 120, {});
    const TeamInfo opp = Team("Rivertown", c.theirs, c.theirWickets, 120, {});
    // The last argument is the number of wickets a side has. A chase won with 3 down leaves 10 - 3
    // = 7 wickets, while a side that defended 151 against 150 wins by 1 run. A margin of one drops
    // the plural.
    const ResultDecision r = DecideResult(my, opp, c.meFirst, 10);
    EXPECT_EQ(r.line, c.line) << c.mine << " v " << c.theirs;
    EXPECT_EQ(r.gameWonBy, c.wonBy) << r.line;
    EXPECT_EQ(r.MatchTie, c.tie) << r.line;
  }
}

TEST(MatchSummary, ScoreLine) {
  // 118 balls are 19 full overs, 114 balls, and 4 more.
  EXPECT_EQ(ScoreLine(Team("A", 145, 6, 118, {})), "145/6 in 19.4 Overs");
  EXPECT_EQ(ScoreLine(Team("A", 0, 0, 0, {})), "0/0 in 0.0 Overs");
}

TEST(MatchSummary, PointsAndRoles) {
  const TeamInfo t = Team("A", 0, 0, 0,
                          {{"bat", 35, 20}, {"bowl", 0, 0, "", 2, 20, 24}, {"all", 4, 3, "", 1},
                           {"none", 0, 2}, {"four", 4, 4}});
  struct Case { int player, points; const char* role; };
  // The cases fit one point for every five full runs and three for a wicket: 35 runs give 7, two
  // wickets give 6, and 4 runs with a wicket give 0 + 3. The role goes by runs and wickets rather
  // than points, so 4 runs earn none yet make a batsman. Indexes outside the squad give 0 and no
  // role.
  for (const Case& c : {Case{0, 7, "Batsman"}, Case{1, 6, "Bowler"}, Case{2, 3, "AllRounder"},
                        Case{3, 0, ""}, Case{4, 0, "Batsman"}, Case{-1, 0, ""}, Case{9, 0, ""}})
    EXPECT_EQ(std::make_pair(PlayerPoints(t, c.player), PlayerRole(t, c.player)),
              std::make_pair(c.points, std::string(c.role)))
        << c.player;
}

TEST(MatchSummary, BestPlayerTieBreaks) {
  struct Case {
    const char* what;
    std::vector<Figures> squad;
    int best;
  };
  // In the first case 4 runs are worth no point, so nobody qualifies and the answer is -1. Most of
  // the others are level on points: 30 runs, two wickets, and 15 runs with a wicket are worth 6
  // each. Roles then rank all-rounder, batsman, bowler. Within a role fewer balls faced or fewer
  // runs conceded wins, and a full tie keeps the earlier player.
  const std::vector<Case> cases = {
      {"nobody scored or took a wicket", {{"a", 0, 3}, {"b", 4, 9}}, -1},
      {"more points win", {{"a", 10, 5}, {"b", 0, 0, "", 1, 30, 24}}, 1},
      {"batsmen level: fewer balls wins", {{"a", 30, 25}, {"b", 30, 20}, {"c", 30, 22}}, 1},
      {"batsmen level, same balls: first stays", {{"a", 30, 20}, {"b", 30, 20}}, 0},
      {"bowlers level: fewer conceded wins",
       {{"a", 0, 0, "", 2, 30, 24}, {"b", 0, 0, "", 2, 18, 24}}, 1},
      {"batsman beats bowler", {{"a", 0, 0, "", 2, 10, 24}, {"b", 30, 40}}, 1},
      {"bowler does not beat batsman", {{"a", 30, 40}, {"b", 0, 0, "", 2, 10, 24}}, 0},
      {"all-rounder beats batsman", {{"a", 30, 10}, {"b", 15, 30, "", 1}}, 1},
      {"batsman loses to all-rounder", {{"a", 15, 30, "", 1}, {"b", 30, 10}}, 0},
      {"all-rounders level: fewer balls", {{"a", 15, 30, "", 1}, {"b", 15, 12, "", 1}}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(BestPlayer(Team("A", 0, 0, 0, c.squad)), c.best) << c.what;
}

TEST(MatchSummary, ManOfTheMatchGoesToTheWinnersOrTheUserOnLevelPointsAfterATie) {
  struct Case {
    const char* what;
    int mine, theirs;
    int myBestRuns, oppBestRuns;
    const char* want;
  };
  // A decided match looks at the winners alone: 20 runs take the award although a loser made 60.
  // In a tie both sides compete, so 45 runs, 9 points, beat 40 runs, 8 points, and level points go
  // to the user's side.
  for (const Case& c : {
           Case{"user won", 151, 150, 20, 60, "Man of the Match: Mine (Harbour)"},
           Case{"user lost", 140, 150, 60, 20, "Man of the Match: Theirs (Rivertown)"},
           Case{"tie, level points", 150, 150, 40, 40, "Man of the Match: Mine (Harbour)"},
           Case{"tie, opponent ahead", 150, 150, 40, 45, "Man of the Match: Theirs (Rivertown)"},
           Case{"winners scored nothing", 0, 0, 0, 0, ""},
           Case{"tie, only opponent scored", 150, 150, 0, 5, "Man of the Match: Theirs (Rivertown)"},
       }) {
    const TeamInfo my = Team("Harbour", c.mine, 5, 120, {{"Mine", c.myBestRuns, 30}});
    const TeamInfo opp = Team("Rivertown", c.theirs, 5, 120, {{"Theirs", c.oppBestRuns, 30}});
    const ResultDecision r = DecideResult(my, opp, 1, 10);
    EXPECT_EQ(ChooseManOfTheMatch(my, opp, r).text, c.want) << c.what;
  }
  // The winning side without a point has no player of the match, even if the losers have one.
  const TeamInfo my = Team("Harbour", 10, 0, 6, {{"Mine", 0, 6}});
  const TeamInfo opp = Team("Rivertown", 8, 10, 12, {{"Theirs", 8, 12}});
  // The user's side wins 10 to 8 while its one player has no runs. The loser's 8 runs are worth a
  // point but do not count, so the result stays empty.
  const ManOfTheMatch none = ChooseManOfTheMatch(my, opp, DecideResult(my, opp, 0, 10));
  EXPECT_EQ(none.player, -1);
  EXPECT_EQ(none.text, "");
}

TEST(MatchSummary, TopThreeBatsmen) {
  struct Case {
    const char* what;
    std::vector<Figures> squad;
    TopThree want;
  };
  // Results are squad indexes, best first, with -1 in unused places. A batsman without runs is not
  // listed. In the fourth case each new score pushes lower ones down, 40, 30, 20, and the 10 drops
  // out.
  const std::vector<Case> cases = {
      {"nobody scored", {{"a", 0, 4}, {"b", 0, 0}}, {-1, -1, -1}},
      {"level on 30: fewer balls first", {{"a", 30, 25}, {"b", 30, 18}}, {1, 0, -1}},
      {"level on 30 and balls: squad order", {{"a", 30, 18}, {"b", 30, 18}}, {0, 1, -1}},
      {"fourth falls off", {{"a", 10, 5}, {"b", 40, 5}, {"c", 20, 5}, {"d", 30, 5}}, {1, 3, 2}},
      {"late low scorer not listed", {{"a", 50}, {"b", 40}, {"c", 30}, {"d", 5}}, {0, 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(TopThreeBatsmen(Team("A", 0, 0, 0, c.squad)), c.want) << c.what;
}

TEST(MatchSummary, TopThreeBowlers) {
  struct Case {
    const char* what;
    std::vector<Figures> squad;
    TopThree want;
  };
  // Economy is runs * 6 / balls, so 40, 20 and 30 runs off 24 balls give 10, 5 and 7.5. When it is
  // equal, more wickets come first, then more balls bowled. In the last case one decimal would
  // make both 8.3 and leave the first bowler ahead on balls, so the order proves that the second
  // decimal is compared.
  const std::vector<Case> cases = {
      {"no balls bowled is never listed", {{"a", 0, 0, "", 0, 0, 0}, {"b", 0, 0, "", 1, 30, 24}},
       {1, -1, -1}},
      {"lower economy first",
       {{"a", 0, 0, "", 0, 40, 24}, {"b", 0, 0, "", 0, 20, 24}, {"c", 0, 0, "", 0, 30, 24}},
       {1, 2, 0}},
      {"equal economy, occupant fewer wickets: candidate first",
       {{"a", 0, 0, "", 0, 24, 24}, {"b", 0, 0, "", 2, 24, 24}}, {1, 0, -1}},
      {"equal economy, occupant fewer balls: candidate first",
       {{"a", 0, 0, "", 1, 12, 12}, {"b", 0, 0, "", 1, 24, 24}}, {1, 0, -1}},
      {"equal economy, nothing better: behind",
       {{"a", 0, 0, "", 2, 24, 24}, {"b", 0, 0, "", 1, 24, 24}}, {0, 1, -1}},
      // 8.33 (25 off 18) and 8.34 (139 off 100) differ only in the hundredths.
      {"hundredths decide", {{"a", 0, 0, "", 0, 139, 100}, {"b", 0, 0, "", 0, 25, 18}}, {1, 0, -1}},
  };
  for (const Case& c : cases) EXPECT_EQ(TopThreeBowlers(Team("A", 0, 0, 0, c.squad)), c.want) << c.what;
}

TEST(MatchSummary, CardCells) {
  const TeamInfo t = Team("A", 0, 0, 0, {{"Pat", 45, 30, "not out", 2, 31, 23}, {"Sam", 12, 9, "b X"}});
  const SummaryBattingCell notOut = MakeSummaryBattingCell(t, 0);
  // The star comes from the "not out" status; Sam, who is out, gets the bare number below.
  EXPECT_EQ(notOut.runs, "45*");
  EXPECT_EQ(notOut.balls, "30");
  EXPECT_EQ(MakeSummaryBattingCell(t, 1).runs, "12");
  const SummaryBattingCell empty = MakeSummaryBattingCell(t, -1);
  // An index of -1, as the top three lists use for an empty place, fills every cell with a dash.
  EXPECT_EQ(empty.name + empty.runs + empty.balls, "---");
  const SummaryBowlingCell bowl = MakeSummaryBowlingCell(t, 0);
  // 23 balls are 3 overs and 5 balls.
  EXPECT_EQ(bowl.overs, "3.5");
  EXPECT_EQ(bowl.runs, "31");
  EXPECT_EQ(bowl.wickets, "2");
  EXPECT_EQ(MakeSummaryBowlingCell(t, -1).overs, "-");
}

}  // namespace
}  // namespace crease

namespace crease {
namespace {

TEST(MatchSummary, PrintedSummaryAndCards) {
  TeamInfo my = Team("Harbour", 151, 3, 118, {{"Pat", 62, 40, "not out"}, {"Sam", 0, 0, "", 2, 20, 24}});
  TeamInfo opp = Team("Rivertown", 150, 6, 120, {{"Lee", 50, 30, "b S"}});
  // The batting card prints this name in capitals, while the summary uses PlayerName, "Pat".
  // Different values show which one each text reads.
  my.PlayerList[0].ScoreboardName = "P Quill";
  const std::string text = SummaryText(my, opp, 0, 10);
  // The result must be the first line, so the text is cut at the first line break before
  // comparing.
  EXPECT_EQ(text.substr(0, text.find('\n')), "You won the match by 7 wickets");
  EXPECT_NE(text.find("Harbour 151/3 in 19.4 Overs\n"), std::string::npos);
  EXPECT_NE(text.find("  Pat 62* (40)\n"), std::string::npos);
  EXPECT_NE(text.find("  Sam 2-20 (4.0)\n"), std::string::npos);
  // Pat's 62 runs are worth 12 points against 6 for Sam's two wickets.
  EXPECT_NE(text.find("Man of the Match: Pat (Harbour)\n"), std::string::npos);
  const std::string card = BattingCardText(my);
  EXPECT_NE(card.find("P QUILL"), std::string::npos);
  EXPECT_NE(card.find("NOT OUT"), std::string::npos);
  EXPECT_NE(card.find("EXTRAS 0   151/3   OVERS 19.4"), std::string::npos);
}

}  // namespace
}  // namespace crease
