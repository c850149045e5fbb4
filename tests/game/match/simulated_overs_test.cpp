// Simulated overs: the rules of the random model, whole innings played out through the match
// model's ball report, their cards, the end of innings and match, determinism and resuming a
// simulation that a killed process left half done.
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "apps/score_document.h"
#include "game/match/simulated_overs.h"
#include "match_test_support.h"

namespace {

using crease::AutoPlay;
using crease::AutoSave;
using crease::CONTROLLER;
using namespace matchtest;

// --- The rules ------------------------------------------------------------------------------

TEST(SimulatedOversRules, WicketDrawsByBowlingRankAndRankGap) {
  struct Case { const char* rank; int gap, r; bool wicket; };
  // The rows sit on both sides of each edge. A rank "1" attack with a gap of 5 takes wickets on
  // draws 22 to 34, while a gap of 3 or less uses scattered fixed draws such as 3, 28, 65 and 98.
  // Ranks are matched as text: "01" is not "1", and an unknown or empty rank takes no wicket even
  // on draw 3.
  const Case cases[] = {
      {"1", 5, 21, false}, {"1", 5, 22, true},  {"1", 5, 34, true},  {"1", 5, 35, false},
      {"2", 4, 22, false}, {"2", 4, 23, true},  {"5", 9, 25, false}, {"7", 9, 26, true},
      {"8", 9, 26, false}, {"8", 9, 27, true},  {"10", 4, 28, true}, {"11", 4, 28, false},
      {"12", 4, 30, true}, {"16", 4, 30, false}, {"16", 4, 31, true}, {"16", 4, 34, true},
      {"1", 3, 22, false}, {"1", 3, 28, true},  {"1", 0, 3, true},   {"1", 3, 98, true},
      {"1", 3, 99, false}, {"9", 2, 65, true},  {"9", 2, 66, false},
      {"17", 9, 30, false}, {"0", 9, 30, false}, {"", 0, 3, false},  {"01", 9, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rank) + " gap " + std::to_string(c.gap) + " r " + std::to_string(c.r));
    EXPECT_EQ(AutoPlay::WicketOnDraw(c.rank, c.gap, c.r), c.wicket);
  }
  // Over all 101 draws: 13 wickets for rank "1" five ranks apart, the ten fixed draws when close.
  int far = 0, close = 0;
  for (int r = 0; r <= 100; ++r) {
    far += AutoPlay::WicketOnDraw("1", 5, r);
    close += AutoPlay::WicketOnDraw("1", 3, r);
  }
  // Draws 22 to 34 inclusive make 13.
  EXPECT_EQ(far, 13);
  EXPECT_EQ(close, 10);
}

