#pragma once
// GameModel: the match model of the ground scene. The ground ends every delivery with one
// report (UpdateCurrentBall); the model applies it to the score, the cards and the strike,
// closes and saves the ball, and decides what comes next: the next ball, a new over with the
// bowler choice, the innings break, or the end of the match. It also starts and resumes a
// match, pauses it, follows the animations, replays and batsman views between balls, and runs
// the second-chance offers.
//
// The work is split by concern: game_model_ball.cpp applies reports, game_model_over.cpp
// decides overs and innings, game_model_flow.cpp starts, pauses and continues the match,
// game_model_second_chance.cpp runs the offers, game_model_restore.cpp resumes a saved match.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/random.h"
#include "engine/services/ads.h"
#include "engine/store/key_value_store.h"
#include "game/core/records.h"
#include "game/match/bowler_choice.h"
#include "game/match/ground_interface.h"
#include "game/match/match_clock.h"
#include "game/match/match_screens.h"
#include "game/match/preview_field_map.h"
#include "game/match/score_board_ball_list.h"

namespace crease {

// The challenge ladders hook into the end of a super over and a chase.
struct ChallengeHooks {
  std::function<bool()> CheckCurrentLevelCompleted = [] { return false; };
  std::function<void()> UpdateLevelId = [] {};
  std::function<void(bool won)> ShowSuperOverResult = [](bool) {};
  std::function<void()> UpdateChaseTargetLevel = [] {};
  std::function<void(bool success)> ShowChaseResult = [](bool) {};
};

class GameModel {
 public:
  GameModel(GroundInterface& ground, MatchScreens& screens, MatchClock& clock,
            engine::KeyValueStore& store, engine::AdService* ads = nullptr);

  // --- Scene start ---------------------------------------------------------------------
  // Set-up and start of the ground scene: a new match, or the saved match of the mode when
  // CONTROLLER::GameStartsFromSave is set. False when the saved match cannot be read.
  bool StartScene(uint64_t newMatchSeed);
  void NewGame();
  bool ContinueGame();
  void ResetPlayerScores();
  static void FormatNames();
  // The display name and the scoreboard name formed from a name as entered.
  static std::pair<std::string, std::string> FormattedName(const std::string& name);
  static void TrimLastSpaces();
  void SetGameDatas();

  // --- Ball report and scoring ---------------------------------------------------------
  // Applies a ball report. Everything the ball writes (the saved match, the reward counters,
  // the streaks, and what a closed innings or match stores) is one transaction of the store:
  // a process killed at any moment has either all of the ball or none of it.
  void UpdateCurrentBall(int validBall, int canCountBall, int runsScored, int extraRun,
                         int batsmanID, int isWicket, int wicketType, int bowlerID,
                         int catcherID, int batsmanOut, bool isBoundary);
  // Set when a ball could not be stored: the match must not go on as if it had been.
  const std::string& SaveError() const { return saveError; }
  // With holdMatchEnd, the transaction of the ball (or the decision) that ends the match stays
  // open past it: everything the end of the match writes until the host's CommitMatchEnd
  // (results, earnings, rewards, the tournament's progress) lands with that last ball, so a
  // kill on the result screens loses the match whole and the next run plays it again. A
  // model destroyed with the group still open commits it.
  bool holdMatchEnd = false;
  bool CommitMatchEnd();
  ~GameModel();
  // A host whose own group of writes held the ball's failed to commit it.
  void SaveFailed(const std::string& what) {
    if (saveError.empty()) saveError = what;
  }
  void WicketBall(int validBall, int batsmanID, int wicketType, int bowlerID, int catcherID,
                  int batsmanOut);
  void CurrentBallUpdate(int canCountBall, int extraRun);
  bool checkForCelebration(int runs, int playerID) const;
  void IncreaseConfidenceLevel(int runsScored, int validBall);
  int GetStrikeRate(int playerID) const;
  std::string GetBowlerShortName(int playerID) const;
  void InitAnimation(int type);

  // --- Overs and innings ---------------------------------------------------------------
  void StartGame();
  void SetTeamIndex();
  std::string GetOverStr();
  bool CheckForInningsComplete();
  bool CheckForAllOut() const;
  void CheckForOverComplete();
  void NewOver();
  void BowlNextBall();
  void ResetVariables();
  void NewInnings();
  void ShowScoreCard();
  void InningsCompleteFn();
  void SetFielders();
  void ResetCurrentMatchDetails();

