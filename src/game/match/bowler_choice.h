#pragma once
// Who bowls each over: a bowler bowls at most a fifth of the innings, nobody bowls two overs
// in a row, and the two opening bowlers share the first fifth of the overs. Each pick keeps
// the rest of the innings coverable under both rules whenever the attack allows it. When the
// player's team fields the pick is only a proposal; the player may tap another eligible bowler.
#include <vector>

#include "engine/random.h"

namespace crease {

class BowlerChoice {
 public:
  // Rebuilds the list of bowlers of the fielding side (start of an innings).
  void GetBowlersInTeam(int teamIndex);
  // End of an over (and start of an innings): picks the bowler of the next over.
  void OverCompleted(engine::Random& random);
  // The player's tap on the bowler at this position; false when it is not allowed.
  bool BowlerSelected(int position);
  bool CanBowlCurrentOver(int position) const;
  bool CheckRemainingOvers(int position) const;  // true when the bowler is spent
  // The player may tap this bowler for the next over: he did not bowl the over just finished
  // and is not spent (the proposal itself always stands).
  bool Choosable(int position) const;
  // A resumed match: the saved bowler becomes the bowler of the last over.
  void RestoreCurrentBowler(int playerIndex);

  // Quota in balls and the opening spell in overs, from the overs of the innings.
  int QuotaBalls() const;
  int FirstSpellOver() const { return firstSpellOver; }
  int PositionOf(int playerIndex) const;

  std::vector<int> BowlersIndexArray;
  int currentBowler = -1;
  int lastBowlerIndex = -1;
  int previousOverBowler = -1;  // the bowler of the over just finished, for the player's tap
  int firstSpellOver = 0;
  // The spell balance forced the pick: the player may not choose another bowler this over.
  bool forcedPick = false;
  // No bowler could take this over within the quota and without bowling two in a row.
  bool noLegalPick = false;

 private:
  int GetRandomBowler(engine::Random& random);
  int OversLeft(int position) const;
  int OversAfterThis() const;
  bool KeepsPlanFeasible(int position) const;
  bool Legal(int position) const;
  void Pick(int position);
  void EliminateBowlerKeeper();
  int BallsBowled(int position) const;
  int teamIndex_ = 0;
};

}  // namespace crease