TEST(SimulatedOversRules, RunsByBattingRankAndDifficulty) {
  struct Case { const char* rank; bool hard; int r; int runs; };
  // Each pair of rows marks the last draw of one result and the first of the next. For rank "1"
  // when not hard, 0 to 15 is a dot, 16 to 35 one run, 36 to 60 two, 61 to 70 three, 71 to 85 four
  // and 86 to 100 six.
  const Case cases[] = {
      {"1", false, 0, 0},    {"1", false, 15, 0},  {"1", false, 16, 1},  {"1", false, 35, 1},
      {"1", false, 36, 2},   {"1", false, 60, 2},  {"1", false, 61, 3},  {"1", false, 70, 3},
      {"1", false, 71, 4},   {"1", false, 85, 4},  {"1", false, 86, 6},  {"1", false, 100, 6},
      {"2", false, 46, 1},   {"2", false, 47, 2},  {"7", false, 72, 2},  {"7", false, 73, 3},
      {"10", false, 40, 0},  {"10", false, 41, 1}, {"11", false, 74, 1}, {"11", false, 75, 2},
      {"16", false, 50, 0},  {"16", false, 81, 1}, {"16", false, 82, 2}, {"16", false, 86, 3},
      {"16", false, 91, 4},  {"16", false, 96, 4}, {"16", false, 97, 6},
      {"3", true, 30, 0},    {"5", true, 31, 1},   {"1", true, 78, 2},   {"1", true, 85, 3},
      {"1", true, 95, 4},    {"1", true, 96, 6},   {"6", true, 40, 0},   {"10", true, 96, 4},
      {"10", true, 97, 6},   {"11", true, 88, 3},  {"25", true, 89, 4},  {"25", true, 98, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rank) + (c.hard ? " hard r " : " r ") + std::to_string(c.r));
    // The optional is asserted before it is read, so a missing row fails the case instead of
    // dereferencing an empty value.
    ASSERT_TRUE(AutoPlay::RunsOnDraw(c.rank, c.hard, c.r).has_value());
    EXPECT_EQ(*AutoPlay::RunsOnDraw(c.rank, c.hard, c.r), c.runs);
  }
  // Ranks without a row; "25" has one only when hard.
  for (auto [rank, hard] : {std::pair{"17", false}, {"0", false}, {"25", false}, {"0", true}, {"x", true}, {"", false}})
    EXPECT_FALSE(AutoPlay::RunsOnDraw(rank, hard, 50).has_value()) << rank;
  // Every row runs from dots to sixes as the draw grows.
  for (int rank = 1; rank <= 16; ++rank) {
    for (bool hard : {false, true}) {
      int last = 0;
      for (int r = 0; r <= 100; ++r) {
        // Read without a check, so this loop relies on ranks 1 to 16 having a row in both
        // difficulties.
        int runs = *AutoPlay::RunsOnDraw(std::to_string(rank), hard, r);
        EXPECT_GE(runs, last);
        last = runs;
      }
      EXPECT_EQ(*AutoPlay::RunsOnDraw(std::to_string(rank), hard, 0), 0);
      EXPECT_EQ(last, 6);
    }
  }
}

TEST(SimulatedOversRules, BudgetBonusGapAndRounding) {
  const std::pair<const char*, int> bonuses[] = {{"1", 6}, {"2", 6}, {"3", 5}, {"4", 5}, {"5", 4},
                                                 {"6", 4}, {"7", 3}, {"10", 3}, {"11", 2}, {"14", 2}};
  for (auto [rank, bonus] : bonuses) EXPECT_EQ(AutoPlay::BudgetBonus(rank), std::optional<int>(bonus)) << rank;
  for (const char* rank : {"15", "16", "0", "x"}) EXPECT_FALSE(AutoPlay::BudgetBonus(rank).has_value()) << rank;

  struct Gap { int overs, batting, bowling, balls; };
  // The gap is half the overs, or a third once the batting rank number is at least 4 above the
  // bowling one, in whole numbers: 4 against 1 gives 20 / 2 = 10, 5 against 1 gives 20 / 3 = 6.
  // The difference is signed, so 1 against 6 still gives 10, and 2 overs with a weak side give 2 /
  // 3 = 0.
  const Gap gaps[] = {{20, 1, 1, 10}, {20, 4, 1, 10}, {20, 5, 1, 6}, {20, 1, 6, 10}, {50, 10, 2, 16}, {2, 9, 1, 0}};
  for (const Gap& g : gaps) EXPECT_EQ(AutoPlay::WicketGap(g.overs, g.batting, g.bowling), g.balls);

  // An exact half goes to the even neighbour, so 2.5 and 3.5 become 2 and 4; beside the half, 2.49
  // and 2.51 round as usual.
  const std::pair<double, int> rounding[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {2.49, 2}, {2.51, 3}, {7.0, 7}, {6.5, 6}};
  for (auto [value, rounded] : rounding) EXPECT_EQ(AutoPlay::RoundHalfEven(value), rounded) << value;
}

// --- Simulated innings ---------------------------------------------------------------------------