  // --- Between balls, overs and innings ------------------------------------------------
  void IntroEnded();              // the innings intro (ground preview) has ended
  void BattingCardContinue();     // the batting card's continue: the bowling card follows
  void BowlingCardContinue();     // the bowling card's continue
  void TargetScreenContinue();    // the target screen's continue: the second innings
  void AnimationCompleted();
  void ReplayCompleted();
  void OutgoingWalkEnded();
  void IncomingWalkEnded();
  // The continue gesture (S key, or a tap outside the interface), acting by the view shown.
  void ContinueGesture();
  bool TargetScreenShown() const { return targetScreenShown; }

  // The ground's field map for the preview screen (at each ball reset, each innings and
  // every frame of the ball); the latest one is kept for the screen.
  void UpdatePreview(const PreviewFieldMap& map) { previewFieldMap_ = map; }
  const PreviewFieldMap& PreviewMap() const { return previewFieldMap_; }

  // --- Replays ---------------------------------------------------------------------------
  void GameIsOnReplay();
  void GameIsOnThirdUmpireRunoutReplay();
  void GameIsOnStumpingReplay();
  void GameIsNotOnStumpingReplay();
  void ReplayIsNotShown();
  void SkipReplay();
  void setReplayCompletedVariable() { ReplayCompletedCalledFromMe = true; }
  void UpdateReplayCaption();  // each frame: the caption blinks

  // --- Pause and quit --------------------------------------------------------------------
  void GamePaused(bool paused);
  void OnApplicationPause(bool toBackground);
  void GameQuitted();

  // --- Second chance ---------------------------------------------------------------------
  void SetRVStatus(const std::string& kind);
  void WicketChance(int validBall, int batsmanID, int wicketType, int bowlerID, int catcherID,
                    int batsmanOut);
  void RebowlSelected();
  void ReBowl();
  void RebowlLastBall();
  void DisableRVPopUp();

  // --- Resuming ----------------------------------------------------------------------------
  void RestartGame();

  // --- Simulated overs (AutoPlay decides the balls and reports them like the ground) ------
  // The delivery asked of the ground is abandoned; the balls that follow are simulated.
  void AutoplayBegin();
  // After each simulated ball: the cards record it and at the end of an over the bowling
  // card picks the next bowler at once.
  void AutoplayBallDone(bool wicket);
  // Finishes the innings after a simulation: the next over, the innings break or the result.
  void AutoplayCheckForOverComplete();
  // How long the score-generation panel runs, in real seconds.
  static constexpr float kScoreGenerationSeconds = 3.0f;

  // The match is over (result shown) and no more reports are expected.
  bool MatchOver() const { return matchOver; }
  const ScoreBoardBallList& BallList() const { return ballList; }
  // The scoreboard's new over: the over's row of balls is emptied.
  void ClearOverBalls() { ballList.ResetBallList(); }
  BowlerChoice& BowlingCard() { return bowlerChoice; }
  uint64_t Seed() const { return seed; }
  // Balls taken back by a second chance so far this match (saved with it): a ball bowled
  // again is a new delivery, drawn from streams that count the take-backs.
  int TakeBacks() const { return takeBacks; }
  ChallengeHooks challenge;
  // A delivery has been asked of the ground and not yet reported.
  bool BallInPlay() const { return ballInPlay; }

  // --- Match state (names as the rest of the game uses them) -----------------------------
  int currentBall = -1;
  int runsScoredInOver = 0;
  int WicketsInOver = 0;
  int currentPartnership = 0;
  int NewBatsmanIndex = 1;
  int batsmanOutIndex = -1;
  bool IsWicketBall = false;
  bool isValidBall = true;
  bool fourInOver = false, sixInOver = false, maxRunsReached = false, maxWidesReached = false,
       maxSixes = false;
  std::string ScoreStr, ExtraStr, OversStr;
  bool canShowAnimation = false;
  bool CanPauseGame = false;
  bool CanResumeGame = false;
  bool gameQuit = false;
  bool isGamePaused = false;

  int CounterFour = 0, CounterSix = 0, CounterOppSix = 0, CounterDot = 0, CounterMaiden = 0,
      CounterWicketBowled = 0, CounterWicketCatch = 0, CounterWicketOthers = 0,
      CounterFifty = 0, CounterCentury = 0, CounterPerOversPlayed = 0;

  int PowerPlayOver = 0;
  int SlogOverValue = 0;
  bool inningsCompleted = false;
  bool levelCompleted = false;
  bool SuccessfulChase = false;
  int action = -1;

  float fadeTime = 0.2f;
  std::string skipStatus;
  float timeOutTextBlinkTime = 0, ReplayStartTime = -1;
  int blinkStatus = 0;
  bool ReplayCompletedCalledFromMe = false;
  int stateVar = -1;

