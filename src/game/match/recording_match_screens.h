/*
 * Answers the model's screen requests in two ways: as text lines appended to calls in the order
 * they came, and as fields that hold only the latest state. The lines tell a test what happened,
 * the fields what stands now. A requested animation sits in a single slot until whoever drives the
 * match takes it and reports its end to the model.
 */
#pragma once
// MatchScreens that draw nothing and keep a line per call: the headless tools run matches with
// them, tests read the calls, and a requested animation waits until someone ends it.
#include <string>
#include <vector>

#include "game/match/match_screens.h"

namespace crease {

class RecordingMatchScreens : public MatchScreens {
 public:
  void UpdateScoreCard() override { Note("UpdateScoreCard"); }
  void HideScoreboard(bool hidden) override { Note(hidden ? "HideScoreboard" : "ShowScoreboard"); }
  void HidePause(bool hidden) override { pauseButtonHidden = hidden; }
  void ScoreboardNewOver() override { Note("ScoreboardNewOver"); }
  void ShowTargetBox(bool show) override { Note(show ? "ShowTargetBox" : "HideTargetBox"); }
  void ChaseTargetToWin() override { Note("ChaseTargetToWin"); }
  void ResetCards() override { Note("ResetCards"); }
  // Leaves no line, so Saw cannot tell whether the cards were refreshed.
  void RefreshCards() override {}
  void ShowBattingCard() override { Note("ShowBattingCard"); }
  void ShowBowlingCard() override { Note("ShowBowlingCard"); }
  void HideCards() override { Note("HideCards"); }
  void CardsInningsCompleted() override { Note("CardsInningsCompleted"); }
  void RecordWicketOnCard() override { Note("RecordWicketOnCard"); }
  void ShowTargetScreen(const std::string& button, const std::string& text) override {
    targetButton = button;
    targetText = text;
    Note("ShowTargetScreen");
  }
  void ShowGameOver() override { Note("ShowGameOver"); }
  // There is one slot only: a second request before the first is taken replaces it, though both
  // leave a line, such as "PlayAnimation 2" for a wicket.
  void PlayAnimation(int type) override {
    pendingAnimation = type;
    Note("PlayAnimation " + std::to_string(type));
  }
  void ShowReplayCaption(const std::string& text, bool red) override {
    replayCaption = text;
    replayCaptionRed = red;
  }
  void HideReplayCaption() override { replayCaption.clear(); }
  void ShowSkipButton(bool show) override { skipButtonShown = show; }
  void ShowPauseScreen(const std::string& scoreLine, const std::string& needLine) override {
    pauseScoreLine = scoreLine;
    pauseNeedLine = needLine;
    pauseShown = true;
  }
  void HidePauseScreen() override { pauseShown = false; }
  void ShowBatsmanInfo(int playerIndex) override { Note("ShowBatsmanInfo " + std::to_string(playerIndex)); }
  void ShowBatsmanRecord(int playerIndex) override { Note("ShowBatsmanRecord " + std::to_string(playerIndex)); }
  void HideBatsmanCards() override {}
  // The kind stays set until HideSecondChance clears it; the offer's time is not kept.
  void ShowSecondChance(const std::string& kind, float) override {
    secondChanceKind = kind;
    Note("ShowSecondChance " + kind);
  }
  void HideSecondChance() override {
    secondChanceKind.clear();
    Note("HideSecondChance");
  }
  void ShowScoreGeneration(int runs, int wickets) override {
    Note("ShowScoreGeneration " + std::to_string(runs) + "/" + std::to_string(wickets));
  }
  void HideScoreGeneration() override { Note("HideScoreGeneration"); }

  // Takes the animation that waits for its end (-1 when none).
  int TakePendingAnimation() {
    // Reading empties the slot, so a request is ended once: after a six the first call gives 1 and
    // the next gives -1.
    int type = pendingAnimation;
    pendingAnimation = -1;
    return type;
  }
  bool Saw(const std::string& call) const;
  // Drops the lines only; the state fields and a waiting animation stay.
  void Clear() { calls.clear(); }

  std::vector<std::string> calls;
  // When false no lines are added, so a long run does not grow calls; the fields are still
  // updated.
  bool keepCalls = true;
  // None is -1 because 0 is a real type, the four.
  int pendingAnimation = -1;
  bool pauseButtonHidden = false;
  bool skipButtonShown = false;
  bool pauseShown = false;
  bool replayCaptionRed = false;
  std::string replayCaption, targetButton, targetText, pauseScoreLine, pauseNeedLine;
  std::string secondChanceKind;

 private:
  void Note(std::string call) {
    if (keepCalls) calls.push_back(std::move(call));
  }
};

}  // namespace crease
