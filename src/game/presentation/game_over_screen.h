#pragma once
// The result screen at the end of a match: "YOU WON", "YOU LOST" or "MATCH TIED", the stage
// of the match and what the result means for the tournament, and the result in words. Its
// continue leads to the match summary. (The coins and XP of the match are paid elsewhere.)
#include <functional>
#include <string>

#include "engine/ui/ui_root.h"

namespace crease {

struct GameOverText {
  std::string headline;  // "YOU WON", "YOU LOST", "MATCH TIED"
  std::string status;    // "THE MATCH", "THE SEMI FINALS", ...
  std::string text;      // "You have qualified for ...", empty when the stage has none
  std::string result;    // "You won the match by 7 wickets", ...
};
// From the two sides, the mode and its tournament stage in CONTROLLER.
GameOverText MakeGameOverText();

class GameOverScreen {
 public:
  static constexpr const char* kPanel = "GameOver";
  explicit GameOverScreen(engine::ui::UiRoot& ui);
  ~GameOverScreen();

  void Show();
  void Hide();
  bool shown() const;

  std::function<void()> onContinue;

 private:
  engine::ui::UiRoot& ui_;
  engine::ui::Panel* panel_ = nullptr;
};

}  // namespace crease
