#pragma once
// Scoreboard: the strip shown on the ground during play. It reads the records and the match
// model's score texts and writes its panel of the UI model: flag and abbreviation, score and
// overs, the two batsmen, the balls of the over, the power-play label, the target box, the
// strip text (bowler to batsman, the two teams, or what is still needed) and the challenge
// tab. One instance per ground scene.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ui_root.h"

namespace crease {

// What the scoreboard reads from (and asks of) the match model.
class ScoreboardFeed {
 public:
  virtual ~ScoreboardFeed() = default;
  virtual std::string ScoreStr() const = 0;
  virtual std::string OversStr() const = 0;
  // The deliveries of the current over, one text each, and their notes as
  // (position, suffix) pairs ("nb", "wd").
  virtual std::vector<std::string> OverBalls() const = 0;
  virtual std::vector<std::pair<int, std::string>> OverNotes() const = 0;
  // Empties the over's ball list and its notes (a new over).
  virtual void ResetOverBalls() = 0;
  // The pause button: the match model pauses the match and puts up the pause screen.
  virtual void PauseGame() = 0;
};

class Scoreboard {
 public:
  static constexpr const char* kPanel = "Scoreboard";
  static constexpr size_t kStartingCells = 15;

  // `flagPictures`: the names of the flag pictures the ground has.
  Scoreboard(engine::ui::UiRoot& ui, ScoreboardFeed& feed, std::vector<std::string> flagPictures);
  ~Scoreboard();

  void UpdateScoreCard();
  void Hide(bool hidden);
  void HidePause(bool hidden);
  void NewOver();
  void BowlerToBatsman();
  void HideStrip(bool keep);
  void TargetToWin();
  void CTTargetToWin();
  void ShowChallengeTitle();
  void UpdateSOTabText(const std::string& text);
  void UpdateStripText(const std::string& text);
  void ShowTargetScreen(bool show);
  void showFreeHitBg(bool freeHit);
  void pauseGame();
  void ShowStripBackground(bool show);

  // Which strip text is up when the bowling controls come and go.
  void BowlingControlsShown();
  void BowlingControlsHidden();

  int RequiredRun = 0;
  bool canShowTargetBg = false;
  bool keepScreenAwake = false;  // the device screen is kept on while the strip shows

  engine::ui::Panel& panel() { return *panel_; }

 private:
  void LayOutBallCells(size_t count);
  void AddCell(size_t index);

  engine::ui::UiRoot& ui_;
  ScoreboardFeed& feed_;
  std::vector<std::string> flagPictures_;
  engine::ui::Panel* panel_ = nullptr;
  engine::ui::Button* pause_ = nullptr;
  engine::ui::Image* flag_ = nullptr;
  engine::ui::Label* abbreviation_ = nullptr;
  engine::ui::Label* score_ = nullptr;
  engine::ui::Label* overs_ = nullptr;
  engine::ui::Label* batsmen_ = nullptr;
  engine::ui::Label* batsman2_ = nullptr;
  engine::ui::Label* powerPlay_ = nullptr;
  engine::ui::Panel* targetBox_ = nullptr;
  engine::ui::Label* target_ = nullptr;
  engine::ui::Image* stripBg_ = nullptr;
  engine::ui::Label* strip_ = nullptr;
  engine::ui::Panel* challengeTab_ = nullptr;
  engine::ui::Label* challenge_ = nullptr;
  engine::ui::Panel* balls_ = nullptr;
};

}  // namespace crease
