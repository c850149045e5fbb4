#pragma once
// The match model as the presentation screens see it: the scoreboard's feed of score texts
// and the over's balls, and the bowling card's bowler picker over the model's bowler choice,
// so the card's buttons choose by the same rules as the model.
#include <string>
#include <utility>
#include <vector>

#include "game/match/bowler_choice.h"
#include "game/match/game_model.h"
#include "game/presentation/scoreboard.h"
#include "game/presentation/score_cards.h"

namespace crease {

class GameModelFeed : public ScoreboardFeed {
 public:
  void Attach(GameModel* model) { model_ = model; }
  std::string ScoreStr() const override;
  std::string OversStr() const override;
  std::vector<std::string> OverBalls() const override;
  std::vector<std::pair<int, std::string>> OverNotes() const override;
  void ResetOverBalls() override;
  // Pauses only when the match allows it now (not during a replay, a card or a wicket).
  void PauseGame() override;

 private:
  GameModel* model_ = nullptr;
};

class BowlerChoicePicker : public BowlerPicker {
 public:
  void Attach(BowlerChoice* choice) { choice_ = choice; }
  std::vector<int> Bowlers() const override;
  int Picked() const override;
  bool CanBowlCurrentOver(int position) const override;
  bool ForcedPick() const override;
  bool NoLegalPick() const override;
  bool BowlerSelected(int position) override;

 private:
  BowlerChoice* choice_ = nullptr;
};

// The over's notes as (position, note) pairs from the ball list's flat "position, note" texts.
std::vector<std::pair<int, std::string>> NotesOf(const ScoreBoardBallList& list);

}  // namespace crease