struct SimSetup {
  // An index into CONTROLLER::Overs, not a number of overs: 3 means 20 overs.
  int oversIndex = 3;
  bool meFirst = true;
  const char* myRank = "3";
  const char* oppRank = "9";
  const char* difficulty = "medium";
  int playedFirst = 4;  // balls of the first innings played before the simulation
};

// SetUpMatch replaces the team list and resets CONTROLLER, so ranks and difficulty must be set
// after it.
void Prepare(const SimSetup& s) {
  SetUpMatch(0, s.oversIndex, s.meFirst);
  CONTROLLER::TeamList[0].rank = s.myRank;
  CONTROLLER::TeamList[1].rank = s.oppRank;
  CONTROLLER::difficultyMode = s.difficulty;
}

// What each simulated ball did, seen from the cards.
struct BallSeen {
  // ballsBefore is the innings' count when the ball was decided; the other figures are what the
  // ball added to the cards.
  int innings, ballsBefore, runs, extras, wickets;
};

// A match with the simulation's observers.
struct SimHarness {
  SimHarness(const SimSetup& s, engine::MemoryStore& store, bool resume, uint64_t seed = 7)
      : setup(s), store(store), match(store) {
    Prepare(s);
    // Set after Prepare, which resets CONTROLLER, and before Start, which has to know whether to
    // resume.
    CONTROLLER::GameStartsFromSave = resume;
    AutoSave::SetStore(&store);
    AutoSave::ResetSavedOverState();
    started = match.Start(seed);
    autoplay = std::make_unique<AutoPlay>(match.Model(), store);
    // Called once a ball is decided but not yet on the cards, so it records the totals that the
    // applied observer subtracts from. Both observers capture this, so a harness must stay where
    // it was built.
    autoplay->onBallDecided = [this] {
      const crease::TeamInfo& bat = Batting();
      before = {CONTROLLER::currentInnings, bat.currentMatchBalls, BatRuns(), bat.currentMatchExtras,
                bat.currentMatchWickets};
      if (onDecided) onDecided();
    };
    autoplay->onBallApplied = [this] {
      const crease::TeamInfo& bat = Batting();
      seen.push_back({before.innings, before.ballsBefore, BatRuns() - before.runs,
                      bat.currentMatchExtras - before.extras, bat.currentMatchWickets - before.wickets});
      if (onApplied) onApplied();
    };
  }
  crease::TeamInfo& Batting() { return CONTROLLER::TeamList.at(CONTROLLER::BattingTeamIndex); }
  // The sum of the batsmen's own runs leaves extras out, which lets a ball's runs and extras be
  // told apart.
  int BatRuns() {
    int sum = 0;
    for (const auto& p : Batting().PlayerList) sum += p.BatsmanList.RunsScored;
    return sum;
  }
  // Plays the match to its end: the first balls by hand, then each innings simulated from
  // the pause screen's entry. False when the match stops anywhere else.
  bool PlayOut() {
    // A simulation cut short is finished first; only then is the match pumped on to its next stop.
    if (autoplay->ResumeIfInterrupted(CONTROLLER::GameStartsFromSave)) match.Pump();
    // The guard bounds a match that never ends. A pass plays one ball by hand or simulates the
    // rest of an innings, so 400 is ample.
    for (int guard = 0; guard < 400 && !match.Over(); ++guard) {
      if (!match.WaitingForBall()) return false;
      if (CONTROLLER::currentInnings == 0 && Batting().currentMatchBalls < setup.playedFirst) {
        match.Deliver(Runs(1));
        continue;
      }
      // The simulation is entered as from the pause screen, so the match is paused before
      // StartFromPause is asked.
      match.Model().GamePaused(true);
      if (!autoplay->StartFromPause()) return false;
      match.Pump();
    }
    return match.Over();
  }

  SimSetup setup;
  engine::MemoryStore& store;
  crease::ScriptedMatch match;
  // Works on match's model, so it is declared after match and destroyed before it.
  std::unique_ptr<AutoPlay> autoplay;
  bool started = false;
  BallSeen before{};
  std::vector<BallSeen> seen;
  std::function<void()> onDecided, onApplied;
};

