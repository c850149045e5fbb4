// Overs, innings and the end of a match: what follows each closed ball.
#include <cmath>

#include "game/core/controller.h"
#include "game/match/game_model.h"
#include "game/persistence/saved_match.h"

namespace crease {

using C = CONTROLLER;

namespace {
// Purposes of the keyed random draws.
constexpr uint64_t kDrawBowler = 1;
// NewOver makes this draw and the bowler draw for the same over, so each has a purpose of its own.
constexpr uint64_t kDrawComputerField = 2;

// Rounds down to two decimals. The 1e-9 lifts products that floating point leaves just under a
// whole number: 4.35 * 100 comes out slightly below 435 and would otherwise give 4.34.
float TruncatedTwoDecimals(double value) {
  return static_cast<float>(std::floor(value * 100.0 + 1e-9) / 100.0);
}
}  // namespace

// Apart from mode 4, no overs are set here. ResetVariables leads through NewInnings to
// SetTeamIndex, which sets them, except in mode 6, which keeps the value it has. currentInnings
// must be 0 before that call, because SetTeamIndex picks the batting side from it.
void GameModel::StartGame() {
  C::NewInnings = true;
  if (C::PlayModeSelected == 4) {
    C::totalOvers = 1;
    C::totalWickets = 2;
  } else {
    C::totalWickets = 10;
  }
  C::currentInnings = 0;
  matchOver = false;
  ResetVariables();
}

// Runs at the start of both innings, from StartGame and from TargetScreenContinue, so nothing that
// must outlive the first innings, such as the target, may be cleared here.
void GameModel::ResetVariables() {
  // Opened before the key is deleted and committed after NewInnings, so the writes of the reset
  // are kept together.
  engine::KeyValueStore::Transaction reset(store);
  CanPauseGame = false;
  NewBatsmanIndex = 0;
  runsScoredInOver = 0;
  IsWicketBall = false;
  inningsCompleted = false;
  levelCompleted = false;
  currentBall = -1;
  batsmanOutIndex = -1;
  action = -1;
  WicketsInOver = 0;
  store.DeleteKey("partnershipXpGained");
  currentPartnership = 0;
  fourInOver = sixInOver = maxRunsReached = maxWidesReached = maxSixes = false;
  isValidBall = true;
  ReplayCompletedCalledFromMe = false;
  NewInnings();
  // An earlier error message is kept; a later failure does not replace it.
  if (!reset.Commit() && saveError.empty()) saveError = "the new innings could not be saved";
}

void GameModel::NewInnings() {
  // Must come first: the score texts below need the batting side and the total overs that it sets.
  SetTeamIndex();
  C::RunRate = 0;
  C::NewOver = true;
  C::StrikerIndex = 0;
  C::NonStrikerIndex = 1;
  C::continousWickets = C::continousBoundaries = C::continousSixes = 0;
  C::RunsInAOver = C::WideInAOver = C::DotInAOver = 0;
  RebuildScoreTexts();
  ground.NewInnings();
  ground.ResetFielders();
  // Mode 6 has no intro and goes straight on. The other modes wait, with action at -20, until
  // IntroEnded is called.
  if (C::PlayModeSelected == 6) {
    IntroEnded();
  } else {
    action = -20;
    ground.StartIntro();
  }
}

void GameModel::IntroEnded() {
  if (action == -20) action = -1;
  // The index of the latest batsman to come in. Openers 0 and 1 are at the crease, so it starts at
  // 1 and equals the wickets down plus one.
  NewBatsmanIndex = 1;
  TeamInfo& bat = Batting();
  for (int i = 0; i < 2 && i < static_cast<int>(bat.PlayerList.size()); ++i) {
    bat.PlayerList[i].BatsmanList.Status = "not out";
  }
  screens.ResetCards();
  // The list of bowlers must belong to the side now bowling before one is picked from it.
  bowlerChoice.GetBowlersInTeam(C::BowlingTeamIndex);
  engine::Random draw = DrawFor(kDrawBowler);
  bowlerChoice.OverCompleted(draw);
  StartScoreboardOver();
  // BowlingCardContinue accepts only action 1, so the first over skips the batting card step and
  // starts at the bowling card.
  action = 1;
  screens.ShowBowlingCard();
}

// In modes 4, 5 and 6 the player's team is the batting side. In the others the sides swap with the
// innings: with meFirstBatting at 1 the player bats in innings 0 and bowls in innings 1; with any
// other value it is the reverse.
void GameModel::SetTeamIndex() {
  int mode = C::PlayModeSelected;
  if (mode == 4 || mode == 5 || mode == 6) {
    C::BattingTeamIndex = C::myTeamIndex;
    C::BowlingTeamIndex = C::opponentTeamIndex;
  } else {
    bool meFirst = C::meFirstBatting == 1;
    bool meBatting = (C::currentInnings == 0) == meFirst;
    C::BattingTeamIndex = meBatting ? C::myTeamIndex : C::opponentTeamIndex;
    C::BowlingTeamIndex = meBatting ? C::opponentTeamIndex : C::myTeamIndex;
    screens.ShowTargetBox(C::currentInnings != 0);
  }
  if (mode == 2) C::ConfidenceVal = 0;
  C::isConfidenceLevel = C::ConfidenceVal == 1;
  // With one over, a power play of 0 and a slog start of 1 leave both phases off for overs index
  // 0, the only one bowled.
  if (mode == 4) {
    C::totalOvers = 1;
    PowerPlayOver = 0;
    SlogOverValue = 1;
  } else if (mode == 5) {
    C::totalOvers = C::Overs.at(C::CTLevelId);
    C::InningsCompleted = false;
  } else if (mode != 6) {
    C::totalOvers = C::Overs.at(C::oversSelectedIndex);
  }
  if (mode != 4 && mode != 5) {
    // Both products are cut to whole overs. For 20 overs the power play covers overs 0 to 5 and
    // the slog starts at over 16; for 5 overs they are over 0 and over 4.
    PowerPlayOver = static_cast<int>(0.3 * C::totalOvers);
    SlogOverValue = C::totalOvers - static_cast<int>(0.2 * C::totalOvers);
  }
  C::wickerKeeperIndex = Bowling().KeeperIndex;
  C::BattingTeamName = Batting().teamName;
  C::BowlingTeamName = Bowling().teamName;
  screens.HideScoreboard(true);
}

// Besides building the text, this refreshes PowerPlay, SlogOvers and the run rates, so it has to
// run after the score or the balls change. 27 balls give "4.3", and 40 runs from them a rate of
// 8.88.
std::string GameModel::GetOverStr() {
  const TeamInfo& bat = Batting();
  int b = bat.currentMatchBalls;
  int r = bat.currentMatchScores;
  int overs = b / 6;
  C::PowerPlay = overs < PowerPlayOver;
  C::SlogOvers = overs >= SlogOverValue;
  if (b >= 1) C::RunRate = TruncatedTwoDecimals(6.0 * r / b);
  if (C::currentInnings == 1) {
    int left = 6 * C::totalOvers - b;
    // With no balls left the rate keeps its last value, which also avoids a division by zero.
    // Needing 51 from 30 balls gives 10.2.
    if (left > 0) C::ReqRunRate = TruncatedTwoDecimals(6.0 * (C::TargetToChase - r) / left);
  }
  return std::to_string(overs) + "." + std::to_string(b % 6);
}

void GameModel::RebuildScoreTexts() {
  const TeamInfo& bat = Batting();
  ScoreStr = std::to_string(bat.currentMatchScores) + "/" + std::to_string(bat.currentMatchWickets);
  ExtraStr = "Extras " + std::to_string(bat.currentMatchExtras);
  OversStr = GetOverStr();
  if (C::PlayModeSelected != 6) OversStr += "(" + std::to_string(C::totalOvers) + ")";
}

// Also sets SuccessfulChase in mode 5, where ten wickets end the innings whatever totalWickets
// says. It reads totalOvers, so SetTeamIndex must have run for this innings.
bool GameModel::CheckForInningsComplete() {
  int mode = C::PlayModeSelected;
  if (mode == 6) return false;
  const TeamInfo& bat = Batting();
  int r = bat.currentMatchScores, b = bat.currentMatchBalls, w = bat.currentMatchWickets;
  // The innings lasts the overs it was set up with (the chase levels set their own).
  int overs = C::totalOvers;
  if (mode == 5) {
    // Tested before balls and wickets, so a target reached with the last ball still counts as a
    // successful chase.
    if (r >= C::TargetToChase) {
      SuccessfulChase = true;
      return true;
    }
    if (b >= 6 * overs || w >= 10) {
      SuccessfulChase = false;
      return true;
    }
    return false;
  }
  if (C::currentInnings == 1 && r >= C::TargetToChase) return true;
  if (b >= 6 * overs) return true;
  return w >= C::totalWickets;
}

// NewBatsmanIndex runs one ahead of the wickets: with totalWickets at 10, the tenth wicket takes
// it to 11 and the side is out.
bool GameModel::CheckForAllOut() const { return NewBatsmanIndex > C::totalWickets; }

// Puts the field, the cameras and the cards in their end-of-innings state. It does not decide what
// follows; the caller goes on to the break, the result or the end of the match.
void GameModel::CloseInnings() {
  CanPauseGame = false;
  ground.SetFieldRestriction(true);
  ground.resetNoBallVairables();
  C::fielderChangeIndex = 1;
  C::computerFielderChangeIndex = 0;
  screens.HideScoreboard(true);
  ground.showPreviewCamera(false);
  screens.CardsInningsCompleted();
}

void GameModel::EndMatch() {
  C::gameCompleted = true;
  // From here on DecideNextBall and BowlNextBall return at once, so a late call cannot start
  // another delivery.
  matchOver = true;
  screens.HideCards();
  screens.HideScoreboard(true);
  screens.ShowGameOver();
  ground.fireworksStarted();
}

void GameModel::CheckForOverComplete() {
  // What the end of an over, an innings or the match writes is one commit (it joins the
  // ball's own when the ball ends the over at once).
  engine::KeyValueStore::Transaction decision(store);
  DecideNextBall();
  HoldMatchEnd();
  if (!decision.Commit() && saveError.empty()) saveError = "the end of an over could not be saved";
}

void GameModel::DecideNextBall() {
  // Nothing is decided while a delivery is under way or after the match has ended.
  // Simulated overs decide their own next ball (AutoPlay).
  if (matchOver || ballInPlay || C::isAutoplay) return;
  // A second chance is still open. The ball stays undecided until DisableRVPopUp or RebowlLastBall
  // settles the offer and comes back here.
  if (rebowlStatus == -1) return;
  rebowlStatus = 2;
  int mode = C::PlayModeSelected;
  if (mode == 4) {
    // Checked before the balls and wickets, so a level that is met ends the over early.
    levelCompleted = challenge.CheckCurrentLevelCompleted();
    if (levelCompleted) {
      AutoSave::DeleteFile();
      CloseInnings();
      challenge.UpdateLevelId();
      ResetCurrentMatchDetails();
      matchOver = true;
      challenge.ShowSuperOverResult(true);
      return;
    }
    const TeamInfo& bat = Batting();
    // The over goes on while fewer than six balls are counted and fewer than two wickets, the
    // totalWickets of this mode, are down.
    if (bat.currentMatchBalls < 6 && bat.currentMatchWickets < C::totalWickets) {
      BowlNextBall();
      return;
    }
    // LevelFailed is left alone when CurrentLevelCompleted is already past this level.
    if (C::CurrentLevelCompleted <= C::LevelId) C::LevelFailed = 1;
    AutoSave::DeleteFile();
    std::swap(C::StrikerIndex, C::NonStrikerIndex);
    matchOver = true;
    challenge.ShowSuperOverResult(false);
    ResetCurrentMatchDetails();
    return;
  }

  inningsCompleted = CheckForInningsComplete();
  if (mode == 5) {
    if (inningsCompleted) {
      AutoSave::DeleteFile();
      CloseInnings();
      challenge.UpdateChaseTargetLevel();
      matchOver = true;
      challenge.ShowChaseResult(SuccessfulChase);
    } else if (currentBall == 5) {
      ground.showPreviewCamera(false);
      NewOver();
    } else {
      screens.ChaseTargetToWin();
      BowlNextBall();
    }
    return;
  }

  // Tested before the end of the over: the last ball of an innings is often also the sixth of its
  // over, and a new over must not start then.
  if (inningsCompleted) {
    CloseInnings();
    if (mode != 6) C::InningsCompleted = true;
    if (C::currentInnings == 1) {
      EndMatch();
    } else if (mode != 6) {
      ShowInningsBreak();
    }
    return;
  }
  // BeginOver puts currentBall at -1, so 5 stands for the sixth counted ball.
  if (currentBall == 5) {
    BumpCounter(CounterPerOversPlayed, "CounterPerOversPlayed");
    ground.showPreviewCamera(false);
    NewOver();
  } else if (mode != 6) {
    BowlNextBall();
  }
}

// Action 0 starts the card chain: BattingCardContinue moves it to 1, BowlingCardContinue to -1,
// and ShowScoreCard then finds inningsCompleted set and shows the target.
void GameModel::ShowInningsBreak() {
  action = 0;
  screens.ShowBattingCard();
}

void GameModel::NewOver() {
  CanPauseGame = false;
  BeginOver();
  C::NewOver = true;
  C::InBetweenOvers = true;
  screens.HidePause(true);
  screens.HideScoreboard(true);
  // Skipped on the way out of a simulation. ShowScoreCard clears the flag, so the following over
  // draws a bowler here.
  if (!C::isFromAutoPlay) {
    engine::Random draw = DrawFor(kDrawBowler);
    bowlerChoice.OverCompleted(draw);
  }
  ground.NewOver();
  if (C::PlayModeSelected == 6) {
    ShowScoreCard();
    return;
  }
  if (C::PlayModeSelected == 5) screens.ChaseTargetToWin();
  action = 0;
  screens.ShowBattingCard();
}

void GameModel::BeginOver() {
  fourInOver = sixInOver = maxRunsReached = false;
  if (MyTeamBats()) {
    engine::Random draw = DrawFor(kDrawComputerField);
    // The computer's field is 1 to 5 inside the power play and 6 to 10 outside it, going by
    // PowerPlay as GetOverStr last set it.
    C::computerFielderChangeIndex = C::PowerPlay ? draw.RangeInclusive(1, 5) : draw.RangeInclusive(6, 10);
  }
  currentBall = -1;
  runsScoredInOver = 0;
  StartScoreboardOver();
}

void GameModel::StartScoreboardOver() {
  TeamInfo& bat = Batting();
  bat.ballUpdate.assign(6, "");
  ballList.ResetBallList();
  screens.ScoreboardNewOver();
}

// The action check makes a repeated or late press do nothing, as in BowlingCardContinue.
void GameModel::BattingCardContinue() {
  if (action != 0) return;
  action = 1;
  screens.ShowBowlingCard();
}

void GameModel::BowlingCardContinue() {
  if (action != 1) return;
  action = -1;
  screens.HideCards();
  ShowScoreCard();
}

// Where play goes on after the cards: to the end of the match, to the target screen, or to the
// next ball.
void GameModel::ShowScoreCard() {
  // Must run before isFromAutoPlay is cleared below.
  if (C::isFromAutoPlay) AutoSave::SaveInGameMatch();
  if (inningsCompleted) {
    CanPauseGame = false;
    screens.HideScoreboard(true);
    ground.showPreviewCamera(false);
    if (C::currentInnings == 1) {
      EndMatch();
      return;
    }
    // The innings break: the target of the second innings.
    C::TargetToChase = Batting().currentMatchScores + 1;
    // The messages name the score itself, not the target: after 150 the target is 151, but the
    // text says 150.
    int shown = C::TargetToChase - 1;
    const std::string& opponent = C::TeamList.at(C::opponentTeamIndex).teamName;
    action = 10;
    targetScreenShown = true;
    // The sides have not been swapped yet, so BattingTeamIndex still names the team that batted
    // first.
    if (C::BattingTeamIndex == C::opponentTeamIndex) {
      screens.ShowTargetScreen("BAT", opponent + " scored " + std::to_string(shown) + " runs. Beat their score to win");
    } else {
      screens.ShowTargetScreen("BOWL", "You need to restrict " + opponent + " within " + std::to_string(shown) +
                                           " runs to win the match.");
    }
    return;
  }
  // The steps after a simulation end with the next ball; later overs pick their bowlers again.
  C::isFromAutoPlay = false;
  // Needs the bowler already chosen, because he takes a fixed slot in the field.
  SetFielders();
  if (isGamePaused) GamePaused(false);
  screens.UpdateScoreCard();
  BowlNextBall();
}

void GameModel::TargetScreenContinue() {
  if (!targetScreenShown) return;
  targetScreenShown = false;
  C::isAutoPlayed = false;
  C::isFromAutoPlay = false;
  // Set before ResetVariables, so that SetTeamIndex swaps the sides.
  C::currentInnings = 1;
  ResetVariables();
}

void GameModel::BowlNextBall() {
  if (matchOver || ballInPlay) return;
  // Taken before anything of this delivery changes, because a second chance returns to exactly
  // this state. Without ads there are no offers and no copy is needed.
  if (ads) TakeSnapshot();
  ballInPlay = true;
  canShowAnimation = true;
  savedStrikerIndex = C::StrikerIndex;
  savedNonStrikerIndex = C::NonStrikerIndex;
  savedNewStrikerIndex = NewBatsmanIndex;
  // IsWicketBall still describes the previous ball here, so the hat-trick flag survives only
  // straight after a wicket. The test must stay ahead of the reset.
  if (!IsWicketBall) C::HattrickBall = false;
  IsWicketBall = false;
  batsmanOutIndex = -1;
  screens.HideScoreboard(true);
  ground.showPreviewCamera(false);
  SetGameDatas();
  C::NewOver = false;
  C::InBetweenOvers = false;
  action = -1;
  CanPauseGame = true;
  if (MyTeamBats()) ground.BowlNextBall("user", "computer");
  else ground.BowlNextBall("computer", "user");
}

// Slot 0 is the keeper, slot 10 the bowler, and the rest fill 1 to 9 in list order. With keeper 6
// and bowler 9 of eleven, those slots hold 0, 1, 2, 3, 4, 5, 7, 8, 10. Slots left unfilled stay 0.
void GameModel::SetFielders() {
  const TeamInfo& bowling = Bowling();
  int keeper = bowling.KeeperIndex;
  int bowler = C::CurrentBowlerIndex;
  C::FieldersArray.assign(11, 0);
  C::FieldersArray[0] = keeper;
  C::FieldersArray[10] = bowler;
  int slot = 1;
  for (int i = 0; i < static_cast<int>(bowling.PlayerList.size()) && slot <= 9; ++i) {
    if (i == keeper || i == bowler) continue;
    C::FieldersArray[slot++] = i;
  }
}

// Closes an innings found complete on resuming. After a first innings it stops there, and
// RestartGame opens the break.
void GameModel::InningsCompleteFn() {
  if (C::PlayModeSelected == 4) AutoSave::DeleteFile();
  CloseInnings();
  if (C::currentInnings == 1) EndMatch();
}

// Clears the figures of the player's own team only, and puts the opening pair back as at the start
// of an innings.
void GameModel::ResetCurrentMatchDetails() {
  currentBall = -1;
  TeamInfo& mine = C::TeamList.at(C::myTeamIndex);
  mine.currentMatchScores = mine.currentMatchBalls = mine.currentMatchWickets = 0;
  NewBatsmanIndex = 1;
  C::StrikerIndex = 0;
  C::NonStrikerIndex = 1;
  C::totalFours = C::totalSixes = C::continousBoundaries = C::continousSixes = 0;
  for (PlayerInfo& p : mine.PlayerList) {
    p.BatsmanList.Status.clear();
    p.BatsmanList.RunsScored = p.BatsmanList.BallsPlayed = p.BatsmanList.Fours = p.BatsmanList.Sixes = 0;
  }
  if (C::PlayModeSelected != 6) screens.ResetCards();
}

}  // namespace crease
