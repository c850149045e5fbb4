// Resuming a saved match inside the ground scene: the state read back by AutoSave becomes the
// match model's, and play carries on with the next ball, the next over or the innings break.
#include "game/core/controller.h"
#include "game/match/game_model.h"
#include "game/persistence/saved_match.h"

namespace crease {

using C = CONTROLLER;

namespace {
// The flag has a dead zone between setting and clearing. After a century, 103 sets it, 107 leaves
// it as it is and 112 clears it; 150 to 155 can set it again.
void RebuildHundredPlus(PlayerInfo& p) {
  if (C::PlayModeSelected == 2) return;
  int r = p.BatsmanList.RunsScored;
  if (r >= 100 && r % 50 <= 5 && p.reachedCentury) p.scoredHundredPlus = true;
  else if (r >= 100 && r % 50 >= 10 && p.scoredHundredPlus) p.scoredHundredPlus = false;
}
}  // namespace

// The saved values and team indices must already be loaded. Figures that follow from others, such
// as the target and the score texts, are worked out again here.
void GameModel::RestartGame() {
  matchOver = false;
  targetScreenShown = false;
  ballInPlay = false;
  rebowlStatus = 2;
  currentBall = AutoSave::currentBall;
  runsScoredInOver = AutoSave::runsScoredInOver;
  WicketsInOver = AutoSave::WicketsInOver;
  maxRunsReached = AutoSave::maxRunsReached;
  maxWidesReached = AutoSave::maxWidesReached;
  currentPartnership = AutoSave::currentPartnership;
  fourInOver = AutoSave::fourInOver;
  sixInOver = AutoSave::sixInOver;
  maxSixes = AutoSave::maxSixes;

  TeamInfo& bat = Batting();
  int players = static_cast<int>(bat.PlayerList.size());
  PlayerInfo& striker = bat.PlayerList.at(C::StrikerIndex);
  PlayerInfo& nonStriker = bat.PlayerList.at(C::NonStrikerIndex);
  striker.BatsmanList.currPatnerShipRuns = C::strikerPartnershipRuns;
  striker.BatsmanList.currPatnerShipBalls = C::strikerPartnershipBall;
  nonStriker.BatsmanList.currPatnerShipRuns = C::NonstrikerPartnershipRuns;
  nonStriker.BatsmanList.currPatnerShipBalls = C::NonstrikerPartnershipBall;
  RebuildHundredPlus(striker);
  RebuildHundredPlus(nonStriker);

  NewBatsmanIndex = bat.currentMatchWickets + 1;
  // Ten wickets among eleven players give 11, past the end of the list, so the index falls back to
  // totalWickets.
  if (NewBatsmanIndex >= players) NewBatsmanIndex = C::totalWickets;

  bat.ballUpdate.assign(6, "");
  // The save holds one character for each ball; anything past six is ignored.
  for (size_t i = 0; i < AutoSave::ballUpdate.size() && i < 6; ++i) bat.ballUpdate[i] = std::string(1, AutoSave::ballUpdate[i]);
  ballList.RestoreFrom(AutoSave::ballListInfo, AutoSave::ballextras);

  // The side now bowling made the first score: 150 gives a target of 151.
  if (C::currentInnings == 1) C::TargetToChase = Bowling().currentMatchScores + 1;

  // Sets totalOvers, which the score texts and the innings check below depend on.
  SetTeamIndex();
  SetFielders();
  RebuildScoreTexts();
  screens.RefreshCards();
  bowlerChoice.GetBowlersInTeam(C::BowlingTeamIndex);
  bowlerChoice.RestoreCurrentBowler(C::CurrentBowlerIndex);
  screens.UpdateScoreCard();
  ground.NewInnings();
  ground.ResetFielders();
  ground.RestartBowlerSide(C::BowlerSide);

  inningsCompleted = CheckForInningsComplete();
  if (inningsCompleted) {
    InningsCompleteFn();
    // A match saved on the last ball of the first innings resumes at the innings break.
    if (C::currentInnings == 0 && C::PlayModeSelected != 4 && C::PlayModeSelected != 5) {
      C::InningsCompleted = true;
      ShowInningsBreak();
    } else if (C::PlayModeSelected == 4 || C::PlayModeSelected == 5) {
      // These modes have no second innings to go to, so further balls are blocked.
      matchOver = true;
    }
  } else if (currentBall == 5) {
    ground.showPreviewCamera(true);
    NewOver();
  } else {
    BowlNextBall();
  }
}

}  // namespace crease