// The cards of one innings agree with its totals.
void ExpectConsistentInnings(int battingIndex) {
  const crease::TeamInfo& bat = CONTROLLER::TeamList.at(battingIndex);
  const crease::TeamInfo& bowl = CONTROLLER::TeamList.at(1 - battingIndex);
  int runs = 0, dismissed = 0, runOuts = 0, faced = 0;
  for (const auto& p : bat.PlayerList) {
    runs += p.BatsmanList.RunsScored;
    faced += p.BatsmanList.BallsPlayed;
    const std::string& status = p.BatsmanList.Status;
    // An empty status means the player has not batted; whatever else is not "not out" is a
    // dismissal.
    if (!status.empty() && status != "not out") ++dismissed;
    if (status == "run out") ++runOuts;
  }
  int balls = 0, given = 0, taken = 0;
  // A fifth of the innings each, but never less than the one over a bowler starts.
  int quota = CONTROLLER::Overs.at(CONTROLLER::oversSelectedIndex) * 6 / 5;
  quota = (quota + 5) / 6 * 6;
  for (const auto& p : bowl.PlayerList) {
    balls += p.BowlerList.BallsBowled;
    given += p.BowlerList.RunsGiven;
    taken += p.BowlerList.Wicket;
    EXPECT_LE(p.BowlerList.BallsBowled, quota) << p.PlayerName;
  }
  EXPECT_EQ(runs + bat.currentMatchExtras, bat.currentMatchScores);
  EXPECT_EQ(balls, bat.currentMatchBalls);
  EXPECT_EQ(faced, bat.currentMatchBalls);
  // Extras are charged to the bowlers too, so the runs given add up to the whole score and not
  // just to the runs off the bat.
  EXPECT_EQ(given, bat.currentMatchScores);
  EXPECT_EQ(dismissed, bat.currentMatchWickets);
  // A run out counts for the side but is credited to no bowler.
  EXPECT_EQ(taken, bat.currentMatchWickets - runOuts);
}

TEST(SimulatedOvers, WholeInningsKeepTheirCardsConsistentAndEndAsTheRulesSay) {
  // The setups vary the length, who bats first, both ranks, the difficulty and how many balls are
  // played by hand, including none.
  const SimSetup setups[] = {
      {3, true, "3", "9", "medium", 4},  {3, false, "9", "1", "medium", 7}, {1, true, "1", "1", "hard", 12},
      {0, false, "14", "2", "hard", 0},  {4, true, "6", "4", "medium", 30}, {2, true, "1", "16", "medium", 5},
  };
  for (const SimSetup& s : setups) {
    for (uint64_t seed : {3u, 8u}) {
      SCOPED_TRACE("overs index " + std::to_string(s.oversIndex) + " ranks " + s.myRank + "/" + s.oppRank + " " +
                   s.difficulty + " seed " + std::to_string(seed));
      engine::MemoryStore store;
      SimHarness h(s, store, false, seed);
      ASSERT_TRUE(h.started);
      // Must be on before play starts, as the game-over check afterwards asks which screens were
      // called.
      h.match.Screens().keepCalls = true;
      ASSERT_TRUE(h.PlayOut());
      EXPECT_TRUE(h.match.Screens().Saw("ShowGameOver"));
      // isAutoplay is true only while overs are being simulated; isAutoPlayed stays set as the
      // mark that some were.
      EXPECT_FALSE(CONTROLLER::isAutoplay);
      EXPECT_TRUE(CONTROLLER::isAutoPlayed);
      // The simulation's stored state must go when it finishes, or a later start could take it for
      // an interrupted one.
      EXPECT_FALSE(h.store.HasKey(AutoPlay::StateKey()));
      EXPECT_EQ(AutoSave::ReadFile(), "");  // a finished match leaves no saved match
      for (int batting : {0, 1}) ExpectConsistentInnings(batting);

      int overs = CONTROLLER::Overs.at(s.oversIndex);
      const crease::TeamInfo& first = CONTROLLER::TeamList.at(s.meFirst ? 0 : 1);
      const crease::TeamInfo& second = CONTROLLER::TeamList.at(s.meFirst ? 1 : 0);
      EXPECT_TRUE(first.currentMatchBalls == overs * 6 || first.currentMatchWickets == 10);
      EXPECT_TRUE(second.currentMatchBalls == overs * 6 || second.currentMatchWickets == 10 ||
                  second.currentMatchScores > first.currentMatchScores);
      // The chase stops on the ball that reaches the target, not after it.
      int target = first.currentMatchScores + 1;
      const BallSeen& last = h.seen.back();
      ASSERT_EQ(last.innings, 1);
      if (second.currentMatchScores >= target) {
        // Taking the last ball off must leave the side short. With a target of 101 and a final 103
        // by a four, it stood at 99 before that ball.
        EXPECT_LT(second.currentMatchScores - last.runs - last.extras, target);
      }
      // Both innings were simulated from where the hand-played balls stopped.
      int simulatedFirst = 0;
      for (const BallSeen& b : h.seen) simulatedFirst += b.innings == 0;
      // With 4 balls by hand, an innings of 120 leaves 116 simulated. The min covers an innings
      // that ended before the hand-played balls were used up.
      EXPECT_EQ(simulatedFirst, first.currentMatchBalls - std::min(s.playedFirst, first.currentMatchBalls));
    }
  }
}

