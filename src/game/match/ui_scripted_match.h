#pragma once
// A scripted match played on the real screens: the reports come from the caller as with
// ScriptedMatch, and between balls the match waits on its cards, target screen and result
// for presses of their buttons, as it would for a player. For tests and tools that check
// what the screens show.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/game_clock.h"
#include "engine/time/tweener.h"
#include "engine/ui/ui_root.h"
#include "game/match/scripted_match.h"
#include "game/match/ui_match_screens.h"

namespace crease {

class UiScriptedMatch {
 public:
  // Set CONTROLLER up for the match first (the screens read the mode when they are made).
  explicit UiScriptedMatch(engine::KeyValueStore& store, engine::AdService* ads = nullptr);

  bool Start(uint64_t seed) { return match_.Start(seed); }
  std::string Deliver(const BallReportLine& report) { return match_.Deliver(report); }
  // A press of a control as a player makes it; the match then runs on until it waits again.
  engine::ui::Outcome Press(std::string_view path);

  engine::ui::UiRoot& Ui() { return ui_; }
  UiMatchScreens& Screens() { return screens_; }
  ScriptedMatch& Match() { return match_; }
  GameModel& Model() { return match_.Model(); }

 private:
  engine::GameClock gameClock_;
  engine::Tweener tweener_{gameClock_};
  engine::ui::UiRoot ui_;
  UiMatchScreens screens_;
  ScriptedMatch match_;
};

}  // namespace crease
