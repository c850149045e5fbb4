#pragma once
// The balls of the current over as the scoreboard strip shows them: one text per delivery,
// and notes ("nb", "wd") kept as pairs of (position, note). Saved with the match as two texts.
#include <string>
#include <vector>

namespace crease {

class ScoreBoardBallList {
 public:
  ScoreBoardBallList() { ResetBallList(); }

  // extraInfo " " means no note.
  void AddBall(const std::string& score, const std::string& extraInfo);
  void RemoveLastBall();
  void RemoveLastExtra();
  void ResetBallList();
  // Copies the list into the saved-over state (every entry followed by "|").
  void SaveBallList() const;
  // Rebuilds the list from the two saved texts (a resumed match).
  void RestoreFrom(const std::string& ballListInfo, const std::string& ballextras);

  std::vector<std::string> ballList;
  std::vector<std::string> extras;  // position as decimal text, then its note
  int ballCount = 0;
};

}  // namespace crease
