/*
 * Turns records and match position into display strings, without touching the screen or keeping
 * state. Balls left are worked out as overs times six minus balls bowled, and no result is
 * clamped, so callers must pass figures from the same innings.
 */
#include "game/presentation/strip_text.h"

#include <array>

#include "game/presentation/text_utils.h"

namespace crease {

namespace {

const PlayerInfo* PlayerAt(const TeamInfo& team, int index) {
  // The size is cast to int so that a negative index is compared as a signed number. The pointer
  // returned leads into the team's own list and lasts only as long as that list is unchanged.
  if (index < 0 || index >= static_cast<int>(team.PlayerList.size())) return nullptr;
  return &team.PlayerList[index];
}

std::string BatsmanPart(const TeamInfo& team, int index, const char* mark) {
  const PlayerInfo* p = PlayerAt(team, index);
  const std::string name = p ? FirstChars(p->ScoreboardName, 10) : "";
  const int runs = p ? p->BatsmanList.RunsScored : 0, balls = p ? p->BatsmanList.BallsPlayed : 0;
  // The mark carries its own space: "* " for the striker gives "NAME* 23(17)", and " " for the
  // partner gives "NM 0(0)".
  return name + mark + std::to_string(runs) + "(" + std::to_string(balls) + ")";
}

}  // namespace

std::string BatsmenLabelText(const TeamInfo& batting, int striker, int nonStriker) {
  return BatsmanPart(batting, striker, "* ") + "\t\t" + BatsmanPart(batting, nonStriker, " ");
}

std::string BowlerToBatsmanText(const TeamInfo& bowling, int bowler, const TeamInfo& batting,
                                int striker) {
  const PlayerInfo* b = PlayerAt(bowling, bowler);
  const PlayerInfo* s = PlayerAt(batting, striker);
  return (b ? b->PlayerName : "") + " to " + (s ? s->PlayerName : "");
}

std::string TeamsText(const TeamInfo& batting, const TeamInfo& bowling) {
  return batting.abbrevation + " Vs " + bowling.abbrevation;
}

std::string NeedText(int required, int inningsOvers, int ballsBowled) {
  return "Need " + std::to_string(required) + " from " +
         std::to_string(inningsOvers * 6 - ballsBowled) + " balls";
}

std::string ChaseTabText(int target, int scored, int totalOvers, int ballsBowled) {
  return "Required " + std::to_string(target - scored) + " runs from " +
         std::to_string(totalOvers * 6 - ballsBowled) + " balls.";
}

std::string LevelDescription(int levelId) {
  static const std::array<const char*, 9> kTasks = {
      "Hit 10 runs", "Hit 3 fours", "Hit 3 consecutive fours", "Hit 3 sixes", "Hit 5 fours",
      "Hit 25 runs", "Hit 4 consecutive sixes", "Hit 6 fours", "Hit 6 sixes"};
  // Needed because integer division rounds towards zero: -1 / 2 is 0 and would give the first
  // task.
  if (levelId < 0) return "";
  const size_t index = static_cast<size_t>(levelId / 2);
  // Nine tasks cover levels 0 to 17: level 17 gives index 8, the last one, and level 18 gives 9
  // and so an empty text.
  return index < kTasks.size() ? kTasks[index] : "";
}

std::string PauseScoreLine(const TeamInfo& batting, const std::string& scoreStr,
                           const std::string& oversStr) {
  return UpperCase(batting.abbrevation) + " " + scoreStr + " IN " + oversStr + " OVERS";
}

std::string PauseNeedLine(const TeamInfo& batting, int target, int inningsOvers) {
  // Runs and balls are read from the record here, while the score line above takes texts that are
  // already formatted.
  return UpperCase(batting.abbrevation) + " NEED " +
         std::to_string(target - batting.currentMatchScores) + "  FROM " +
         std::to_string(inningsOvers * 6 - batting.currentMatchBalls) + " BALLS";
}

}  // namespace crease