TEST(SimulatedOvers, DotsCarryTwoExtrasABlockAndWidesAndDotsCarryOver) {
  SimSetup s{3, false, "12", "12", "medium", 0};  // my team bowls first: no run budget
  engine::MemoryStore store;
  SimHarness h(s, store, false);
  ASSERT_TRUE(h.started);
  // A wide, a dot and a two leave one wide, one dot and two legal balls, so the simulation starts
  // with counts that are not zero.
  h.match.Deliver(Wide(1));
  h.match.Deliver(Runs(0));
  h.match.Deliver(Runs(2));
  ASSERT_EQ(CONTROLLER::WideInAOver, 1);
  ASSERT_EQ(CONTROLLER::DotInAOver, 1);
  int dotsAtStop = -1, widesAtStop = -1;
  // The counters are read at the moment the simulation stops, before the match moves on.
  h.autoplay->onStopped = [&] {
    dotsAtStop = CONTROLLER::DotInAOver;
    widesAtStop = CONTROLLER::WideInAOver;
  };
  h.match.Model().GamePaused(true);
  ASSERT_TRUE(h.autoplay->StartFromPause());
  ASSERT_FALSE(h.seen.empty());

  // Blocks of 30 balls counted on the innings' balls; the first starts with the simulation.
  std::map<int, std::pair<int, int>> blocks;  // block -> (dots, extras)
  int dots = 0;
  for (const BallSeen& b : h.seen) {
    ASSERT_EQ(b.innings, 0);
    EXPECT_LE(b.extras, 1);
    if (b.extras == 1) {
      EXPECT_EQ(b.runs, 0);  // only dots carry an extra
    }
    if (b.wickets) {
      EXPECT_EQ(b.runs + b.extras, 0);
    }
    // Two different dot counts are kept: a block's dots leave out wickets, as those carry no
    // extra, while the running total counts a wicket without runs too.
    bool dot = b.runs == 0 && b.wickets == 0;
    auto& block = blocks[b.ballsBefore / 30];
    block.first += dot;
    block.second += b.extras;
    dots += b.runs == 0;
  }
  // A block has two extras, or fewer if it has fewer dots to put them on.
  for (const auto& [index, block] : blocks) EXPECT_EQ(block.second, std::min(2, block.first)) << "block " << index;
  EXPECT_EQ(widesAtStop, 1);
  // The dot from before the simulation is kept and the simulated ones are added to it, without a
  // restart at each over.
  EXPECT_EQ(dotsAtStop, 1 + dots);
}

