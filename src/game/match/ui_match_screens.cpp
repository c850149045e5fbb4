/*
 * Turns the match model's display requests into calls on concrete screens, and button presses into
 * calls on the model. The constructor creates the screens in drawing order and keeps plain
 * pointers to them; Attach then supplies the model and clock that the button callbacks and banner
 * timers use. Most methods forward to one screen, while those for cards, target and result also
 * hide whatever must not stay visible beside them.
 */
#include "game/match/ui_match_screens.h"

namespace crease {

UiMatchScreens::UiMatchScreens(engine::ui::UiRoot& ui, engine::Tweener& tweener,
                               std::vector<std::string> flagPictures)
    : ui_(ui) {
  // Passed by copy, because the pause screen below still needs the names and takes them by move.
  scoreboard_ = &ui_.AddScreen<Scoreboard>(ui_, feed_, flagPictures);
  battingCard_ = &ui_.AddScreen<BattingScoreCard>(ui_);
  bowlingCard_ = &ui_.AddScreen<BowlingScoreCard>(ui_, picker_);
  target_ = &ui_.AddScreen<TargetScreen>(ui_);
  gameOver_ = &ui_.AddScreen<GameOverScreen>(ui_);
  summary_ = &ui_.AddScreen<MatchSummary>(ui_);
  animation_ = &ui_.AddScreen<MatchAnimation>(ui_);
  caption_ = &ui_.AddScreen<ReplayCaption>(ui_);
  batsmen_ = &ui_.AddScreen<BatsmanCards>(ui_);
  // The popups last, so that they are drawn over everything else.
  pause_ = &ui_.AddScreen<PauseScreen>(ui_, std::move(flagPictures));
  secondChance_ = &ui_.AddScreen<SecondChancePopup>(ui_, tweener);
  quitConfirm_ = &ui_.AddScreen<QuitConfirm>(ui_);

  // Needs no model, so it is set here and not in Attach.
  gameOver_->onContinue = [this] {
    gameOver_->Hide();
    summary_->Show();
  };
}

void UiMatchScreens::Attach(GameModel& model, MatchClock& clock) {
  // The callbacks below read model_ when a button is pressed, so Attach must run before any of
  // those buttons can be used.
  model_ = &model;
  clock_ = &clock;
  feed_.Attach(&model);
  picker_.Attach(&model.BowlingCard());
  battingCard_->onContinue = [this] { model_->BattingCardContinue(); };
  bowlingCard_->onContinue = [this] { model_->BowlingCardContinue(); };
  target_->onContinue = [this] { model_->TargetScreenContinue(); };
  caption_->onSkip = [this] { model_->SkipReplay(); };
  pause_->onResume = [this] { model_->GamePaused(false); };
  // Quitting from the pause screen asks first.
  pause_->onQuit = [this] { quitConfirm_->Show(); };
  quitConfirm_->onQuit = [this] {
    // The pause screen goes first, so it is no longer up when the model handles the quit.
    pause_->Hide();
    model_->GameQuitted();
  };
  secondChance_->onAccept = [this] { model_->RebowlSelected(); };
  secondChance_->onDecline = [this] { model_->DisableRVPopUp(); };
}

void UiMatchScreens::RunUpStarted() {
  // Hide(false) brings the strip back if it was hidden.
  scoreboard_->Hide(false);
  scoreboard_->BowlerToBatsman();
}

void UiMatchScreens::UpdateScoreCard() { scoreboard_->UpdateScoreCard(); }
void UiMatchScreens::HideScoreboard(bool hidden) { scoreboard_->Hide(hidden); }
void UiMatchScreens::HidePause(bool hidden) { scoreboard_->HidePause(hidden); }
void UiMatchScreens::ScoreboardNewOver() { scoreboard_->NewOver(); }
void UiMatchScreens::ShowTargetBox(bool show) { scoreboard_->ShowTargetScreen(show); }
void UiMatchScreens::ChaseTargetToWin() { scoreboard_->CTTargetToWin(); }

void UiMatchScreens::ResetCards() { HideCards(); }

void UiMatchScreens::RefreshCards() {
  battingCard_->Refresh();
  bowlingCard_->Refresh();
}

void UiMatchScreens::ShowBattingCard() {
  // The two cards exclude each other: showing one always hides the other first.
  bowlingCard_->Hide();
  battingCard_->Show();
}

void UiMatchScreens::ShowBowlingCard() {
  battingCard_->Hide();
  bowlingCard_->Show();
}

void UiMatchScreens::HideCards() {
  battingCard_->Hide();
  bowlingCard_->Hide();
}

void UiMatchScreens::CardsInningsCompleted() { RefreshCards(); }
void UiMatchScreens::RecordWicketOnCard() { battingCard_->Refresh(); }

void UiMatchScreens::ShowTargetScreen(const std::string& button, const std::string& text) {
  // A card left open would otherwise stay up together with the target screen.
  HideCards();
  target_->Show(button, text);
}

void UiMatchScreens::ShowGameOver() {
  HideCards();
  gameOver_->Show();
}

void UiMatchScreens::PlayAnimation(int type) {
  animation_->Play(type);
  // Each banner takes a new number, and its timer acts only if that number is still current. If
  // banner 2 starts while banner 1 is showing, the first timer does nothing; the second hides the
  // banner and reports to the model, so AnimationCompleted comes once, for the latest.
  const int serial = ++animationSerial_;
  // Without a clock the banner stays up and the model gets no completion call from here.
  if (!clock_) return;
  clock_->After(MatchAnimation::kSeconds, [this, serial] {
    if (serial != animationSerial_) return;
    animation_->Hide();
    if (model_) model_->AnimationCompleted();
  });
}

void UiMatchScreens::ShowReplayCaption(const std::string& text, bool red) {
  caption_->ShowCaption(text, red);
}
void UiMatchScreens::HideReplayCaption() { caption_->HideCaption(); }
void UiMatchScreens::ShowSkipButton(bool show) { caption_->ShowSkipButton(show); }

void UiMatchScreens::ShowPauseScreen(const std::string& scoreLine, const std::string& needLine) {
  pause_->Show(scoreLine, needLine);
}
void UiMatchScreens::HidePauseScreen() { pause_->Hide(); }

void UiMatchScreens::ShowBatsmanInfo(int playerIndex) { batsmen_->ShowInfo(playerIndex); }
void UiMatchScreens::ShowBatsmanRecord(int playerIndex) { batsmen_->ShowRecord(playerIndex); }
void UiMatchScreens::HideBatsmanCards() { batsmen_->Hide(); }

void UiMatchScreens::ShowSecondChance(const std::string& kind, float seconds) {
  secondChance_->Show(kind, seconds);
}
void UiMatchScreens::HideSecondChance() { secondChance_->Hide(); }

}  // namespace crease
