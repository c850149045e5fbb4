/*
 * Holds the rules of both challenge ladders and keeps their progress in static CONTROLLER fields
 * backed by short text records in secure storage. Load has to run first, since it sizes the
 * completion arrays that later calls index. Choosing a level then checks that it is open and sets
 * up the match, and after a win the update methods advance the ladder by one step and store it.
 * Completion flags are mostly derived from counters, so completed levels form an unbroken run from
 * the first.
 */
#include "game/modes/challenges.h"

#include <algorithm>

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/modes/group_stage.h"
#include "game/modes/text_fields.h"

namespace crease {

namespace {
constexpr const char* kSuperOverKey = "SuperOverLevelDetail";
constexpr const char* kChaseKey = "ChaseTargetLevelDetail";
// Despite its name the value is a single number: the index of the highest main level completed.
constexpr const char* kChaseMainKey = "CTMainArray";
// SuperChaseResult::ShowMe writes this key with its own literal, so the two spellings must stay
// the same.
constexpr const char* kChaseWonKey = "ctWonMatch";
}  // namespace

// --- Super over ---

std::string SuperOverTaskText(int level) {
  static const char* tasks[] = {"Hit 10 runs in", "Hit 3 fours in", "Hit 3 consecutive fours in",
                                "Hit 3 sixes in", "Hit 5 fours in", "Hit 25 runs in",
                                "Hit 4 consecutive sixes in", "Hit 6 fours in", "Hit 6 sixes in"};
  if (level < 0 || level >= kSuperOverLevels) return "";
  // Nine tasks serve 18 levels, two levels to a task: levels 4 and 5 both give index 2, "Hit 3
  // consecutive fours in".
  return tasks[level / 2];
}

std::string SuperOverBowling(int level) { return level % 2 == 0 ? "fast" : "spin"; }

bool SuperOverTaskMet(int level, const OverCounts& c) {
  // Integer division rounds toward zero, so -1 / 2 would be 0 and select the first task; negative
  // levels are sent to the default instead. Levels from 18 up divide to 9 or more and fail there
  // too.
  switch (level < 0 ? -1 : level / 2) {
    // Run tasks are minimums, while boundary tasks compare for an exact count.
    case 0: return c.runs >= 10;
    case 1: return c.fours == 3;
    case 2: return c.consecutiveFours == 3;
    case 3: return c.sixes == 3;
    case 4: return c.fours == 5;
    case 5: return c.runs >= 25;
    case 6: return c.consecutiveSixes == 4;
    case 7: return c.consecutiveFours == 6;
    case 8: return c.consecutiveSixes == 6;
    default: return false;
  }
}

bool CheckCurrentLevelCompleted(int runs) {
  using C = CONTROLLER;
  // The braces fill OverCounts by position, so their order must follow the struct's fields.
  return SuperOverTaskMet(C::LevelId, {runs, C::totalFours, C::totalSixes, C::continousBoundaries,
                                       C::continousSixes});
}

void SuperOverLadder::Load() {
  using C = CONTROLLER;
  // The level page reads this array for all kSuperOverLevels without a bounds check, so
  // totalLevels must not be smaller than that.
  C::LevelCompletedArray.assign(static_cast<size_t>(C::totalLevels), 0);
  std::optional<std::string> text = context_.secure.GetString(kSuperOverKey);
  // With no record the ladder starts at zero, which leaves just the first level open.
  if (!text) {
    C::CurrentLevelCompleted = C::LevelFailed = C::LevelId = 0;
    return;
  }
  std::vector<std::string> f = SplitFields(*text, '|');
  // The record "3|0|2|" means three levels completed, LevelFailed 0 and LevelId 2. The clamp keeps
  // a damaged count from running the loop below past the array.
  C::CurrentLevelCompleted = std::clamp(IntFieldOr(f, 0, 0), 0, C::totalLevels);
  C::LevelFailed = IntFieldOr(f, 1, 0);
  // One lower than the limit for the count, because this is an index while the count may equal
  // totalLevels.
  C::LevelId = std::clamp(IntFieldOr(f, 2, 0), 0, C::totalLevels - 1);
  for (int i = 0; i < C::CurrentLevelCompleted; ++i) C::LevelCompletedArray[i] = 1;
}

bool SuperOverLadder::CanChoose(int level) {
  // Once the whole ladder is won the count equals totalLevels, and only the middle test then keeps
  // out the level past the end.
  return level >= 0 && level < CONTROLLER::totalLevels && level <= CONTROLLER::CurrentLevelCompleted;
}

bool SuperOverLadder::Choose(int level) {
  using C = CONTROLLER;
  // Refusal comes before the first write, so a false return leaves the current match setup
  // untouched.
  if (C::tickets < 1 || !CanChoose(level)) return false;
  C::LevelId = level;
  C::InningsCompleted = false;
  C::oversSelectedIndex = 0;
  C::meFirstBatting = 1;
  C::totalOvers = 1;
  C::totalWickets = 2;
  return true;
}

void SuperOverLadder::UpdateLevelId() {
  using C = CONTROLLER;
  // Only a first win advances the ladder. Choose admits levels up to CurrentLevelCompleted and the
  // lower ones are already flagged, so an unflagged chosen level is the one at that index, and
  // flagging by the count marks the right one.
  if (C::LevelId >= 0 && C::LevelId < kSuperOverLevels &&
      C::LevelId < static_cast<int>(C::LevelCompletedArray.size()) &&
      C::LevelCompletedArray[C::LevelId] == 0 && C::CurrentLevelCompleted < C::totalLevels) {
    C::LevelCompletedArray[C::CurrentLevelCompleted] = 1;
    C::LevelFailed = 0;
    C::CurrentLevelCompleted += 1;
    SaveSOLevelDetails();
  }
  // Stands outside the condition so that winning an old level again also drops the saved match.
  DeleteSavedMatch(4);
  if (C::myTeamIndex >= 0 && C::myTeamIndex < static_cast<int>(C::TeamList.size())) {
    for (PlayerInfo& p : C::TeamList[C::myTeamIndex].PlayerList) {
      // Starts from a default record and copies back hand and style, so the other batting fields
      // return to their defaults for the next match.
      BatsmenInfo cleared;
      cleared.BattingHand = p.BatsmanList.BattingHand;
      cleared.Style = p.BatsmanList.Style;
      p.BatsmanList = cleared;
    }
  }
}

void SuperOverLadder::SaveSOLevelDetails() {
  using C = CONTROLLER;
  context_.secure.SetString(kSuperOverKey, std::to_string(C::CurrentLevelCompleted) + "|" +
                                               std::to_string(C::LevelFailed) + "|" +
                                               std::to_string(C::LevelId) + "|");
}

// --- Chase the target ---

std::string ChaseLevelName(int main) {
  static const char* names[] = {"CUB CLASS", "YOUNG LION", "POWER PLAYER",
                                "SUPER PRO", "CHAMPION",   "ULTIMATE PRO"};
  return main >= 0 && main < kChaseMainLevels ? names[main] : "";
}

std::string ChaseLevelLabel(int main) {
  // These lengths are repeated in ChooseSubLevel's Overs list; change both together or the label
  // will misstate the match.
  static const int overs[] = {2, 5, 10, 20, 30, 50};
  if (main < 0 || main >= kChaseMainLevels) return "";
  return "<b> " + ChaseLevelName(main) + " </b> (" + std::to_string(overs[main]) + " OVER MATCH)";
}

// The dollar sign separates sub-levels and the hyphen the two ends of a range. The returned
// reference is to a static string, so it stays valid; an index out of range gives an empty one.
const std::string& ChaseTargetRanges(int main) {
  static const std::string ranges[] = {
      "14-16$18-20$22-24$24-26$28-30",       "40-50$60-70$80-90$100-120$120-150",
      "70-90$100-120$125-140$150-170$180-200", "120-140$145-160$165-190$195-220$225-260",
      "180-200$210-230$235-260$265-280$285-320", "300-330$340-370$380-410$420-450$460-500"};
  static const std::string none;
  return main >= 0 && main < kChaseMainLevels ? ranges[main] : none;
}

void ChaseLadder::Load() {
  using C = CONTROLLER;
  C::TargetRangeArray.resize(kChaseMainLevels);
  for (int i = 0; i < kChaseMainLevels; ++i) C::TargetRangeArray[i] = ChaseTargetRanges(i);
  C::MainLevelCompletedArray.assign(kChaseMainLevels, 0);
  C::SubLevelCompletedArray.assign(kChaseSubLevels, 0);
  C::CTWonMatch = static_cast<int>(context_.secure.GetInt(kChaseWonKey, 1));
  std::optional<std::string> text = context_.secure.GetString(kChaseKey);
  if (!text) {
    C::CTLevelCompleted = C::CTSubLevelCompleted = 0;
    return;
  }
  std::vector<std::string> f = SplitFields(*text, '|');
  C::CTLevelCompleted = std::clamp(IntFieldOr(f, 0, 0), 0, kChaseMainLevels - 1);
  // The sub-level value is a count and may reach 5: that is how a fully completed last main level
  // is stored.
  C::CTSubLevelCompleted = std::clamp(IntFieldOr(f, 1, 0), 0, kChaseSubLevels);
  if (auto last = context_.secure.GetInt(kChaseMainKey)) {
    // The lower limit -1 stands for no main level completed and makes the loop run zero times.
    const int upTo = std::clamp(static_cast<int>(*last), -1, kChaseMainLevels - 1);
    for (int i = 0; i <= upTo; ++i) C::MainLevelCompletedArray[i] = 1;
  }
  RebuildSubLevelFlags();
}

// A main level below the one reached counts as fully done. With main level 3 reached and 2
// sub-levels won there, main level 1 gets five flags and main level 3 gets two.
void ChaseLadder::RebuildSubLevelFlags() {
  using C = CONTROLLER;
  C::SubLevelCompletedArray.assign(kChaseSubLevels, 0);
  const bool earlier = C::CTCurrentPlayingMainLevel < C::CTLevelCompleted;
  const int done = earlier ? kChaseSubLevels : C::CTSubLevelCompleted;
  for (int i = 0; i < done && i < kChaseSubLevels; ++i) C::SubLevelCompletedArray[i] = 1;
}

bool ChaseLadder::SelectMainLevel(int main) {
  using C = CONTROLLER;
  if (main < 0 || main >= kChaseMainLevels || main > C::CTLevelCompleted) return false;
  // Both fields must change together: the ranges follow CTLevelId, the flags
  // CTCurrentPlayingMainLevel.
  C::CTLevelId = main;
  C::CTCurrentPlayingMainLevel = main;
  RebuildSubLevelFlags();
  SetOverRange();
  return true;
}

void ChaseLadder::SetOverRange() {
  using C = CONTROLLER;
  C::StartRangeArray.assign(kChaseSubLevels, 0);
  C::EndRangeArray.assign(kChaseSubLevels, 0);
  // For main level 0 the second piece is "18-20", giving start 18 and end 20 at index 1. The
  // arrays are zeroed first, so a missing piece leaves 0.
  std::vector<std::string> ranges = SplitFields(ChaseTargetRanges(C::CTLevelId), '$');
  for (size_t s = 0; s < ranges.size() && s < kChaseSubLevels; ++s) {
    std::vector<std::string> ends = SplitFields(ranges[s], '-');
    C::StartRangeArray[s] = IntFieldOr(ends, 0, 0);
    C::EndRangeArray[s] = IntFieldOr(ends, 1, 0);
  }
}

bool ChaseLadder::CanChooseSubLevel(int sub) const {
  using C = CONTROLLER;
  if (sub < 0 || sub >= kChaseSubLevels) return false;
  if (C::CTCurrentPlayingMainLevel < C::CTLevelCompleted) return true;
  return sub <= C::CTSubLevelCompleted && sub < kChaseSubLevels;
}

// SetOverRange must have run for the current main level, since the range arrays are indexed here
// unchecked. The main level doubles as the overs index: level 3 gives 20 overs. The player bats
// second, as a chase requires.
bool ChaseLadder::ChooseSubLevel(int sub, engine::Random& random) {
  using C = CONTROLLER;
  if (!CanChooseSubLevel(sub)) return false;
  C::CTSubLevelId = sub;
  C::oversSelectedIndex = C::CTLevelId;
  C::Overs = {2, 5, 10, 20, 30, 50, 0};
  C::totalOvers = C::Overs[C::CTLevelId];
  C::GetRandomScoreForOppTeam(C::StartRangeArray[sub], C::EndRangeArray[sub], random);
  C::InningsCompleted = false;
  C::meFirstBatting = 0;
  RebuildSubLevelFlags();
  return true;
}

void ChaseLadder::UpdateChaseTargetLevel(bool won, bool replay) {
  using C = CONTROLLER;
  const int sub = C::CTSubLevelId;
  const int main = C::CTLevelId;
  const bool playingReached = main == C::CTLevelCompleted;
  // Counts only a first win at the exact point the ladder has reached; replays and earlier levels
  // change nothing. Testing playingReached early also ensures that main is a valid index before
  // the arrays are read.
  if (won && !replay && playingReached && sub >= 0 && sub < kChaseSubLevels &&
      sub == C::CTSubLevelCompleted && C::SubLevelCompletedArray[sub] == 0 &&
      C::MainLevelCompletedArray[main] == 0) {
    C::SubLevelCompletedArray[sub] = 1;
    C::CTSubLevelCompleted += 1;
    if (C::CTSubLevelCompleted == kChaseSubLevels) {
      C::MainLevelCompletedArray[main] = 1;
      // Must be stored before the increment, or Load would flag the next main level as completed.
      // Winning the fifth sub-level of main level 2 stores 2 here and then "3|0|" as the record;
      // on the last main level the record stays at "5|5|".
      context_.secure.SetInt(kChaseMainKey, C::CTLevelCompleted);
      if (C::CTLevelCompleted + 1 < kChaseMainLevels) {
        C::CTLevelCompleted += 1;
        C::CTSubLevelCompleted = 0;
      }
    }
    Store();
  }
  DeleteSavedMatch(5);
}

void ChaseLadder::Store() {
  using C = CONTROLLER;
  context_.secure.SetString(kChaseKey, std::to_string(C::CTLevelCompleted) + "|" +
                                           std::to_string(C::CTSubLevelCompleted) + "|");
}

}  // namespace crease