TEST(SimulatedOvers, NoWicketFallsForTheGapAfterASimulatedWicket) {
  // Equal ranks: wickets on the ten fixed draws, then 10 balls without (20 overs ÷ 2); a
  // batting side five ranks weaker: 6 balls (20 ÷ 3).
  const std::pair<SimSetup, int> cases[] = {{{3, false, "4", "4", "medium", 0}, 10}, {{3, false, "1", "6", "medium", 0}, 6}};
  for (const auto& [s, gap] : cases) {
    int wicketsSeen = 0;
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
      engine::MemoryStore store;
      SimHarness h(s, store, false, seed);
      h.match.Model().GamePaused(true);
      ASSERT_TRUE(h.autoplay->StartFromPause());
      // Far enough back that the first wicket always passes the check.
      int lastWicket = -1000;
      for (size_t n = 0; n < h.seen.size(); ++n) {
        if (!h.seen[n].wickets) continue;
        // With a gap of 10, a wicket on ball 5 allows the next on ball 16 at the earliest: 16 - 5
        // = 11.
        EXPECT_GT(static_cast<int>(n) - lastWicket, gap) << "seed " << seed << " ball " << n;
        lastWicket = static_cast<int>(n);
        ++wicketsSeen;
      }
    }
    // Enough wickets must fall over the four seeds, or the spacing check would have had little to
    // compare.
    EXPECT_GE(wicketsSeen, 4) << "gap " << gap;
  }
}

TEST(SimulatedOvers, DismissalsNameTheBowlerAndStumpingsNeedTheSpinner) {
  std::map<std::string, int> prefixes;
  // Six seeds are pooled because a single innings need not show each kind of dismissal.
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SimSetup s{4, false, "12", "1", "medium", 0};  // a strong attack against a weak side
    engine::MemoryStore store;
    SimHarness h(s, store, false, seed);
    h.match.Model().GamePaused(true);
    ASSERT_TRUE(h.autoplay->StartFromPause());
    const crease::TeamInfo& bat = CONTROLLER::TeamList[1];
    const crease::TeamInfo& bowl = CONTROLLER::TeamList[0];
    for (const auto& p : bat.PlayerList) {
      const std::string& status = p.BatsmanList.Status;
      if (status.empty() || status == "not out") continue;
      if (status == "run out") {
        ++prefixes["run out"];
        continue;
      }
      bool named = false;
      // Only the start of the status is compared, so "b " does not match the b inside "ct off b ".
      for (const char* prefix : {"b ", "lbw ", "ct off b ", "ct behind b ", "st, b "}) {
        std::string pre = prefix;
        if (status.rfind(pre, 0) != 0) continue;
        std::string bowler = status.substr(pre.size());
        for (const auto& b : bowl.PlayerList) {
          if (b.ScoreboardName != bowler) continue;
          named = true;
          if (pre == "st, b ") {
            // In MakeTeam only player 7 has bowling rank "1", so he is the one bowler a stumping
            // may name.
            EXPECT_EQ(b.BowlerList.bowlingRank, "1") << status;
          }
        }
        ++prefixes[pre];
        break;
      }
      EXPECT_TRUE(named) << status;
    }
  }
  // Stumpings are checked when they occur but are not required to occur.
  for (const char* kind : {"b ", "lbw ", "ct off b ", "ct behind b ", "run out"}) EXPECT_GT(prefixes[kind], 0) << kind;
}

