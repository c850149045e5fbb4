#pragma once
// AutoPlay: the rest of an innings played out at once while the match is paused. Every ball is
// decided by a random model that depends on the two sides' ranks and the difficulty, and is
// then reported to the match model exactly like a ball from the ground, so the score, the
// cards, the strike and the saved match follow as for a played ball. When it stops, the match
// model finishes the innings (GameModel::AutoplayCheckForOverComplete).
//
// A process killed in the middle of a simulation resumes it: before each ball the state of
// the simulation is stored beside the saved match, and the draws are keyed to the match
// position, so the resumed simulation ends exactly as the uninterrupted one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/store/key_value_store.h"
#include "game/match/game_model.h"

namespace crease {

class AutoPlay {
 public:
  AutoPlay(GameModel& model, engine::KeyValueStore& store);

  // --- The rules ------------------------------------------------------------------------
  // A wicket on draw r (0-100) against a bowling side of that rank, the ranks `rankGap` apart.
  static bool WicketOnDraw(const std::string& bowlingRank, int rankGap, int r);
  // The runs of a batting side of that rank on draw r: 0 (a dot), 1, 2, 3, 4 or 6; nothing
  // when the rank has no row in the table of the difficulty.
  static std::optional<int> RunsOnDraw(const std::string& battingRank, bool hard, int r);
  // The per-over bonus of the run budget by batting rank; nothing means no budget.
  static std::optional<int> BudgetBonus(const std::string& battingRank);
  // Balls without a wicket after a simulated wicket.
  static int WicketGap(int inningsOvers, int battingRank, int bowlingRank);
  // Rounded to the nearest integer, halves to the even neighbour.
  static int RoundHalfEven(double value);
  // The integer value of a rank text; 0 when it is not a number.
  static int RankValue(const std::string& rank);

  // --- Entry --------------------------------------------------------------------------------
  // Empty when an innings can be simulated now (a ball waits to be bowled, outside the
  // challenges and multiplayer); otherwise why not.
  std::string WhyNot() const;
  // The pause screen's entry: the two sides' ranks and the overs left in the innings,
  // counting the current one. False, with nothing changed, when WhyNot is not empty.
  bool StartFromPause();
  bool AutoplayOvers(int battingteamRank, int bowlingteamRank, int Overs);
  // The run budget, only when the player's side bats.
  void CheckforRunrate();

  // --- Scene start ----------------------------------------------------------------------------
  // Called once the match model has started: a resumed match goes on with a simulation it
  // was saved in the middle of (true); a new match forgets any left from before.
  bool ResumeIfInterrupted(bool resumedMatch);

  // --- State (names as the rest of the game uses them) ------------------------------------
  int skippedOvers = 0;
  int skippedBalls = 0;
  int ramainingballsinOver = 0;
  int currentSelectedOver = 0;
  int runstobeScored = 0;
  int currentRRScore = 0;
  int ballsPlayedfromLastskip = 0;

  // Observers: a ball has been decided (its state stored, not yet applied) and applied.
  std::function<void()> onBallDecided, onBallApplied;
  // The simulation has stopped (the pause screen's panels come back), before the innings is
  // finished.
  std::function<void()> onStopped;

  // The store key of an interrupted simulation of the current mode.
  static std::string StateKey();

 private:
  // What changes from ball to ball; stored before each ball for a resume.
  struct Loop {
    int n = 1;
    bool wicketsAllowed = true;
    int previousRuns = 0;
    int blockExtras = 0;
    int cumulative = 0;
    int currentSelectedOver = 0;
    int currentRRScore = 0;
  };
  struct Ball {
    bool wicket = false;
    int runs = 0, extra = 0, wicketType = 0, catcherID = 0;
  };
  Ball Decide(Loop& next) const;
  void Report(const Ball& ball);
  void Run();
  void Stop();
  void StoreState(int ballsBefore, const Loop& before, const Loop& after);
  bool LoadState();

  GameModel& model_;
  engine::KeyValueStore& store_;
  int battingRank_ = 0, bowlingRank_ = 0;
  Loop loop_;
};

}  // namespace crease
