#pragma once
// MatchScreens on the real screens of a scene's UI: the scoreboard strip, the batting and
// bowling cards (whose bowler buttons go through the model's bowler choice), the target
// screen, the result screen and the summary after it, the full-screen banners, the replay
// caption, the pause screen, the batsman cards and the second-chance popup. The screens are
// the scene's single instances, reached with ui.Screen<T>(); their buttons call back into the
// match model.
#include <string>
#include <vector>

#include "engine/time/tweener.h"
#include "engine/ui/ui_root.h"
#include "game/match/game_model.h"
#include "game/match/match_clock.h"
#include "game/match/match_screens.h"
#include "game/match/screen_adapters.h"
#include "game/presentation/batsman_cards.h"
#include "game/presentation/game_over_screen.h"
#include "game/presentation/match_animation.h"
#include "game/presentation/match_summary.h"
#include "game/presentation/pause_screen.h"
#include "game/presentation/quit_confirm.h"
#include "game/presentation/replay_caption.h"
#include "game/presentation/score_cards.h"
#include "game/presentation/scoreboard.h"
#include "game/presentation/second_chance_popup.h"
#include "game/presentation/target_screen.h"

namespace crease {

class UiMatchScreens : public MatchScreens {
 public:
  // Builds the screens on `ui` (set CONTROLLER up for the match first: the scoreboard reads
  // the mode when it is made). `flagPictures`: the names of the ground's flag pictures.
  UiMatchScreens(engine::ui::UiRoot& ui, engine::Tweener& tweener,
                 std::vector<std::string> flagPictures = {});

  // Connects the buttons to the model; the clock times the banners.
  void Attach(GameModel& model, MatchClock& clock);

  // The ground's run-up: the strip comes up with the bowler-to-batsman text.
  void RunUpStarted();

  void UpdateScoreCard() override;
  void HideScoreboard(bool hidden) override;
  void HidePause(bool hidden) override;
  void ScoreboardNewOver() override;
  void ShowTargetBox(bool show) override;
  void ChaseTargetToWin() override;
  void ResetCards() override;
  void RefreshCards() override;
  void ShowBattingCard() override;
  void ShowBowlingCard() override;
  void HideCards() override;
  void CardsInningsCompleted() override;
  void RecordWicketOnCard() override;
  void ShowTargetScreen(const std::string& button, const std::string& text) override;
  void ShowGameOver() override;
  void PlayAnimation(int type) override;
  void ShowReplayCaption(const std::string& text, bool red) override;
  void HideReplayCaption() override;
  void ShowSkipButton(bool show) override;
  void ShowPauseScreen(const std::string& scoreLine, const std::string& needLine) override;
  void HidePauseScreen() override;
  void ShowBatsmanInfo(int playerIndex) override;
  void ShowBatsmanRecord(int playerIndex) override;
  void HideBatsmanCards() override;
  void ShowSecondChance(const std::string& kind, float seconds) override;
  void HideSecondChance() override;

  engine::ui::UiRoot& ui() { return ui_; }

 private:
  engine::ui::UiRoot& ui_;
  GameModelFeed feed_;
  BowlerChoicePicker picker_;
  GameModel* model_ = nullptr;
  MatchClock* clock_ = nullptr;
  int animationSerial_ = 0;  // tells a stale banner timer from the current one

  Scoreboard* scoreboard_;
  BattingScoreCard* battingCard_;
  BowlingScoreCard* bowlingCard_;
  TargetScreen* target_;
  GameOverScreen* gameOver_;
  MatchSummary* summary_;
  MatchAnimation* animation_;
  ReplayCaption* caption_;
  PauseScreen* pause_;
  BatsmanCards* batsmen_;
  SecondChancePopup* secondChance_;
  QuitConfirm* quitConfirm_;
};

}  // namespace crease
