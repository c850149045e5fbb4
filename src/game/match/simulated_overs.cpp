/*
 * Plays out overs in one loop that does not return to its caller between balls. AutoplayOvers
 * fixes the length, the ranks and the run budget; Run then has Decide work out a ball and the loop
 * state after it, StoreState save both states, and Report hand the ball to the model before loop_
 * moves on. Stop drops the saved record and lets the model finish. ResumeIfInterrupted refills the
 * same members from that record and re-enters Run. Score, wickets and ball count are read from the
 * shared CONTROLLER data, not kept here.
 */
#include "game/match/simulated_overs.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/log.h"
#include "engine/random.h"
#include "game/core/controller.h"

namespace crease {

using C = CONTROLLER;

namespace {

// Part of the key of each ball's random stream; a changed value would give a resumed simulation
// different draws.
constexpr uint64_t kDrawSimulatedBall = 101;
constexpr int kAllOut = 10;
// Extras are capped per block of 30 balls, counted from the start of the innings.
constexpr int kBlockBalls = 30;
constexpr int kExtrasPerBlock = 2;
constexpr int kStateVersion = 1;

// Upper ends of the draw for a dot, 1, 2, 3 and 4 runs; the rest up to 100 is a six.
using RunRow = std::array<int, 5>;
constexpr int kOutcomeRuns[] = {0, 1, 2, 3, 4, 6};

// Row k - 1 belongs to rank k. Draws run from 0 to 100, so rank 1 has a dot on 0-15 (16 of 101
// draws) and a six on 86-100, while rank 16 has a dot on 0-50 and a six on 97-100 only.
constexpr RunRow kRunsByRank[16] = {
    {15, 35, 60, 70, 85}, {20, 46, 61, 72, 85}, {21, 45, 65, 76, 87}, {25, 45, 65, 77, 88},
    {25, 50, 70, 80, 89}, {30, 60, 73, 80, 90}, {30, 60, 72, 82, 91}, {35, 65, 77, 84, 92},
    {35, 67, 77, 86, 93}, {40, 73, 82, 88, 94}, {40, 74, 82, 88, 94}, {45, 77, 84, 90, 95},
    {45, 78, 85, 90, 95}, {50, 79, 85, 90, 96}, {50, 80, 85, 90, 96}, {50, 81, 85, 90, 96}};
constexpr RunRow kHardRuns[3] = {
    {30, 60, 78, 85, 95}, {40, 74, 82, 88, 96}, {50, 80, 85, 88, 97}};

// Lowest winning draw of a wicket against a bowling side of rank 1 to 16 (the highest is 34).
constexpr int kWicketFrom[16] = {22, 23, 24, 25, 26, 26, 26, 27, 28, 28, 29, 30, 31, 31, 31, 31};
// Shared upper end: rank 1 takes wickets on 22-34 (13 draws), rank 16 on 31-34 (4 draws).
constexpr int kWicketTo = 34;
// Between sides close in rank, wickets fall on these draws only.
constexpr int kCloseWicketDraws[] = {3, 19, 28, 57, 61, 62, 63, 64, 65, 98};

// The position 1-16 of a rank written exactly "1" to "16"; 0 otherwise.
int TableRank(const std::string& rank) {
  // Comparing text keeps out forms such as "01", which RankValue would read as 1.
  for (int i = 1; i <= 16; ++i)
    if (rank == std::to_string(i)) return i;
  return 0;
}

// The entries must not decrease, as the first one not below r decides. With {15, 35, 60, 70, 85},
// 35 gives 1 run, 36 gives 2 and 86 gives a six.
int RunsFromRow(const RunRow& row, int r) {
  for (size_t i = 0; i < row.size(); ++i)
    if (r <= row[i]) return kOutcomeRuns[i];
  return 6;
}

TeamInfo& BattingSide() { return C::TeamList.at(C::BattingTeamIndex); }
TeamInfo& BowlingSide() { return C::TeamList.at(C::BowlingTeamIndex); }
bool MyTeamBats() { return C::BattingTeamIndex == C::myTeamIndex; }

}  // namespace

AutoPlay::AutoPlay(GameModel& model, engine::KeyValueStore& store) : model_(model), store_(store) {}

// --- Rules ---------------------------------------------------------------------------------

bool AutoPlay::WicketOnDraw(const std::string& bowlingRank, int rankGap, int r) {
  int k = TableRank(bowlingRank);
  // This comes before the gap test, so a side without a table rank takes no wickets even against a
  // close opponent.
  if (k == 0) return false;
  if (rankGap > 3) return r >= kWicketFrom[k - 1] && r <= kWicketTo;
  for (int draw : kCloseWicketDraws)
    if (r == draw) return true;
  return false;
}

std::optional<int> AutoPlay::RunsOnDraw(const std::string& battingRank, bool hard, int r) {
  // The hard table goes by number in three bands, 1-5, 6-10 and 11 upwards, so a rank of 20 still
  // has a row here but none in the normal table.
  if (hard) {
    int value = RankValue(battingRank);
    if (value < 1) return std::nullopt;
    return RunsFromRow(kHardRuns[value <= 5 ? 0 : value <= 10 ? 1 : 2], r);
  }
  int k = TableRank(battingRank);
  if (k == 0) return std::nullopt;
  return RunsFromRow(kRunsByRank[k - 1], r);
}

std::optional<int> AutoPlay::BudgetBonus(const std::string& battingRank) {
  int k = TableRank(battingRank);
  // Ranks 15 and 16 have a row of runs but no bonus, which leaves their scoring uncapped.
  if (k == 0 || k > 14) return std::nullopt;
  if (k <= 2) return 6;
  if (k <= 4) return 5;
  if (k <= 6) return 4;
  if (k <= 10) return 3;
  return 2;
}

int AutoPlay::WicketGap(int inningsOvers, int battingRank, int bowlingRank) {
  int gap = std::abs(battingRank - bowlingRank);
  // Only a batting side with the larger rank number, by more than 3, gets the shorter gap. In 20
  // overs, batting rank 10 against bowling rank 5 gives 20 / 3 = 6 balls; the reverse gives 10.
  int q = (battingRank > bowlingRank && gap > 3) ? 3 : 2;
  return inningsOvers / q;
}

int AutoPlay::RoundHalfEven(double value) {
  double lower = std::floor(value);
  double rest = value - lower;
  if (rest > 0.5) return static_cast<int>(lower) + 1;
  if (rest < 0.5) return static_cast<int>(lower);
  // An exact half: 2.5 has the even floor 2 and stays there, 3.5 has the odd floor 3 and becomes
  // 4.
  return static_cast<int>(std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1);
}

int AutoPlay::RankValue(const std::string& rank) {
  // Six digits at most keep std::stoi within the range of int, so it cannot throw below.
  if (rank.empty() || rank.size() > 6) return 0;
  for (char c : rank)
    if (c < '0' || c > '9') return 0;
  return std::stoi(rank);
}

// --- Entry ---------------------------------------------------------------------------------

std::string AutoPlay::StateKey() { return std::to_string(C::PlayModeSelected) + "AutoplayState"; }

std::string AutoPlay::WhyNot() const {
  int mode = C::PlayModeSelected;
  if (mode == 4 || mode == 5) return "the challenges are played ball by ball";
  if (mode == 6) return "there are no simulated overs in multiplayer";
  if (C::isAutoplay) return "overs are already being simulated";
  if (model_.MatchOver() || model_.inningsCompleted) return "the innings is over";
  if (!model_.BallInPlay()) return "no ball is waiting to be bowled";
  return "";
}

bool AutoPlay::StartFromPause() {
  std::string why = WhyNot();
  if (!why.empty()) {
    engine::log::Warn("overs not simulated: " + why);
    return false;
  }
  const TeamInfo& bat = BattingSide();
  // Only completed overs are taken off. After 50 balls of 20 overs this is 20 - 8 = 12, and
  // AutoplayOvers then removes the 2 balls already bowled in the current over.
  int overs = C::Overs.at(C::oversSelectedIndex) - bat.currentMatchBalls / 6;
  return AutoplayOvers(RankValue(bat.rank), RankValue(BowlingSide().rank), overs);
}

bool AutoPlay::AutoplayOvers(int battingteamRank, int bowlingteamRank, int Overs) {
  // Checked again because this method can be called without StartFromPause; no state is touched
  // before the refusal.
  std::string why = Overs < 1 ? "no overs to simulate" : WhyNot();
  if (!why.empty()) {
    engine::log::Warn("overs not simulated: " + why);
    return false;
  }
  skippedOvers = currentSelectedOver = Overs;
  runstobeScored = 0;
  currentRRScore = 0;
  C::isAutoPlayed = C::isAutoplay = true;
  battingRank_ = battingteamRank;
  bowlingRank_ = bowlingteamRank;
  ramainingballsinOver = BattingSide().currentMatchBalls % 6;
  // With 12 overs and 2 balls gone, 12 * 6 - 2 = 70 balls remain to be simulated.
  skippedBalls = skippedOvers * 6 - ramainingballsinOver;
  // Has to follow the assignment of skippedOvers, which the budget is multiplied by. When the
  // other side bats, runstobeScored stays 0, and Decide takes that as no cap.
  if (MyTeamBats()) CheckforRunrate();
  loop_ = Loop{};
  loop_.currentSelectedOver = currentSelectedOver;
  model_.AutoplayBegin();
  Run();
  return true;
}

void AutoPlay::CheckforRunrate() {
  int b = BattingSide().currentMatchBalls;
  if (ballsPlayedfromLastskip != 0) b -= ballsPlayedfromLastskip;
  ballsPlayedfromLastskip = b;
  runstobeScored = 0;
  // The count must reach 40 percent of the innings, 48 balls in a 20-over match; below that no
  // budget is set.
  if (b < C::Overs.at(C::oversSelectedIndex) * 6 * 0.4) return;
  std::optional<int> bonus = BudgetBonus(BattingSide().rank);
  if (!bonus) return;
  // For 12 overs at a run rate of 7.5 and batting rank 3: 12 * (8 + 5) = 156 runs.
  runstobeScored = skippedOvers * (RoundHalfEven(C::RunRate) + *bonus);
}

// --- The balls -------------------------------------------------------------------------------

AutoPlay::Ball AutoPlay::Decide(Loop& next) const {
  // Reads loop_ as it stood before the ball and writes only to next. The stream depends on seed,
  // innings and ball count, so deciding the same ball again gives the same result.
  const TeamInfo& bat = BattingSide();
  const int balls = bat.currentMatchBalls;
  engine::Random draw = engine::Random::Stream(
      model_.Seed(), {kDrawSimulatedBall, static_cast<uint64_t>(C::currentInnings), static_cast<uint64_t>(balls)});
  const int r = draw.RangeInclusive(0, 100);
  Ball ball;
  // While wickets are barred, a draw that would have been a wicket is used for runs instead.
  if (loop_.wicketsAllowed && WicketOnDraw(BowlingSide().rank, std::abs(battingRank_ - bowlingRank_), r)) {
    ball.wicket = true;
    ball.wicketType = draw.RangeInclusive(1, 6);
    if (ball.wicketType == 3 || ball.wicketType == 5) ball.catcherID = draw.RangeInclusive(0, 9);
    // Only a spinner's batsman is stumped; against pace the same dismissal is leg before.
    if (ball.wicketType == 6 && C::BowlerType != 1) ball.wicketType = 2;
    next.previousRuns = 0;
  } else {
    // A rank without a row repeats the previous ball's runs, which start at 0 and return to 0
    // after a wicket.
    ball.runs = RunsOnDraw(bat.rank, C::difficultyMode == "hard", r).value_or(loop_.previousRuns);
    next.previousRuns = ball.runs;
    // The first two dots of a block each carry an extra run; later dots in it stay empty.
    if (ball.runs == 0 && loop_.blockExtras < kExtrasPerBlock) {
      ball.extra = 1;
      next.blockExtras += 1;
    }
  }
  next.cumulative += ball.runs + ball.extra;
  if (MyTeamBats() && runstobeScored != 0) {
    // The total is compared before the cut and never falls, so once it passes the budget no later
    // ball scores off the bat. With a budget of 156 and 154 made, a four brings 158 and counts 0.
    // Extras are kept.
    if (next.cumulative > runstobeScored) ball.runs = 0;
    else next.currentRRScore += ball.runs;
  }
  // Runs after the extra is counted, so one given on ball 30 does not use up the next block's
  // allowance.
  if ((balls + 1) % kBlockBalls == 0) next.blockExtras = 0;
  if (loop_.currentSelectedOver != 0) {
    if (ball.wicket) {
      // From here currentSelectedOver holds a ball number. A wicket on ball 4 with a gap of 10
      // sets 14; ball 14 lifts the bar, so the next wicket can fall on ball 15 at the earliest.
      next.currentSelectedOver = loop_.n + WicketGap(C::Overs.at(C::oversSelectedIndex), battingRank_, bowlingRank_);
      next.wicketsAllowed = false;
    }
    if (next.currentSelectedOver <= loop_.n) next.wicketsAllowed = true;
  }
  next.n = loop_.n + 1;
  return ball;
}

void AutoPlay::Report(const Ball& ball) {
  const int striker = C::StrikerIndex;
  // A dot that carries its extra run is still a dot (the model counts only empty balls).
  if (!ball.wicket && ball.runs == 0 && ball.extra > 0) C::DotInAOver += 1;
  // Taken from the runs after the budget cut, so a four reduced to 0 is not reported as a
  // boundary.
  const bool boundary = ball.runs == 4 || ball.runs == 6;
  model_.UpdateCurrentBall(1, 1, ball.runs, ball.extra, striker, ball.wicket ? 1 : 0, ball.wicketType,
                           C::CurrentBowlerIndex, ball.catcherID, striker, boundary);
  model_.AutoplayBallDone(ball.wicket);
}

void AutoPlay::Run() {
  while (true) {
    model_.SetGameDatas();
    Loop next = loop_;
    Ball ball = Decide(next);
    // Must come before Report: whether the process dies before or after the model counts the ball,
    // one of the two stored states fits.
    StoreState(BattingSide().currentMatchBalls, loop_, next);
    if (onBallDecided) onBallDecided();
    Report(ball);
    loop_ = next;
    currentSelectedOver = loop_.currentSelectedOver;
    currentRRScore = loop_.currentRRScore;
    if (onBallApplied) onBallApplied();
    const TeamInfo& bat = BattingSide();
    // n already points at the next ball, so n - 1 balls are done: with 70 to play, the loop ends
    // when n reaches 71.
    bool goesOn = loop_.n - 1 < skippedBalls && bat.currentMatchWickets < kAllOut &&
                  !(C::currentInnings == 1 && bat.currentMatchScores >= C::TargetToChase) &&
                  !model_.inningsCompleted && !model_.MatchOver();
    if (!goesOn) break;
  }
  Stop();
}

void AutoPlay::Stop() {
  // The flag and the record are cleared before the model finishes the innings, so that step no
  // longer runs as part of a simulation.
  C::isAutoplay = false;
  store_.DeleteKey(StateKey());
  if (onStopped) onStopped();
  C::isFromAutoPlay = true;
  model_.AutoplayCheckForOverComplete();
}

// --- Interrupted simulations -------------------------------------------------------------------

void AutoPlay::StoreState(int ballsBefore, const Loop& before, const Loop& after) {
  std::ostringstream out;
  // Twelve numbers, then seven for each loop state, separated by spaces. LoadState reads them in
  // this order, so a change of fields needs both methods and a new kStateVersion.
  out << kStateVersion << ' ' << model_.Seed() << ' ' << C::currentInnings << ' ' << C::BattingTeamIndex << ' '
      << skippedOvers << ' ' << skippedBalls << ' ' << ramainingballsinOver << ' ' << runstobeScored << ' '
      << battingRank_ << ' ' << bowlingRank_ << ' ' << ballsPlayedfromLastskip << ' ' << ballsBefore;
  for (const Loop* l : {&before, &after}) {
    out << ' ' << l->n << ' ' << (l->wicketsAllowed ? 1 : 0) << ' ' << l->previousRuns << ' ' << l->blockExtras
        << ' ' << l->cumulative << ' ' << l->currentSelectedOver << ' ' << l->currentRRScore;
  }
  store_.SetString(StateKey(), out.str());
}

bool AutoPlay::LoadState() {
  std::istringstream in(store_.GetString(StateKey(), ""));
  int version = 0, innings = 0, battingIndex = 0, ballsBefore = 0;
  uint64_t seed = 0;
  int overs = 0, balls = 0, remaining = 0, budget = 0, batRank = 0, bowlRank = 0, lastSkip = 0;
  in >> version >> seed >> innings >> battingIndex >> overs >> balls >> remaining >> budget >> batRank >>
      bowlRank >> lastSkip >> ballsBefore;
  Loop loops[2];
  for (Loop& l : loops) {
    int allowed = 0;
    in >> l.n >> allowed >> l.previousRuns >> l.blockExtras >> l.cumulative >> l.currentSelectedOver >>
        l.currentRRScore;
    l.wicketsAllowed = allowed != 0;
  }
  std::string rest;
  // A short or empty record fails the reads, and anything left after the last number is refused
  // too.
  if (in.fail() || (in >> rest)) return false;
  if (version != kStateVersion || seed != model_.Seed() || innings != C::currentInnings ||
      battingIndex != C::BattingTeamIndex || overs < 1 || balls < 1 || loops[0].n < 1)
    return false;
  const int now = BattingSide().currentMatchBalls;
  // The ball count tells whether the last ball was saved. With ballsBefore at 50, a match at 50
  // decides that ball again from the first state and a match at 51 goes on from the second.
  int which = now == ballsBefore ? 0 : now == ballsBefore + 1 ? 1 : -1;
  if (which < 0) return false;
  // Members are assigned only after every check, so a refused record leaves them as they were.
  skippedOvers = overs;
  skippedBalls = balls;
  ramainingballsinOver = remaining;
  runstobeScored = budget;
  battingRank_ = batRank;
  bowlingRank_ = bowlRank;
  ballsPlayedfromLastskip = lastSkip;
  loop_ = loops[which];
  currentSelectedOver = loop_.currentSelectedOver;
  currentRRScore = loop_.currentRRScore;
  return true;
}

bool AutoPlay::ResumeIfInterrupted(bool resumedMatch) {
  if (!store_.HasKey(StateKey())) return false;
  // For a new match LoadState is not called at all; the old record is just deleted below.
  bool usable = resumedMatch && LoadState();
  if (!usable || model_.MatchOver() || model_.inningsCompleted) {
    if (resumedMatch && !usable) engine::log::Warn("an interrupted simulation could not be read; play goes on");
    store_.DeleteKey(StateKey());
    return false;
  }
  C::isAutoPlayed = C::isAutoplay = true;
  model_.AutoplayBegin();
  const TeamInfo& bat = BattingSide();
  // The process may have ended after the last ball but before Stop deleted the record; then only
  // the finish remains.
  if (loop_.n - 1 >= skippedBalls || bat.currentMatchWickets >= kAllOut) {
    Stop();
    return true;
  }
  Run();
  return true;
}

}  // namespace crease
