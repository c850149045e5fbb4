#pragma once
// The ground scene's screens around one match: the match on its real screens (reports come
// from the caller), then the result step: the challenge result screens in the challenges,
// and in the other modes the result and summary followed by the earnings screen, whose
// continue moves the tournament on and chooses the menu screen the main menu reopens
// (DecidePageToShow), and whose replay pays a quick match again and returns to the toss.
// The pause screen's skip opens the autoplay offer, which hands the rest of the innings to
// the simulated overs; a match resumed in the middle of a simulation finishes it on Start.
//
// The match is played either from ball reports the caller delivers (a scripted match whose
// waits run at once), or on the ground (SimMatch): the bots play the player's side, a screen
// bot continues the cards and the result, and the caller steps the frames and presses the
// screens that follow the result.
#include <functional>
#include <memory>
#include <string>

#include "engine/random.h"
#include "engine/services/local_services.h"
#include "engine/time/wall_clock.h"
#include "game/economy/achievements.h"
#include "game/economy/game_over_display.h"
#include "game/economy/match_achievements.h"
#include "game/match/simulated_overs.h"
#include "game/match/ui_scripted_match.h"
#include "game/modes/challenge_screens.h"
#include "game/modes/mode_context.h"
#include "game/modes/tournament_results.h"
#include "game/presentation/autoplay_offer.h"
#include "game/sim/sim_match.h"

namespace crease {

class MatchScene {
 public:
  // CONTROLLER holds the match set-up (the menus' work); the stores are the installed ones.
  MatchScene(ModeContext& context, engine::WallClock& wallClock, uint64_t seed);
  ~MatchScene();

  // Starts (or resumes) the match up to its first ball; false when a saved match cannot be read.
  // The match on the ground. The options' seed draws a new match (a match resumed from its
  // save keeps its own); their mode and resume are taken from CONTROLLER.
  MatchScene(ModeContext& context, engine::WallClock& wallClock, uint64_t seed, const SimOptions& ground);
  bool Start(uint64_t seed);
  bool OnTheGround() const { return sim_ != nullptr; }
  // The match played from reports (not on the ground).
  UiScriptedMatch& match() { return *match_; }
  // The match on the ground.
  SimMatch& ground() { return *sim_; }
  GameModel& model();
  AutoPlay& autoplay() { return *autoplay_; }
  AutoplayOffer& autoplayOffer() { return *offer_; }
  engine::ui::UiRoot& ui();
  // A press of any control of the scene. A match from reports runs on until it waits again;
  // one on the ground goes on as the frames are stepped.
  engine::ui::Outcome Press(const std::string& path);
  // One frame of the ground (nothing for a match from reports).
  void Step();

  // The stage of the match just played, kept when the result step began.
  int stage() const { return stage_; }
  const TournamentUpdate& update() const { return update_; }

  // The scene is left for the main menu (the result step is done).
  std::function<void()> onLeave;

 private:
  // What both kinds of match scene are made of; their constructors add the match and wire it.
  struct SharedParts {};
  MatchScene(SharedParts, ModeContext& context, engine::WallClock& wallClock, uint64_t seed);
  void Wire();
  void ShowEarnings();
  void FinishMatch(bool replayed);

  ModeContext& context_;
  engine::Random random_;
  AchievementsSyncronizer sync_;
  MatchAchievements achievements_;
  KitTable kits_;
  EconomyServices services_;
  std::unique_ptr<UiScriptedMatch> match_;
  std::unique_ptr<SimMatch> sim_;
  // After the match: they refer to its model and its pause screen.
  std::unique_ptr<AutoPlay> autoplay_;
  std::unique_ptr<AutoplayOffer> offer_;
  GameOverDisplay* earnings_ = nullptr;
  SuperOverResult* superOver_ = nullptr;
  SuperChaseResult* superChase_ = nullptr;
  int stage_ = 0;
  int fixture_ = 0;  // the league fixture index of the match, kept with the stage
  TournamentUpdate update_;
};

}  // namespace crease
