// Applying a ball report: the score, the card lines, the over's ball list, the strike, the
// streaks and counters, the wicket and its replacement batsman, and the closing of the ball.
#include <algorithm>

#include "game/core/controller.h"
#include "game/match/game_model.h"
#include "game/persistence/saved_match.h"

namespace crease {

using C = CONTROLLER;

// Books one delivery into the match and the saved game within a single store transaction. The
// report first raises the totals, counters and ball list, then settles the wicket or the change of
// ends, and finally closes the ball through CurrentBallUpdate, which marks milestones, turns the
// strike at the end of an over and writes the saved match. The striker and non-striker indices are
// shared state and move during this work, so steps that need the batsman who faced the ball use
// the reported ID or run before the swap. Animations, celebrations and replays only delay what
// follows the ball.
void GameModel::UpdateCurrentBall(int validBall, int canCountBall, int runsScored, int extraRun,
                                  int batsmanID, int isWicket, int wicketType, int bowlerID,
                                  int catcherID, int batsmanOut, bool isBoundary) {
  // One commit, so one sync, per ball; the saved match and what it counts never part.
  engine::KeyValueStore::Transaction ball(store);
  ApplyBallReport(validBall, canCountBall, runsScored, extraRun, batsmanID, isWicket, wicketType, bowlerID,
                  catcherID, batsmanOut, isBoundary);
  // Comes after the report, which may have ended the match, and before the commit, while the
  // ball's transaction is still open.
  HoldMatchEnd();
  // Commit is on the left of the test so that it runs even when an earlier error is held; only the
  // first error text is kept. The innings index starts at 0, so a failure on ball 13 of index 0
  // reads "ball 13 of innings 1".
  if (!ball.Commit() && saveError.empty())
    saveError = "ball " + std::to_string(Batting().currentMatchBalls) + " of innings " +
                std::to_string(C::currentInnings + 1) + " could not be saved";
}

// runsScored holds runs off the bat and extraRun the extras including the one-run penalty.
// validBall set to 1 makes the delivery one of the six, while canCountBall decides separately
// whether the striker has faced it.
void GameModel::ApplyBallReport(int validBall, int canCountBall, int runsScored, int extraRun, int batsmanID,
                                int isWicket, int wicketType, int bowlerID, int catcherID, int batsmanOut,
                                bool isBoundary) {
  ballInPlay = false;
  reportedRuns = runsScored;
  shownRv = false;
  templastBowledBall = ground.lastBowledBall();
  // Simulated balls are legal deliveries; the ground's flags belong to the abandoned one.
  wasOverStep = !C::isAutoplay && ground.OverStepBall();
  wasWide = !C::isAutoplay && ground.WideBall();
  // The offer is armed before this method changes any total, so it meets the score as it stood
  // before the ball.
  if (!gameQuit) ArmBallOffer(validBall, runsScored, extraRun);
  screens.HideScoreboard(true);
  if (gameQuit) return;

  // Has to run before any swap of ends, because IncreaseConfidenceLevel finds the batsman through
  // StrikerIndex and not through batsmanID.
  if (C::isConfidenceLevel) IncreaseConfidenceLevel(runsScored, validBall);

  TeamInfo& bat = Batting();
  BatsmenInfo& striker = bat.PlayerList.at(batsmanID).BatsmanList;
  BowlerInfo& bowler = Bowling().PlayerList.at(bowlerID).BowlerList;

  if (validBall == 1) {
    isValidBall = true;
    // currentBall is the zero-based slot of the ball in its over and is raised first: a value of 2
    // becomes 3, and a four is then written to slot 3. The sixth legal ball therefore has index 5,
    // which CurrentBallUpdate tests for.
    currentBall += 1;
    bat.currentMatchBalls += 1;
    bowler.BallsBowled += 1;
    if (currentBall >= 0 && currentBall < 6) bat.ballUpdate[currentBall] = std::to_string(runsScored + extraRun);
    ballList.AddBall(isWicket ? "W" : std::to_string(runsScored + extraRun), " ");
  } else {
    isValidBall = false;
    if (wasOverStep && !wasWide) {
      // The number shown for a no-ball leaves out its penalty: one hit for four, with extraRun 1,
      // is listed as "4" with the tag "nb".
      ballList.AddBall(isWicket ? "W" : std::to_string(runsScored), "nb");
    } else if (wasWide && !wasOverStep) {
      // Taking 1 off removes the penalty, so a plain wide is listed as "0" and a wide on which two
      // were run, extraRun 3, as "2".
      ballList.AddBall(isWicket ? "W" : std::to_string(extraRun - 1), "wd");
    } else if (wasWide && wasOverStep) {
      // A ball that is both wide and overstepped counts as a no-ball in the list.
      ballList.AddBall(isWicket ? "W" : std::to_string(extraRun - 1), "nb");
    }
  }

  if (canCountBall == 1) striker.BallsPlayed += 1;

  bowler.RunsGiven += runsScored;
  bat.currentMatchScores += runsScored;
  striker.RunsScored += runsScored;
  PlayerInfo& strikerPlayer = bat.PlayerList.at(batsmanID);
  // scoredHundredPlus stops a celebrated score from being celebrated again on the next balls. It
  // is cleared once the batsman is 10 or more past the fifty: celebrated at 151, the flag falls at
  // 160 and 200 can be celebrated in turn.
  if (striker.RunsScored >= 100 && striker.RunsScored % 50 >= 10 && C::PlayModeSelected != 2 &&
      strikerPlayer.scoredHundredPlus) {
    strikerPlayer.scoredHundredPlus = false;
  }

  // A no-ball counts towards the batsman's share of the partnership, a wide without overstepping
  // does not.
  if (validBall == 1 || wasOverStep) {
    striker.currPatnerShipRuns += runsScored;
    striker.currPatnerShipBalls += 1;
  }

  bowler.RunsGiven += extraRun;
  bat.currentMatchScores += extraRun;
  bat.currentMatchExtras += extraRun;
  // Extras are included, so a single wide is enough to keep the over from being a maiden in
  // UpdateOverCompleteResult.
  runsScoredInOver += runsScored + extraRun;

  if (runsScored == 0 && extraRun == 0) {
    if (validBall == 1) C::continousBoundaries = C::continousSixes = 0;
    if (!isWicket && MyTeamBowls()) BumpCounter(CounterDot, "CounterDot");
    C::DotInAOver += 1;
  }
  if (!isWicket) C::continousWickets = 0;
  // This also applies when a wicket falls on such a ball, for example a stumping off a wide: the
  // streak goes to 0 and is not raised below, since validBall is not 1.
  if (canCountBall == 0 && extraRun > 0) {
    C::continousWickets = 0;
    C::WideInAOver += 1;
  }

  RebuildScoreTexts();

  if (isWicket) {
    if (validBall == 1) {
      C::continousWickets += 1;
      C::continousBoundaries = C::continousSixes = 0;
    }
    if (MyTeamBowls()) {
      // The type numbers agree with the status texts in WicketBall: 1 bowled, 2 lbw, 3 caught, 4
      // run out, 5 caught behind, 6 stumped.
      if (wicketType == 1) BumpCounter(CounterWicketBowled, "CounterWicketBowled");
      else if (wicketType == 3 || wicketType == 5) BumpCounter(CounterWicketCatch, "CounterWicketCatch");
      else if (wicketType == 2 || wicketType == 4 || wicketType == 6) BumpCounter(CounterWicketOthers, "CounterWicketOthers");
    }
    WicketBall(validBall, batsmanID, wicketType, bowlerID, catcherID, batsmanOut);
  } else {
    bowler.WicketsInBallCount = 0;
    if (!isBoundary) {
      screens.RefreshCards();
      // The batsmen change ends on an odd number run, off the bat or as extras (the one-run
      // penalty of a wide or no-ball is not run).
      const int penalty = validBall == 1 ? 0 : std::min(extraRun, 1);
      // With two run on a wide, extraRun is 3 and the penalty 1, which leaves 2 and no swap. A
      // single hit off a no-ball gives 1 + 1 - 1 = 1, so the ends change.
      if ((runsScored + extraRun - penalty) % 2 == 1) std::swap(C::StrikerIndex, C::NonStrikerIndex);
      screens.UpdateScoreCard();
    } else {
      bool celebrates = !C::isAutoplay && checkForCelebration(runsScored, batsmanID);
      screens.RefreshCards();
      if (runsScored == 6) {
        C::totalSixes += 1;
        C::continousSixes += 1;
        C::continousBoundaries = 0;
        if (MyTeamBats()) {
          BumpCounter(CounterSix, "CounterSix");
          // The key has no mode prefix and is not among those DeleteMatchKeys removes, so this
          // tally runs on across modes and matches.
          if (!C::isAutoplay) StoreInt("ArcadeSixes", store.GetInt("ArcadeSixes", 0) + 1);
        } else {
          BumpCounter(CounterOppSix, "CounterOppSix");
        }
        striker.Sixes += 1;
        // The animation starts here only for a ball with no overstep and no milestone. After a
        // celebration AfterCelebration starts it, and a no-ball goes to ReplayAfterNoBall instead.
        if (!wasOverStep && !celebrates) InitAnimation(1);
      } else if (runsScored == 4) {
        C::totalFours += 1;
        C::continousBoundaries += 1;
        C::continousSixes = 0;
        if (MyTeamBats()) BumpCounter(CounterFour, "CounterFour");
        striker.Fours += 1;
        if (!wasOverStep && !celebrates) InitAnimation(0);
      }
      screens.UpdateScoreCard();
    }
  }

  if (MyTeamBats()) currentPartnership += runsScored + extraRun;

  // Rebuilt after WicketBall, so that a "W" it put in a slot is included, and before
  // CurrentBallUpdate, which writes the saved match.
  AutoSave::ballUpdate.clear();
  for (const std::string& slot : bat.ballUpdate) AutoSave::ballUpdate += slot;
  ballList.SaveBallList();

  // The next delivery is a free hit after a no-ball, and still after a wide bowled as the free
  // hit (a wide is no ball of the over; the ground keeps the free hit for the next one). The
  // saved match keeps this flag, so a match stopped after such a wide resumes with its free hit.
  const bool wideKeepsFreeHit = C::isFreeHitBall && wasWide && !wasOverStep && canCountBall == 0;
  C::isFreeHitBall = wasOverStep || wideKeepsFreeHit;
  if (wasOverStep) C::noBallFacedBatsmanId = batsmanID;

  // The milestone is judged for the batsman who faced the ball, before any change of strike.
  bool celebrates = !C::isAutoplay && checkForCelebration(runsScored, batsmanID);
  bool multiplayer = C::PlayModeSelected == 6;
  // Mode 6 plays no animations, so each of its balls goes on to the over check from here or after
  // a celebration. In the other modes only plain balls do; boundaries and wickets go on from their
  // animation or replay.
  if (multiplayer || (!isWicket && !isBoundary)) {
    if (!celebrates) {
      CurrentBallUpdate(canCountBall, extraRun);
      CheckForOverComplete();
    } else {
      WaitForBatsmanCelebration(runsScored, canCountBall, extraRun, wasOverStep);
    }
  } else if (isWicket || !celebrates) {
    // A wicket ball is always closed here: its flow resumes only when the wicket animation
    // or replay ends, and a ball left open would never be saved or counted.
    if (shownRv) {
      // With shownRv raised the ball is not closed here, so the arguments CurrentBallUpdate would
      // have received are kept.
      RvCanCount = canCountBall;
      RvExtras = extraRun;
    } else {
      CurrentBallUpdate(canCountBall, extraRun);
    }
    if (wasOverStep) ReplayAfterNoBall();
  } else {
    WaitForBatsmanCelebration(runsScored, canCountBall, extraRun, wasOverStep);
  }

  // BeginScene reads these three streaks back, so they carry over into the next scene; mode 6
  // leaves the stored values alone.
  if (!multiplayer) {
    StoreInt("contwik", C::continousWickets);
    StoreInt("contsix", C::continousSixes);
    StoreInt("contfour", C::continousBoundaries);
  }
}

void GameModel::ReplayAfterNoBall() {
  if (C::canShowReplay) {
    GameIsOnReplay();
    ground.ShowReplay();
  } else {
    // With replays off the flow still leaves through the ground's skip path, just as after a
    // replay the player skipped.
    ReplayIsNotShown();
  }
}

// Puts the next batsman at the right end, credits the bowler where the dismissal is his, and
// writes the status line of the batsman who is out. The runs of the ball must already be in the
// totals.
void GameModel::WicketBall(int validBall, int batsmanID, int wicketType, int bowlerID,
                           int catcherID, int batsmanOut) {
  // When the offer takes over, nothing below has happened yet: no wicket is counted and no batsman
  // is replaced.
  if (ArmWicketOffer(validBall, batsmanID, wicketType, bowlerID, catcherID, batsmanOut)) return;

  C::wicketType = wicketType;
  store.DeleteKey("partnershipXpGained");
  currentPartnership = 0;
  CanPauseGame = false;
  screens.HidePause(true);

  TeamInfo& bat = Batting();
  int players = static_cast<int>(bat.PlayerList.size());
  int incoming = -1;
  // NewBatsmanIndex is the last batsman sent in. In a squad of 11 it stops at 10; after that
  // incoming stays -1 and neither end is refilled.
  if (NewBatsmanIndex < players - 1) {
    NewBatsmanIndex += 1;
    incoming = NewBatsmanIndex;
  }
  // Both this and strikerOut below are worked out before the indices change, since they compare
  // batsmanOut with the old striker.
  int survivor = batsmanOut == C::StrikerIndex ? C::NonStrikerIndex : C::StrikerIndex;
  if (NewBatsmanIndex >= 0 && NewBatsmanIndex < players) {
    if (incoming >= 0) bat.PlayerList[incoming].BatsmanList.Status = "not out";
    for (int index : {batsmanOut, survivor}) {
      if (index < 0 || index >= players) continue;
      bat.PlayerList[index].BatsmanList.currPatnerShipRuns = 0;
      bat.PlayerList[index].BatsmanList.currPatnerShipBalls = 0;
    }
  }

  // StartBatsmanSequence shows this batsman later, and IsWicketBall is what sends ReplayCompleted
  // into the walks instead of straight to the over check.
  batsmanOutIndex = batsmanOut;
  IsWicketBall = true;
  // Replaces the run text that ApplyBallReport put in the same slot.
  if (validBall == 1 && currentBall >= 0 && currentBall < 6) bat.ballUpdate[currentBall] = "W";
  bat.currentMatchWickets += 1;
  BatsmenInfo& out = bat.PlayerList.at(batsmanOut).BatsmanList;
  out.FOW = bat.currentMatchScores;

  BowlerInfo& bowler = Bowling().PlayerList.at(bowlerID).BowlerList;
  bool strikerOut = batsmanOut == C::StrikerIndex;
  // A run out is not credited to the bowler and ends his row of wickets.
  if (wicketType == 4) {
    bowler.WicketsInBallCount = 0;
    out.Status = "run out";
    if (incoming >= 0) {
      // For a run out catcherID names no fielder; the value 1 selects the end the new batsman goes
      // to.
      if (catcherID == 1) {
        // The new batsman goes to the non-striker's end.
        C::StrikerIndex = survivor;
        C::NonStrikerIndex = incoming;
      } else {
        C::StrikerIndex = incoming;
        C::NonStrikerIndex = survivor;
      }
    }
  } else {
    WicketsInOver += 1;
    bowler.Wicket += 1;
    bowler.WicketsInBallCount += 1;
    std::string shortName = GetBowlerShortName(bowlerID);
    switch (wicketType) {
      case 1: out.Status = "b " + shortName; break;
      case 2: out.Status = "lbw " + shortName; break;
      case 3: {
        int catcher = -1;
        // catcherID is a position in FieldersArray, which yields the player's index. Outside the
        // array catcher stays -1, which matches no bowler, so the line reads "ct off b".
        if (catcherID >= 0 && catcherID < static_cast<int>(C::FieldersArray.size())) catcher = C::FieldersArray[catcherID];
        out.Status = (catcher == bowlerID ? "c & b " : "ct off b ") + shortName;
        break;
      }
      case 5: out.Status = "ct behind b " + shortName; break;
      case 6: out.Status = "st, b " + shortName; break;
      default: out.Status = "out"; break;
    }
    if (incoming >= 0) {
      if (strikerOut) C::StrikerIndex = incoming;
      else C::NonStrikerIndex = incoming;
      // After a catch the new batsman takes strike (the end of an over then turns it over);
      // only a record of a match under the older Laws lets a crossing give it to the survivor.
      if (wicketType == 3 && !C::isAutoplay && ground.CatchCrossingCounts()) {
        C::StrikerIndex = survivor;
        C::NonStrikerIndex = incoming;
      }
    }
  }

  if (canShowAnimation) {
    // The count holds wickets on successive balls of this bowler, so the third and the sixth in a
    // row get animation 3 in place of the ordinary wicket animation.
    if (bowler.WicketsInBallCount > 0 && bowler.WicketsInBallCount % 3 == 0) InitAnimation(3);
    else if (!wasOverStep) InitAnimation(2);
  }
  // The texts were built before the wicket was counted, so they are built again.
  RebuildScoreTexts();
}

// Judges the batsman's total, not the runs of the ball. It must be asked before CurrentBallUpdate,
// which sets the reached flags. The window of 5 covers the largest step over a mark: a six from 49
// gives 55, and 55 % 50 is 5.
bool GameModel::checkForCelebration(int, int playerID) const {
  const PlayerInfo& p = Batting().PlayerList.at(playerID);
  int r = p.BatsmanList.RunsScored;
  if (!p.reachedHalfCentury) return r >= 50 && r % 50 <= 5;
  if (!p.reachedCentury) return r >= 100 && r % 100 <= 5;
  return r >= 150 && r % 50 <= 5 && !p.scoredHundredPlus;
}

void GameModel::IncreaseConfidenceLevel(int runsScored, int validBall) {
  if (validBall != 1) return;
  PlayerInfo& p = Batting().PlayerList.at(C::StrikerIndex);
  // The float divisor keeps the fraction: a four with ConfidenceInc 0.3 adds 4 / 6 * 0.3 = 0.2,
  // where whole-number division would add nothing.
  if (runsScored > 0) p.ConfidenceVal += runsScored / 6.0f * p.ConfidenceInc;
  else p.ConfidenceVal -= 0.05f;
  p.ConfidenceVal = std::min(p.ConfidenceVal, 10.0f);
}

int GameModel::GetStrikeRate(int playerID) const {
  const BatsmenInfo& b = Batting().PlayerList.at(playerID).BatsmanList;
  if (b.BallsPlayed <= 0) return 0;
  // The cast drops the fraction: 45 runs off 31 balls is 145.16 and gives 145.
  return static_cast<int>(100.0 * b.RunsScored / b.BallsPlayed);
}

std::string GameModel::GetBowlerShortName(int playerID) const {
  return Bowling().PlayerList.at(playerID).ScoreboardName;
}

// Type 0 is a four, 1 a six, 2 a wicket and 3 a third wicket in a row. The type stays in stateVar
// for AnimationCompleted.
void GameModel::InitAnimation(int type) {
  CanPauseGame = false;
  screens.HidePause(true);
  stateVar = type;
  // A stumping attempt or run-out appeal skips the animation; the flag lets ReplayCompleted go on
  // to the over check.
  if (C::stumpingAttempted || C::runoutThirdUmpireAppeal) {
    ReplayCompletedCalledFromMe = true;
    ReplayIsNotShown();
    return;
  }
  if (type != 5 && C::PlayModeSelected != 6 && canShowAnimation) {
    screens.PlayAnimation(type);
  } else if ((type == 0 || type == 1) && wasOverStep) {
    ground.updateBoundaryBall();
  } else {
    AnimationCompleted();
  }
}

void GameModel::WaitForBatsmanCelebration(int runs, int canCountBall, int extraRun, bool noBall) {
  TeamInfo& bat = Batting();
  bool celebrated = false;
  // Both ends are looked at because an odd number of runs has already moved the batsman who
  // reached the mark to the other end.
  for (int index : {C::StrikerIndex, C::NonStrikerIndex}) {
    if (index < 0 || index >= static_cast<int>(bat.PlayerList.size())) continue;
    PlayerInfo& p = bat.PlayerList[index];
    int r = p.BatsmanList.RunsScored;
    bool striker = index == C::StrikerIndex;
    if (r >= 50 && !p.reachedHalfCentury) {
      ground.PlayCelebration("halfcentury", striker);
      celebrated = true;
    } else if (r >= 100 && !p.reachedCentury) {
      ground.PlayCelebration("century", striker);
      celebrated = true;
    } else if (r >= 150 && r % 50 <= 5 && p.reachedCentury && !p.scoredHundredPlus) {
      // Set here because UpdateBallCompleteResult keeps flags only for the fifty and the hundred.
      p.scoredHundredPlus = true;
      ground.PlayCelebration("century", striker);
      celebrated = true;
    }
  }
  (void)celebrated;
  // Comes after the loop, because it sets the flags the loop tests, and before the timer, so the
  // ball is closed without waiting for the celebration.
  CurrentBallUpdate(canCountBall, extraRun);
  clock.After(3.0f, [this, runs, noBall] {
    ground.RemoveCelebratingBatsman();
    AfterCelebration(runs, noBall);
  });
}

void GameModel::AfterCelebration(int runs, bool noBall) {
  if (noBall) {
    if (runs == 4 || runs == 6) {
      // The over goes on when this replay ends, also after runs that were run rather than a
      // boundary, where no boundary sequence of the ground says so.
      ReplayCompletedCalledFromMe = true;
      ReplayAfterNoBall();
    } else {
      CheckForOverComplete();
    }
    return;
  }
  // Starts the boundary animation that ApplyBallReport held back for the celebration.
  if (runs == 6) InitAnimation(1);
  else if (runs == 4) InitAnimation(0);
  else CheckForOverComplete();
}

// Closes the ball for the score and the saved match. inningsCompleted is settled first, because an
// innings that ends on the sixth ball must not turn the strike.
void GameModel::CurrentBallUpdate(int, int) {
  inningsCompleted = CheckForInningsComplete();
  if (!inningsCompleted && currentBall == 5) {
    UpdateBallCompleteResult();
    UpdateOverCompleteResult();
    // After a single on the last ball the ends have already been swapped once for the run; this
    // second swap brings the same batsman back on strike for the next over.
    std::swap(C::StrikerIndex, C::NonStrikerIndex);
  } else if (!inningsCompleted) {
    UpdateBallCompleteResult();
  } else {
    UpdateBallCompleteResult();
    UpdateOverCompleteResult();
  }

  AutoSave::currentBall = currentBall;
  AutoSave::runsScoredInOver = runsScoredInOver;
  AutoSave::WicketsInOver = WicketsInOver;
  AutoSave::maxRunsReached = maxRunsReached;
  AutoSave::maxWidesReached = maxWidesReached;
  AutoSave::currentPartnership = currentPartnership;
  AutoSave::fourInOver = fourInOver;
  AutoSave::sixInOver = sixInOver;
  AutoSave::maxSixes = maxSixes;
  TeamInfo& bat = Batting();
  auto share = [&](int index, int& runs, int& balls) {
    if (index < 0 || index >= static_cast<int>(bat.PlayerList.size())) return;
    runs = bat.PlayerList[index].BatsmanList.currPatnerShipRuns;
    balls = bat.PlayerList[index].BatsmanList.currPatnerShipBalls;
  };
  // Read after the swap above, so each share belongs to the batsman now at that end.
  share(C::StrikerIndex, C::strikerPartnershipRuns, C::strikerPartnershipBall);
  share(C::NonStrikerIndex, C::NonstrikerPartnershipRuns, C::NonstrikerPartnershipBall);

  // A finished second innings leaves nothing to resume, so the saved match goes; the end of the
  // first innings is still saved.
  if (C::currentInnings == 1 && inningsCompleted) {
    AutoSave::DeleteFile();
  } else if (C::PlayModeSelected != 6) {
    AutoSave::SaveInGameMatch();
  }
}

void GameModel::UpdateOverCompleteResult() {
  // The innings can end in mid-over, so fewer than six legal balls never make a maiden.
  if (currentBall < 5 || runsScoredInOver > 0) return;
  Bowling().PlayerList.at(C::CurrentBowlerIndex).BowlerList.Maiden += 1;
  screens.RefreshCards();
  if (MyTeamBowls()) BumpCounter(CounterMaiden, "CounterMaiden");
}

void GameModel::UpdateBallCompleteResult() {
  TeamInfo& bat = Batting();
  auto mark = [&](int index, bool century) {
    if (index < 0 || index >= static_cast<int>(bat.PlayerList.size())) return;
    PlayerInfo& p = bat.PlayerList[index];
    int r = p.BatsmanList.RunsScored;
    bool& reached = century ? p.reachedCentury : p.reachedHalfCentury;
    // The flag is raised once per batsman, so a later ball at 50 or more does not count the same
    // fifty again.
    if (!reached && r >= (century ? 100 : 50)) {
      reached = true;
      if (MyTeamBats()) {
        if (century) BumpCounter(CounterCentury, "CounterCentury");
        else BumpCounter(CounterFifty, "CounterFifty");
      }
    }
  };
  int striker = C::StrikerIndex, nonStriker = C::NonStrikerIndex;
  mark(striker, false);
  mark(nonStriker, false);
  mark(striker, true);
  mark(nonStriker, true);
}

}  // namespace crease