TEST(SimulatedOvers, RunBudgetOfThePlayersSide) {
  // 5 overs (30 balls): a budget only after 12 balls (40 %); overs left 3, so the budget is
  // 3 × (run rate rounded half to even + the rank's bonus).
  struct Case { int balls, runs; const char* rank; int budget; };
  // 13 runs from 12 balls is a rate of 6.5, rounded to 6; rank "3" adds 5, and 3 overs at 11 make
  // 33. 15 runs give 7.5, rounded to 8, plus 3 for rank "7", again 33. Rank "15" has no bonus and
  // 11 balls are too few, so both get no budget.
  const Case cases[] = {{12, 12, "1", 36}, {12, 13, "3", 33}, {12, 15, "7", 33}, {12, 12, "15", 0}, {11, 11, "1", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balls) + " balls " + std::to_string(c.runs) + " runs rank " + c.rank);
    SimSetup s{1, true, c.rank, "1", "medium", 0};
    engine::MemoryStore store;
    SimHarness h(s, store, false);
    // The surplus of runs over balls is bowled as twos and the rest as singles: 15 from 12 is
    // three twos and nine singles.
    for (int i = 0; i < c.balls; ++i) h.match.Deliver(Runs(i < c.runs - c.balls ? 2 : 1));
    ASSERT_EQ(h.Batting().currentMatchScores, c.runs);
    int scoredBefore = h.BatRuns();
    h.match.Model().GamePaused(true);
    ASSERT_TRUE(h.autoplay->StartFromPause());
    EXPECT_EQ(h.autoplay->runstobeScored, c.budget);
    int simulatedRuns = h.BatRuns() - scoredBefore;
    if (c.budget > 0) {
      EXPECT_LE(simulatedRuns, c.budget);
      // The running score counts the simulated runs only, and stays at 0 when there is no budget.
      EXPECT_EQ(h.autoplay->currentRRScore, simulatedRuns);
    } else {
      EXPECT_EQ(h.autoplay->currentRRScore, 0);
    }
  }
}

TEST(SimulatedOvers, RefusedWhereTheInningsCannotBeSimulated) {
  SimSetup s;
  for (int mode : {4, 5}) {
    engine::MemoryStore store;
    Prepare(s);
    CONTROLLER::PlayModeSelected = mode;
    SimHarness h(s, store, false);
    // Set again because the SimHarness constructor calls Prepare, which puts the mode back to 0.
    CONTROLLER::PlayModeSelected = mode;
    EXPECT_FALSE(h.autoplay->WhyNot().empty());
  }
  engine::MemoryStore store;
  SimHarness h(s, store, false);
  h.match.Deliver(Runs(1));
  EXPECT_FALSE(h.autoplay->AutoplayOvers(3, 9, 0));
  h.match.autoContinue = false;
  // The single and these five dots make six balls. With autoContinue off the match stays between
  // overs, where no ball can be simulated.
  for (int i = 0; i < 5; ++i) h.match.Deliver(Runs(0));  // the over ends; the cards wait
  ASSERT_FALSE(h.match.WaitingForBall());
  EXPECT_EQ(h.autoplay->WhyNot(), "no ball is waiting to be bowled");
  EXPECT_FALSE(h.autoplay->StartFromPause());
  // A refusal must leave no trace: neither the mark of a simulated match nor a ball on the cards.
  EXPECT_FALSE(CONTROLLER::isAutoPlayed);
  EXPECT_EQ(h.Batting().currentMatchBalls, 6);
}

// --- Determinism and resuming -------------------------------------------------------------------

std::string WholeMatch(const SimSetup& s, uint64_t seed) {
  engine::MemoryStore store;
  SimHarness h(s, store, false, seed);
  EXPECT_TRUE(h.PlayOut());
  // Joins the whole score document and the result line, so two matches compare equal only if both
  // agree.
  return apps::ScoreDocument().dump() + apps::ResultLine();
}

TEST(SimulatedOvers, TheSeedDecidesTheMatch) {
  SimSetup s{3, true, "5", "5", "medium", 4};
  std::string a = WholeMatch(s, 21);
  EXPECT_EQ(WholeMatch(s, 21), a);
  EXPECT_NE(WholeMatch(s, 22), a);
}

