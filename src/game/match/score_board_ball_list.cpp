/*
 * Keeps the strip's balls and their notes as two lists and turns them to and from the saved texts.
 * Adding a ball may add a note that points to it by position, while taking one back needs two
 * calls, one for the ball and one for its note. Restoring replaces whatever the list held.
 */
#include "game/match/score_board_ball_list.h"

#include "game/persistence/saved_match.h"

namespace crease {

namespace {
std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += item + "|";
  return text;
}

// Text after the last bar is a piece too: "1|4|" gives "1", "4" and an empty piece, which
// RestoreFrom leaves out.
std::vector<std::string> SplitAtBar(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t bar = text.find('|', start);
    if (bar == std::string::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
}
}  // namespace

void ScoreBoardBallList::AddBall(const std::string& score, const std::string& extraInfo) {
  ballCount += 1;
  ballList.push_back(score);
  // Positions count from 0, so "nb" on the third ball is stored as "2", "nb".
  if (extraInfo != " ") {
    extras.push_back(std::to_string(ballCount - 1));
    extras.push_back(extraInfo);
  }
}

void ScoreBoardBallList::RemoveLastBall() {
  if (ballList.empty()) return;
  ballList.pop_back();
  ballCount -= 1;
}

void ScoreBoardBallList::RemoveLastExtra() {
  if (extras.size() < 2) return;
  extras.resize(extras.size() - 2);
}

void ScoreBoardBallList::ResetBallList() {
  ballList.clear();
  extras.clear();
  ballCount = 0;
}

void ScoreBoardBallList::SaveBallList() const {
  AutoSave::ballListInfo = Joined(ballList);
  AutoSave::ballextras = Joined(extras);
}

void ScoreBoardBallList::RestoreFrom(const std::string& ballListInfo, const std::string& ballextras) {
  ResetBallList();
  std::vector<std::string> balls = SplitAtBar(ballListInfo);
  for (size_t i = 0; i + 1 < balls.size(); ++i) {
    // A piece of one space ends the list; later pieces are not read.
    if (balls[i] == " ") break;
    AddBall(balls[i], " ");
  }
  std::vector<std::string> notes = SplitAtBar(ballextras);
  // Notes come in pairs; a lone trailing piece would break the pairing, so it is dropped.
  size_t count = notes.size() - 1;  // the piece after the final "|" is not a note
  // For "0|nb|3|" count is 3, so only the pair "0", "nb" is kept.
  for (size_t i = 0; i + 1 < count; i += 2) {
    extras.push_back(notes[i]);
    extras.push_back(notes[i + 1]);
  }
}

}  // namespace crease
