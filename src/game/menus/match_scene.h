#pragma once
// The ground scene's screens around one match: the match on its real screens (reports come
// from the caller), then the result step: the challenge result screens in the challenges,
// and in the other modes the result and summary followed by the earnings screen, whose
// continue moves the tournament on and chooses the menu screen the main menu reopens
// (DecidePageToShow), and whose replay pays a quick match again and returns to the toss.
#include <functional>
#include <memory>
#include <string>

#include "engine/random.h"
#include "engine/services/local_services.h"
#include "engine/time/wall_clock.h"
#include "game/economy/achievements.h"
#include "game/economy/game_over_display.h"
#include "game/economy/match_achievements.h"
#include "game/match/ui_scripted_match.h"
#include "game/modes/challenge_screens.h"
#include "game/modes/mode_context.h"
#include "game/modes/tournament_results.h"

namespace crease {

class MatchScene {
 public:
  // CONTROLLER holds the match set-up (the menus' work); the stores are the installed ones.
  MatchScene(ModeContext& context, engine::WallClock& wallClock, uint64_t seed);
  ~MatchScene();

  bool Start(uint64_t seed) { return match_->Start(seed); }
  UiScriptedMatch& match() { return *match_; }
  engine::ui::UiRoot& ui() { return match_->Ui(); }
  // A press of any control of the scene; the match runs on until it waits again.
  engine::ui::Outcome Press(const std::string& path) { return match_->Press(path); }

  // The stage of the match just played, kept when the result step began.
  int stage() const { return stage_; }
  const TournamentUpdate& update() const { return update_; }

  // The scene is left for the main menu (the result step is done).
  std::function<void()> onLeave;

 private:
  void ShowEarnings();
  void FinishMatch(bool replayed);

  ModeContext& context_;
  engine::Random random_;
  AchievementsSyncronizer sync_;
  MatchAchievements achievements_;
  KitTable kits_;
  EconomyServices services_;
  std::unique_ptr<UiScriptedMatch> match_;
  GameOverDisplay* earnings_ = nullptr;
  SuperOverResult* superOver_ = nullptr;
  SuperChaseResult* superChase_ = nullptr;
  int stage_ = 0;
  int fixture_ = 0;  // the league fixture index of the match, kept with the stage
  TournamentUpdate update_;
};

}  // namespace crease
