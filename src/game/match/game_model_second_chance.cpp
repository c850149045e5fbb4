// The second chance: after certain balls the player may watch a rewarded video to have the
// ball bowled again. Each kind is offered at most once a match, only while a video is ready.
#include "game/core/controller.h"
#include "game/match/game_model.h"
#include "game/persistence/saved_match.h"

namespace crease {

using C = CONTROLLER;

namespace {
// For these kinds the wicket itself is held back until the offer is answered; DisableRVPopUp then
// hands it to WicketBall.
bool IsWicketKind(const std::string& kind) {
  return kind == "firstwicket" || kind == "lastwicket" || kind == "duckout";
}
}  // namespace

// The order must match the names in RestoreSnapshot and the counters in the snapshot, which are
// paired by index. The index is not checked: it must be below 11.
int* GameModel::CounterFields(size_t i) {
  int* fields[] = {&CounterFour,         &CounterSix,         &CounterOppSix,       &CounterDot,
                   &CounterMaiden,       &CounterWicketBowled, &CounterWicketCatch, &CounterWicketOthers,
                   &CounterFifty,        &CounterCentury,     &CounterPerOversPlayed};
  return fields[i];
}

// The marker tested last is written by RebowlLastBall, when a ball is really taken back.
bool GameModel::OfferAllowed(const std::string& kind) const {
  if (C::PlayModeSelected == 6 || !ads || C::isAutoplay) return false;
  if (!ads->IsReady(engine::AdFormat::Rewarded, kind)) return false;
  if (kind == "aifirstsix" && CounterOppSix != 0) return false;
  // The marker also guards "aifirstsix": a six taken back leaves the computer without sixes.
  return !store.HasKey(ModeKey(kind.c_str()));
}

// Arms at most one offer, trying wides, then the six, then the last ball. The batting score must
// not yet include this ball, since its runs are subtracted separately.
void GameModel::ArmBallOffer(int validBall, int runsScored, int extraRun) {
  if (C::PlayModeSelected == 6 || !ads || rebowlStatus == -1) return;
  const TeamInfo& bat = Batting();
  // Even counts of wides in the over qualify: 2, 4, 6 and so on.
  if (wasWide && C::WideInAOver >= 1 && C::WideInAOver % 2 == 0 && MyTeamBowls() && OfferAllowed("3wides")) {
    RvRunsScored = extraRun;
    SetRVStatus("3wides");
    return;
  }
  if (validBall == 1 && runsScored == 6 && MyTeamBowls() && OfferAllowed("aifirstsix")) {
    RvRunsScored = 6;
    SetRVStatus("aifirstsix");
    return;
  }
  bool chase = C::currentInnings == 1 || C::PlayModeSelected == 5;
  if (validBall == 1 && chase && C::PlayModeSelected != 4 && MyTeamBats() &&
      bat.currentMatchBalls + 1 == C::totalOvers * 6) {
    // The last ball of a chase that it leaves at most six runs short.
    int needed = C::TargetToChase - bat.currentMatchScores;
    // With a target of 151, a score of 143 and 4 runs off this ball, 8 were needed and the side
    // ends 4 short, so the offer can be made.
    int shortBy = needed - (runsScored + extraRun);
    if (shortBy >= 1 && shortBy <= 6 && OfferAllowed("lastball")) {
      RvRunsScored = runsScored;
      SetRVStatus("lastball");
    }
  }
}

// Returns true when the wicket is held back for an offer, and false when it should fall as usual.
bool GameModel::ArmWicketOffer(int validBall, int batsmanID, int wicketType, int bowlerID,
                               int catcherID, int batsmanOut) {
  // DisableRVPopUp sets status 0 before it calls WicketBall, so a wicket just declined is not
  // offered a second time.
  if (wasOverStep || rebowlStatus == 0 || rebowlStatus == -1 || !MyTeamBats()) return false;
  const TeamInfo& bat = Batting();
  std::string kind;
  // The first kind that fits and is allowed wins. A first-ball wicket with none down is tried as
  // "firstwicket" before "duckout".
  if (bat.currentMatchWickets == 0 && OfferAllowed("firstwicket")) {
    kind = "firstwicket";
  } else if (bat.currentMatchWickets == C::totalWickets - 1 && OfferAllowed("lastwicket")) {
    kind = "lastwicket";
  } else if (bat.PlayerList.at(batsmanOut).BatsmanList.RunsScored == 0 && OfferAllowed("duckout")) {
    kind = "duckout";
  }
  if (kind.empty()) return false;
  RvRunsScored = reportedRuns;
  SetRVStatus(kind);
  // SetRVStatus returns without opening an offer if the video is no longer ready; the wicket must
  // then not be held back.
  if (rebowlStatus != -1) return false;
  shownRv = true;
  WicketChance(validBall, batsmanID, wicketType, bowlerID, catcherID, batsmanOut);
  return true;
}

// Opens the offer. Status -1 keeps DecideNextBall waiting, and the game slows to 0.3 while the
// countdown runs in real time.
void GameModel::SetRVStatus(const std::string& kind) {
  if (!ads || !ads->IsReady(engine::AdFormat::Rewarded, kind)) return;
  rebowlStatus = -1;
  rebowled = false;
  RVStatus = kind;
  screens.ShowSecondChance(kind, kOfferSeconds);
  if (kind == "aifirstsix") canShowAnimation = false;
  clock.SetTimeScale(0.3f);
  // Settling an offer also raises the serial, so a timer left over from an earlier offer finds a
  // different number and does nothing.
  int serial = ++offerSerial;
  clock.AfterRealTime(kOfferSeconds, [this, serial] {
    if (serial == offerSerial) DisableRVPopUp();
  });
}

// Keeps the arguments of the wicket so that WicketBall can be called with them later, and stops
// game time altogether in place of the slow motion.
void GameModel::WicketChance(int validBall, int batsmanID, int wicketType, int bowlerID,
                             int catcherID, int batsmanOut) {
  vBall = validBall;
  bID = batsmanID;
  wType = wicketType;
  baID = bowlerID;
  cID = catcherID;
  bOut = batsmanOut;
  clock.SetTimeScale(0.0f);
}

void GameModel::RebowlSelected() {
  if (rebowlStatus != -1 || rebowled || !ads) return;
  // Makes DisableRVPopUp return early, so the countdown running out during the video does not
  // decline the offer.
  rebowled = true;
  int serial = offerSerial;
  ads->Show(engine::AdFormat::Rewarded, RVStatus, [this, serial](const engine::AdOutcome& outcome) {
    // Drops an outcome that arrives after the offer was settled, for example by the payout timer
    // below.
    if (serial != offerSerial || rebowlStatus != -1 || !rebowled) return;
    if (outcome.Rewarded()) {
      ReBowl();
    } else {
      // A video that fails or is closed early pays nothing: the offer counts as declined.
      rebowled = false;
      DisableRVPopUp();
    }
  });
  // A video that never ends must not hold the match forever.
  clock.AfterRealTime(kVideoPayoutSeconds, [this, serial] {
    if (serial != offerSerial || rebowlStatus != -1 || !rebowled) return;
    // Must be cleared first, or DisableRVPopUp would return without settling anything.
    rebowled = false;
    DisableRVPopUp();
  });
}

void GameModel::ReBowl() {
  if (rebowlStatus != -1 || !rebowled) return;
  RebowlLastBall();
}

// Settles an offer that was declined, ran out or was not paid: game time returns to normal and the
// ball counts as it was bowled. A held wicket now falls; other kinds go on to the end-of-ball
// decision.
void GameModel::DisableRVPopUp() {
  if (rebowled || rebowlStatus == 2) return;
  ++offerSerial;
  rebowlStatus = 0;
  screens.HideSecondChance();
  clock.SetTimeScale(1.0f);
  screens.UpdateScoreCard();
  std::string kind = RVStatus;
  if (IsWicketKind(kind)) {
    WicketBall(vBall, bID, wType, baID, cID, bOut);
    // The ball update was held back together with the wicket, so it follows once the wicket has
    // been recorded.
    if (shownRv) {
      CurrentBallUpdate(RvCanCount, RvExtras);
      shownRv = false;
    }
  } else {
    CheckForOverComplete();
  }
  rebowled = false;
  // Only a status still at 0 is closed here; DecideNextBall may have moved it on already.
  if (rebowlStatus == 0) rebowlStatus = 2;
  RVStatus.clear();
}

// Copies what a delivery can change. RestoreSnapshot must put back each figure kept here, so a new
// one has to be added to both.
void GameModel::TakeSnapshot() {
  BallSnapshot& s = snapshot;
  s.valid = true;
  s.batting = Batting();
  s.bowling = Bowling();
  s.currentBall = currentBall;
  s.runsScoredInOver = runsScoredInOver;
  s.WicketsInOver = WicketsInOver;
  s.currentPartnership = currentPartnership;
  s.NewBatsmanIndex = NewBatsmanIndex;
  s.fourInOver = fourInOver;
  s.sixInOver = sixInOver;
  s.maxRunsReached = maxRunsReached;
  s.maxWidesReached = maxWidesReached;
  s.maxSixes = maxSixes;
  for (size_t i = 0; i < 11; ++i) s.counters[i] = *CounterFields(i);
  s.StrikerIndex = C::StrikerIndex;
  s.NonStrikerIndex = C::NonStrikerIndex;
  s.noBallFacedBatsmanId = C::noBallFacedBatsmanId;
  s.continousWickets = C::continousWickets;
  s.continousSixes = C::continousSixes;
  s.continousBoundaries = C::continousBoundaries;
  s.WideInAOver = C::WideInAOver;
  s.DotInAOver = C::DotInAOver;
  s.RunsInAOver = C::RunsInAOver;
  s.totalFours = C::totalFours;
  s.totalSixes = C::totalSixes;
  s.wicketType = C::wicketType;
  s.strikerPartnershipRuns = C::strikerPartnershipRuns;
  s.strikerPartnershipBall = C::strikerPartnershipBall;
  s.NonstrikerPartnershipRuns = C::NonstrikerPartnershipRuns;
  s.NonstrikerPartnershipBall = C::NonstrikerPartnershipBall;
  s.isFreeHitBall = C::isFreeHitBall;
  s.HattrickBall = C::HattrickBall;
  // This total is read from the store, so its value there is kept for comparison when the ball is
  // taken back.
  s.arcadeSixes = store.GetInt("ArcadeSixes", 0);
  s.ballList = ballList;
}

void GameModel::RestoreSnapshot() {
  BallSnapshot& s = snapshot;
  if (!s.valid) return;
  // Relies on the sides being the same as when the copy was taken; the open offer keeps the
  // innings from moving on in between.
  Batting() = s.batting;
  Bowling() = s.bowling;
  currentBall = s.currentBall;
  runsScoredInOver = s.runsScoredInOver;
  WicketsInOver = s.WicketsInOver;
  currentPartnership = s.currentPartnership;
  NewBatsmanIndex = s.NewBatsmanIndex;
  fourInOver = s.fourInOver;
  sixInOver = s.sixInOver;
  maxRunsReached = s.maxRunsReached;
  maxWidesReached = s.maxWidesReached;
  maxSixes = s.maxSixes;
  const char* names[] = {"CounterFour",   "CounterSix",          "CounterOppSix",      "CounterDot",
                         "CounterMaiden", "CounterWicketBowled", "CounterWicketCatch", "CounterWicketOthers",
                         "CounterFifty",  "CounterCentury",      "CounterPerOversPlayed"};
  for (size_t i = 0; i < 11; ++i) {
    // Only counters that the ball changed are written back to the store.
    if (*CounterFields(i) != s.counters[i]) {
      *CounterFields(i) = s.counters[i];
      StoreInt(ModeKey(names[i]), s.counters[i]);
    }
  }
  C::StrikerIndex = s.StrikerIndex;
  C::NonStrikerIndex = s.NonStrikerIndex;
  C::noBallFacedBatsmanId = s.noBallFacedBatsmanId;
  C::continousWickets = s.continousWickets;
  C::continousSixes = s.continousSixes;
  C::continousBoundaries = s.continousBoundaries;
  C::WideInAOver = s.WideInAOver;
  C::DotInAOver = s.DotInAOver;
  C::RunsInAOver = s.RunsInAOver;
  C::totalFours = s.totalFours;
  C::totalSixes = s.totalSixes;
  C::wicketType = s.wicketType;
  C::strikerPartnershipRuns = s.strikerPartnershipRuns;
  C::strikerPartnershipBall = s.strikerPartnershipBall;
  C::NonstrikerPartnershipRuns = s.NonstrikerPartnershipRuns;
  C::NonstrikerPartnershipBall = s.NonstrikerPartnershipBall;
  C::isFreeHitBall = s.isFreeHitBall;
  C::HattrickBall = s.HattrickBall;
  if (store.GetInt("ArcadeSixes", 0) != s.arcadeSixes) StoreInt("ArcadeSixes", s.arcadeSixes);
  // The stored streaks are rewritten to agree with the restored fields.
  StoreInt("contwik", C::continousWickets);
  StoreInt("contsix", C::continousSixes);
  StoreInt("contfour", C::continousBoundaries);
  ballList = s.ballList;
  IsWicketBall = false;
  batsmanOutIndex = -1;
  shownRv = false;
}

// The ball is taken back whole: every figure returns to what it was before the delivery, so
// the score, the extras, the bowler's and the batsman's lines stay consistent with each other.
void GameModel::RebowlLastBall() {
  // Cancels the countdown and the payout timer of this offer.
  ++offerSerial;
  // Marks the kind as used. RestoreSnapshot leaves the marker alone, and OfferAllowed refuses this
  // kind from now on.
  store.SetInt(ModeKey(RVStatus.c_str()), 1);
  StoreInt(ModeKey("TakeBacks"), ++takeBacks);
  clock.SetTimeScale(1.0f);
  rebowlStatus = 1;
  rebowled = true;
  screens.HideCards();
  // The delivery type goes back to that held in templastBowledBall, so a ball that followed an
  // overstep has its free hit line again.
  ground.SetLastBowledBall(templastBowledBall);
  ground.SetLineFreeHit(templastBowledBall == "overstep");
  screens.HideSecondChance();
  // Must come before the texts, the saved ball string and the cards, which are all rebuilt from
  // the restored figures.
  RestoreSnapshot();
  RebuildScoreTexts();
  AutoSave::ballUpdate.clear();
  // Empty slots add nothing, so the string holds only the balls that still stand.
  for (const std::string& slot : Batting().ballUpdate) AutoSave::ballUpdate += slot;
  ballList.SaveBallList();
  CurrentBallUpdate(0, 0);
  ground.ResetAll();
  screens.UpdateScoreCard();
  // Every kind, the last ball of a chase included, is bowled again at once.
  rebowlStatus = 1;
  // If the sixth ball was taken back, currentBall is 4 again, so another ball follows instead of a
  // new over.
  CheckForOverComplete();
  rebowlStatus = 2;
  rebowled = false;
  RVStatus.clear();
  screens.RefreshCards();
}

}  // namespace crease