  int savedStrikerIndex = 0, savedNonStrikerIndex = 1, savedNewStrikerIndex = 1;
  int rebowlStatus = 2;
  bool rebowled = false;
  std::string RVStatus;
  int RvRunsScored = 0;
  std::string templastBowledBall;
  int vBall = 0, bID = 0, wType = 0, baID = 0, cID = 0, bOut = 0;
  bool shownRv = false;
  int RvCanCount = 0, RvExtras = 0;

  // How long an offer stays up, and how long an accepted video may take to pay out before
  // the offer counts as declined.
  static constexpr float kOfferSeconds = 5.0f;
  static constexpr float kVideoPayoutSeconds = 60.0f;

 private:
  // Random draws keyed to the match position, so a resumed match draws what the
  // uninterrupted one would have.
  engine::Random DrawFor(uint64_t purpose, uint64_t extra = 0) const;
  TeamInfo& Batting() const;
  TeamInfo& Bowling() const;
  bool MyTeamBats() const;
  bool MyTeamBowls() const;
  void BumpCounter(int& counter, const char* name);
  bool BeginScene(uint64_t newMatchSeed);
  void DecideNextBall();
  void ApplyBallReport(int validBall, int canCountBall, int runsScored, int extraRun, int batsmanID,
                       int isWicket, int wicketType, int bowlerID, int catcherID, int batsmanOut,
                       bool isBoundary);
  std::string saveError;
  std::optional<engine::KeyValueStore::Transaction> matchEnd_;
  // Keeps the current transaction open as the match's end when the match is over.
  void HoldMatchEnd();
  void StoreInt(const std::string& key, int64_t value);
  std::string ModeKey(const char* name) const;
  void RebuildScoreTexts();
  void StartScoreboardOver();
  // What every new over starts from, played or simulated: no boundary yet, the computer's
  // field for the player's batting, no ball bowled, an empty row on the scoreboard.
  void BeginOver();
  void AutoplayNewOver();
  void CloseInnings();
  void ShowInningsBreak();
  void EndMatch();
  void WaitForBatsmanCelebration(int runs, int canCountBall, int extraRun, bool noBall);
  void AfterCelebration(int runs, bool noBall);
  void ReplayAfterNoBall();
  void StartBatsmanSequence();
  void UpdateBallCompleteResult();
  void UpdateOverCompleteResult();
  void ApplyConfidenceRule(int runsScored, int validBall);
  void ArmBallOffer(int validBall, int runsScored, int extraRun);
  bool ArmWicketOffer(int validBall, int batsmanID, int wicketType, int bowlerID, int catcherID,
                      int batsmanOut);
  bool OfferAllowed(const std::string& kind) const;
  void DeleteMatchKeys();
  void LoadCounters();

  GroundInterface& ground;
  MatchScreens& screens;
  MatchClock& clock;
  engine::KeyValueStore& store;
  engine::AdService* ads;
  ScoreBoardBallList ballList;
  BowlerChoice bowlerChoice;
  uint64_t seed = 0;
  int takeBacks = 0;
  bool matchOver = false;
  PreviewFieldMap previewFieldMap_;
  bool targetScreenShown = false;
  bool wasOverStep = false;   // the report being applied was an over-step no-ball
  bool wasWide = false;
  int offerSerial = 0;        // tells a stale offer countdown from the current one
  bool ballInPlay = false;
  int reportedRuns = 0;       // runs off the bat of the ball being applied

  // The state as it stood before the current delivery; a ball taken back returns to it.
  struct BallSnapshot {
    bool valid = false;
    TeamInfo batting, bowling;
    int currentBall = -1, runsScoredInOver = 0, WicketsInOver = 0, currentPartnership = 0,
        NewBatsmanIndex = 1;
    bool fourInOver = false, sixInOver = false, maxRunsReached = false, maxWidesReached = false,
         maxSixes = false;
    int counters[11] = {};
    int StrikerIndex = 0, NonStrikerIndex = 1, noBallFacedBatsmanId = -1, continousWickets = 0,
        continousSixes = 0, continousBoundaries = 0, WideInAOver = 0, DotInAOver = 0,
        RunsInAOver = 0, totalFours = 0, totalSixes = 0, wicketType = 0,
        strikerPartnershipRuns = 0, strikerPartnershipBall = 0, NonstrikerPartnershipRuns = 0,
        NonstrikerPartnershipBall = 0;
    bool isFreeHitBall = false, HattrickBall = false;
    int64_t arcadeSixes = 0;
    ScoreBoardBallList ballList;
  };
  void TakeSnapshot();
  void RestoreSnapshot();
  int* CounterFields(size_t i);
  BallSnapshot snapshot;
};

}  // namespace crease
