#pragma once
// The screens the match model drives during a match: the scoreboard strip, the batting and
// bowling cards, the target screen, the result, the full-screen animations, the replay
// caption, the pause screen, the batsman cards and the second-chance popup. The model only
// says what to show; the screens read the records themselves.
#include <string>

namespace crease {

class MatchScreens {
 public:
  virtual ~MatchScreens() = default;

  // Scoreboard strip.
  virtual void UpdateScoreCard() = 0;
  virtual void HideScoreboard(bool hidden) = 0;
  virtual void HidePause(bool hidden) = 0;
  virtual void ScoreboardNewOver() = 0;  // the over's row of balls is emptied
  virtual void ShowTargetBox(bool show) = 0;
  virtual void ChaseTargetToWin() = 0;  // the chase challenge's required-runs tab

  // Batting and bowling cards.
  virtual void ResetCards() = 0;          // a new innings
  virtual void RefreshCards() = 0;        // after a ball
  virtual void ShowBattingCard() = 0;     // between overs and at the innings break
  virtual void ShowBowlingCard() = 0;     // after the batting card's continue
  virtual void HideCards() = 0;
  virtual void CardsInningsCompleted() = 0;  // the bowling card closes the innings
  virtual void RecordWicketOnCard() = 0;

  // Innings break and the end of the match.
  virtual void ShowTargetScreen(const std::string& button, const std::string& text) = 0;
  virtual void ShowGameOver() = 0;

  // A full-screen animation: 0 four, 1 six, 2 wicket, 3 hat-trick. The screen calls
  // GameModel::AnimationCompleted when it ends.
  virtual void PlayAnimation(int type) = 0;

  // Replay caption ("Action Replay", "3rd Umpire Replay") and its skip button.
  virtual void ShowReplayCaption(const std::string& text, bool red) = 0;
  virtual void HideReplayCaption() = 0;
  virtual void ShowSkipButton(bool show) = 0;

  // Pause screen; needLine is empty in the first innings.
  virtual void ShowPauseScreen(const std::string& scoreLine, const std::string& needLine) = 0;
  virtual void HidePauseScreen() = 0;

  // Batsman cards after a wicket (dismissed batsman's information, incoming batsman's record).
  virtual void ShowBatsmanInfo(int playerIndex) = 0;
  virtual void ShowBatsmanRecord(int playerIndex) = 0;
  virtual void HideBatsmanCards() = 0;

  // The second-chance popup with its fill bar emptying over the offer's time.
  virtual void ShowSecondChance(const std::string& kind, float seconds) = 0;
  virtual void HideSecondChance() = 0;

  // The score-generation panel after simulated overs: its fill runs up while the score and
  // the wickets count up to the innings' figures. The match model ends it after its time.
  virtual void ShowScoreGeneration(int runs, int wickets) { (void)runs, (void)wickets; }
  virtual void HideScoreGeneration() {}
};

}  // namespace crease
