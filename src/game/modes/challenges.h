#pragma once
// The two challenge ladders: the super-over ladder of 18 one-over tasks and the chase ladder
// of 6 main levels with 5 target ranges each. Loading, choosing a level, the level test,
// recording a result and storing the ladder.
#include <string>

#include "engine/random.h"
#include "game/modes/mode_context.h"

namespace crease {

// --- Super over ---
inline constexpr int kSuperOverLevels = 18;
// "Hit 10 runs in", ... (the same task for both levels of a pair).
std::string SuperOverTaskText(int level);
// "fast" for even levels, "spin" for odd ones.
std::string SuperOverBowling(int level);
// CheckCurrentLevelCompleted's test for a level from the batting side's counts.
struct OverCounts {
  int runs = 0, fours = 0, sixes = 0, consecutiveFours = 0, consecutiveSixes = 0;
};
bool SuperOverTaskMet(int level, const OverCounts& counts);
// The same from CONTROLLER (LevelId, totalFours, ...) and the runs of the batting side.
bool CheckCurrentLevelCompleted(int runs);

class SuperOverLadder {
 public:
  explicit SuperOverLadder(ModeContext& context) : context_(context) {}
  // GetSuperOverLevelDetails / SetSuperOverLevels.
  void Load();
  // A level can be chosen when completed or the next one.
  static bool CanChoose(int level);
  // LevelSelected: false with fewer than 1 ticket or a locked level; else the level is set
  // up (LevelId, one over, the player's team bats).
  bool Choose(int level);
  // UpdateLevelId: a won level; advances the ladder only the first time it is won.
  void UpdateLevelId();
  // SaveSOLevelDetails: "SuperOverLevelDetail".
  void SaveSOLevelDetails();

 private:
  ModeContext& context_;
};

// --- Chase the target ---
inline constexpr int kChaseMainLevels = 6;
inline constexpr int kChaseSubLevels = 5;
std::string ChaseLevelName(int main);
std::string ChaseLevelLabel(int main);
const std::string& ChaseTargetRanges(int main);

class ChaseLadder {
 public:
  explicit ChaseLadder(ModeContext& context) : context_(context) {}
  // GetChaseTargetLevelDetails / SetChaseTargetLevels / SetArrayForChaseTarget.
  void Load();
  // CTMenuScreen.LevelSelected: a main level that is completed or the one reached.
  bool SelectMainLevel(int main);
  // CTLevelSelectionPage.SetOverRange: StartRangeArray / EndRangeArray of the main level.
  void SetOverRange();
  // Sub-level flags of the main level shown (CTCurrentPlayingMainLevel).
  void RebuildSubLevelFlags();
  bool CanChooseSubLevel(int sub) const;
  // CTLevelSelectionPage.LevelSelected: the match length and a target from the range.
  bool ChooseSubLevel(int sub, engine::Random& random);
  // UpdateChaseTargetLevel: records a won chase (the first time only, never in replay).
  void UpdateChaseTargetLevel(bool won, bool replay);

 private:
  void Store();
  ModeContext& context_;
};

}  // namespace crease