TEST(SimulatedOvers, AProcessKilledMidSimulationResumesToTheSameMatch) {
  // Kills before a ball is applied (its state stored, the saved match one ball behind) and
  // after it, in both innings and with the player's run budget in force.
  const SimSetup setups[] = {{1, true, "3", "6", "medium", 12}, {0, false, "8", "2", "hard", 2}};
  for (const SimSetup& s : setups) {
    engine::MemoryStore whole;
    // Holds copies of the whole store, taken at both observers of each ball, so each is what a
    // process killed there would leave behind. Declared before the harness whose observers fill
    // it.
    std::vector<engine::MemoryStore> kills;
    std::string expected;
    {
      SimHarness h(s, whole, false, 5);
      h.onDecided = [&] { kills.push_back(whole); };
      h.onApplied = [&] { kills.push_back(whole); };
      ASSERT_TRUE(h.PlayOut());
      expected = apps::ScoreDocument().dump() + apps::ResultLine();
    }
    ASSERT_GT(kills.size(), 20u);
    int resumed = 0;
    for (size_t k = 0; k < kills.size(); ++k) {
      SCOPED_TRACE("killed at point " + std::to_string(k));
      // Copied again so that the resumed match writes to a store of its own.
      engine::MemoryStore store = kills[k];
      AutoSave::SetStore(&store);
      Prepare(s);
      if (AutoSave::ReadFile().empty()) continue;  // the match had ended: nothing to resume
      // Seed 999 differs from the 5 the match was started with, so an equal result shows that the
      // random sequence went on from the saved one.
      SimHarness h(s, store, true, 999);          // a resumed match keeps its own seed
      ASSERT_TRUE(h.started);
      ASSERT_TRUE(h.PlayOut());
      EXPECT_EQ(apps::ScoreDocument().dump() + apps::ResultLine(), expected);
      ++resumed;
    }
    // Makes sure the skip for ended matches has not emptied the loop.
    EXPECT_GT(resumed, 20);
  }
}

TEST(SimulatedOvers, AnUnreadableOrForeignStateIsDroppedAndPlayGoesOn) {
  SimSetup s{1, true, "3", "6", "medium", 2};
  engine::MemoryStore store;
  {
    SimHarness h(s, store, false);
    h.match.Deliver(Runs(1));
    h.match.Deliver(Runs(1));
  }
  // The last text has the full length of the usable state further down and differs from it in one
  // number, 99 for 0, so a state must be checked by value as well as by form.
  for (const char* bad : {"", "1 2 3", "garbage", "1 7 0 0 3 28 2 0 3 6 0 99 1 1 0 0 0 3 0 2 1 0 0 0 3 0"}) {
    SCOPED_TRACE(bad);
    engine::MemoryStore copy = store;
    copy.SetString(AutoPlay::StateKey(), bad);
    SimHarness h(s, copy, true);
    ASSERT_TRUE(h.started);
    EXPECT_FALSE(h.autoplay->ResumeIfInterrupted(true));
    // The rejected state is erased rather than left to be tried again, and the two hand-played
    // balls of the saved match stand.
    EXPECT_FALSE(copy.HasKey(AutoPlay::StateKey()));
    EXPECT_TRUE(h.match.WaitingForBall());
    EXPECT_EQ(h.Batting().currentMatchBalls, 2);
  }
  // A new match forgets a state left from before.
  engine::MemoryStore copy = store;
  // This state is well formed, so it is the false passed to ResumeIfInterrupted, for a match not
  // started from a save, that discards it.
  copy.SetString(AutoPlay::StateKey(), "1 7 0 0 3 28 2 0 3 6 0 0 1 1 0 0 0 3 0 2 1 0 0 0 3 0");
  SimHarness fresh(s, copy, false);
  EXPECT_FALSE(fresh.autoplay->ResumeIfInterrupted(false));
  EXPECT_FALSE(copy.HasKey(AutoPlay::StateKey()));
  EXPECT_FALSE(CONTROLLER::isAutoplay);
}

}  // namespace
