#pragma once
// A person at the match, between and around the balls: Escape pauses the match and resumes
// it (or closes the quit question over the pause screen), the continue gesture (S, or a click
// or tap not on the interface) moves the views between balls on and skips a replay, Enter
// presses the continue button of the card or screen shown. With the bowling card of an over
// his side bowls comes the field choice. At the crease the ground reads the
// same input itself (meters, side of the wicket, strokes, the run and cancel calls).
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/ui/ui_root.h"
#include "game/match/game_model.h"
#include "game/presentation/field_choice.h"
#include "game/sim/match_ground.h"

namespace crease {

class PersonControls {
 public:
  PersonControls(engine::Platform& platform, engine::ui::UiRoot& ui, GameModel& model, MatchGround& ground);
  ~PersonControls();
  PersonControls(const PersonControls&) = delete;
  PersonControls& operator=(const PersonControls&) = delete;

  // The match may be paused now: a ball or the views around it, not a replay, an offer, the
  // innings break or the result.
  bool CanPause() const;
  // The hints for the keys that act now around the balls (the ground's own are in its HUD).
  std::vector<std::string> Hints() const;

 private:
  void Frame();
  void FollowCards();
  bool Usable(const char* path) const;

  engine::Platform& platform_;
  engine::ui::UiRoot& ui_;
  GameModel& model_;
  MatchGround& ground_;
  engine::SystemId system_, cardsSystem_;
  FieldChoicePanel field_;
};

}  // namespace crease
