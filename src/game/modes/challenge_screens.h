#pragma once
// The challenge pages: the super-over level page (SOLevelSelectionPage), the chase ladder's
// main-level and sub-level pages (CTMenuScreen, CTLevelSelectionPage), and the two result
// screens (SuperOverResult, SuperChaseResult).
#include <functional>
#include <string>

#include "engine/ui/ui_root.h"
#include "game/modes/challenges.h"
#include "game/modes/mode_context.h"

namespace crease {

class SOLevelSelectionPage {
 public:
  SOLevelSelectionPage(engine::ui::UiRoot& ui, ModeContext& context);
  // Loads the ladder and shows the 18 levels, locked ones disabled.
  void ShowMe();
  void HideMe();
  // A level button: shows the level's task; "PLAY" then starts it.
  void LevelSelected(int level);
  std::function<void()> onPlay;

 private:
  void Play();
  engine::ui::UiRoot& ui_;
  ModeContext& context_;
  SuperOverLadder ladder_;
  engine::ui::Panel& panel_;
  int selected_ = -1;
};

class CTLevelSelectionPage {
 public:
  CTLevelSelectionPage(engine::ui::UiRoot& ui, ModeContext& context);
  // The sub-levels of the main level chosen (CTLevelId), with their target ranges.
  void ShowMe();
  void HideMe();
  void LevelSelected(int sub);
  std::function<void()> onPlay;
  std::function<void()> onBack;

 private:
  engine::ui::UiRoot& ui_;
  ModeContext& context_;
  ChaseLadder ladder_;
  engine::ui::Panel& panel_;
};

class CTMenuScreen {
 public:
  CTMenuScreen(engine::ui::UiRoot& ui, ModeContext& context);
  void ShowMe();
  void HideMe();
  void LevelSelected(int main);

 private:
  engine::ui::UiRoot& ui_;
  ModeContext& context_;
  ChaseLadder ladder_;
  engine::ui::Panel& panel_;
};

// What a challenge over earned in arcade XP (fours 48, sixes 72, fifties 120, centuries 240,
// each over 12), from the mode's match counters.
int ChallengeArcadeXP(ModeContext& context, int mode);
// The arcade XP of the arcade match just played (modes 4 to 6), counted into the week; its
// counters are used up. The caller saves it.
int TakeArcadeXP(ModeContext& context, int mode);

class SuperOverResult {
 public:
  SuperOverResult(engine::ui::UiRoot& ui, ModeContext& context);
  // After the over: won (the level's test held) or failed. Records a won level.
  void ShowMe(bool won);
  void HideMe();
  int arcadeXP() const { return arcadeXP_; }
  std::function<void()> onPlay;  // next level or replay: the ground starts the over
  std::function<void()> onDone;  // OK: back to the level page

 private:
  void GoNextLevel();
  void ReplayThisLevel();
  void MatchstatsScreenOKButton();
  // The over's arcade XP is credited once, whichever button leaves the screen.
  void CreditArcadeXP();
  engine::ui::UiRoot& ui_;
  ModeContext& context_;
  SuperOverLadder ladder_;
  engine::ui::Panel& panel_;
  int arcadeXP_ = 0;
};

class SuperChaseResult {
 public:
  SuperChaseResult(engine::ui::UiRoot& ui, ModeContext& context);
  // replay: the sub-level was replayed from this screen and is not counted again.
  void ShowMe(bool won, bool replay = false);
  void HideMe();
  int arcadeXP() const { return arcadeXP_; }
  std::function<void()> onLevels;  // next, replay and OK return to the level pages

 private:
  engine::ui::UiRoot& ui_;
  ModeContext& context_;
  ChaseLadder ladder_;
  engine::ui::Panel& panel_;
  int arcadeXP_ = 0;
};

}  // namespace crease
