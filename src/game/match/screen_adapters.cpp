/*
 * Passes the screens' questions and presses on to the match model and its bowler choice, keeping
 * no copy of their state. Until Attach has been given an object, queries answer with empty texts
 * and lists, -1 or false, and actions do nothing. The over's notes are reshaped on the way, from
 * flat texts to pairs with a numeric position.
 */
#include "game/match/screen_adapters.h"

#include <charconv>

namespace crease {

std::string GameModelFeed::ScoreStr() const { return model_ ? model_->ScoreStr : ""; }
std::string GameModelFeed::OversStr() const { return model_ ? model_->OversStr : ""; }

std::vector<std::string> GameModelFeed::OverBalls() const {
  return model_ ? model_->BallList().ballList : std::vector<std::string>{};
}

std::vector<std::pair<int, std::string>> GameModelFeed::OverNotes() const {
  return model_ ? NotesOf(model_->BallList()) : std::vector<std::pair<int, std::string>>{};
}

void GameModelFeed::ResetOverBalls() {
  if (model_) model_->ClearOverBalls();
}

void GameModelFeed::PauseGame() {
  // A game already paused is left alone, so a second press sends no second GamePaused.
  if (model_ && model_->CanPauseGame && !model_->isGamePaused) model_->GamePaused(true);
}

std::vector<std::pair<int, std::string>> NotesOf(const ScoreBoardBallList& list) {
  std::vector<std::pair<int, std::string>> notes;
  for (size_t i = 0; i + 1 < list.extras.size(); i += 2) {
    const std::string& at = list.extras[i];
    int position = -1;
    // from_chars stops at the first character it cannot use, so "2x" would read as 2; comparing
    // end with the text's end rejects it.
    auto [end, error] = std::from_chars(at.data(), at.data() + at.size(), position);
    // A damaged entry (from a saved match) is skipped rather than shown on a wrong ball.
    if (error != std::errc() || end != at.data() + at.size()) continue;
    notes.emplace_back(position, list.extras[i + 1]);
  }
  return notes;
}

std::vector<int> BowlerChoicePicker::Bowlers() const {
  return choice_ ? choice_->BowlersIndexArray : std::vector<int>{};
}

int BowlerChoicePicker::Picked() const { return choice_ ? choice_->currentBowler : -1; }

bool BowlerChoicePicker::CanBowlCurrentOver(int position) const {
  return choice_ && choice_->Choosable(position);
}

bool BowlerChoicePicker::ForcedPick() const { return choice_ && choice_->forcedPick; }

bool BowlerChoicePicker::NoLegalPick() const { return choice_ && choice_->noLegalPick; }

bool BowlerChoicePicker::BowlerSelected(int position) {
  return choice_ && choice_->BowlerSelected(position);
}

}  // namespace crease
