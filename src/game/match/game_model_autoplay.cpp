// The match model's side of simulated overs: it takes the simulated balls through its own ball
// report, changes overs without the cards, and finishes the innings when the simulation stops.
#include "game/core/controller.h"
#include "game/match/game_model.h"
#include "game/persistence/saved_match.h"

namespace crease {

using C = CONTROLLER;

namespace {
// The same purpose as the played overs' bowler draw, so a simulated over picks the bowler a
// resumed match would pick at the same position (the computer's field is drawn in BeginOver).
constexpr uint64_t kDrawBowler = 1;
}  // namespace

void GameModel::AutoplayBegin() {
  ground.ResetAll();
  ballInPlay = false;
  canShowAnimation = false;
  CanPauseGame = false;
  action = -1;
  screens.HideCards();
  screens.HideSecondChance();
}

void GameModel::AutoplayBallDone(bool wicket) {
  if (wicket) screens.RecordWicketOnCard();
  screens.RefreshCards();
  screens.UpdateScoreCard();
  if (!inningsCompleted && Batting().currentMatchBalls % 6 == 0) AutoplayNewOver();
}

void GameModel::AutoplayNewOver() {
  BeginOver();
  engine::Random draw = DrawFor(kDrawBowler);
  bowlerChoice.OverCompleted(draw);
  SetFielders();
}

void GameModel::AutoplayCheckForOverComplete() {
  // The simulation ran inside the pause; the match leaves it now.
  isGamePaused = false;
  CanResumeGame = false;
  ground.GameIsPaused(false);
  screens.HidePauseScreen();
  inningsCompleted = CheckForInningsComplete();
  if (!inningsCompleted) {
    if (Batting().currentMatchBalls % 6 == 0) {
      ground.showPreviewCamera(true);
      NewOver();
    } else {
      ShowScoreCard();
    }
    return;
  }
  CloseInnings();
  C::InningsCompleted = true;
  bool firstInnings = C::currentInnings == 0;
  if (firstInnings) {
    AutoSave::SaveInGameMatch();
    clock.SetTimeScale(0.0f);
  } else {
    C::isFromAutoPlay = false;
    AutoSave::DeleteFile();
  }
  const TeamInfo& bat = Batting();
  screens.ShowScoreGeneration(bat.currentMatchScores, bat.currentMatchWickets);
  // The panel runs on real time: the game clock is stopped meanwhile.
  clock.AfterRealTime(kScoreGenerationSeconds, [this, firstInnings] {
    screens.HideScoreGeneration();
    if (gameQuit) return;
    if (firstInnings) {
      clock.SetTimeScale(1.0f);
      ShowInningsBreak();
    } else {
      EndMatch();
    }
  });
}

}  // namespace crease
