#pragma once
// The player at the screens between the balls: continues the batting and bowling cards and
// the target screen after a moment's reading, picks the bowler and the field when the
// player's side bowls, declines (or accepts) the second-chance offers, and leaves the result
// for the summary. It presses the screens' buttons as a player would; each choice draws from
// a stream keyed to the match position, so a resumed match chooses as the uninterrupted one.
#include <cstdint>
#include <string>

#include "engine/platform.h"
#include "engine/ui/ui_root.h"
#include "game/match/game_model.h"

namespace crease {

class ScreenBot {
 public:
  // Seconds of real time a screen is read before its button is pressed.
  static constexpr double kReadSeconds = 1.5;

  ScreenBot(engine::Platform& platform, engine::ui::UiRoot& ui, GameModel& model, uint64_t seed,
            bool acceptOffers);
  ~ScreenBot();

  // A person plays the player's side: the bot presses nothing from now on.
  void Rest() { resting_ = true; }
  // The result screen has been read and continued to the summary.
  bool ResultSeen() const { return resultSeen_; }
  int offersDeclined = 0, offersAccepted = 0;

 private:
  void Frame();
  bool Usable(const char* path) const;
  void ChooseBowlerAndField();

  engine::Platform& platform_;
  engine::ui::UiRoot& ui_;
  GameModel& model_;
  uint64_t seed_;
  bool acceptOffers_;
  engine::SystemId system_;
  std::string seen_;  // the button being read
  double since_ = 0;
  bool resultSeen_ = false;
  bool resting_ = false;
};

}  // namespace crease
