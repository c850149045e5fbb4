#pragma once
// The pause screen: both teams with their flags, the score line, the runs still needed in
// the second innings, and the resume, quit and skip-overs buttons.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_root.h"

namespace crease {

class PauseScreen {
 public:
  static constexpr const char* kPanel = "PauseScreen";
  PauseScreen(engine::ui::UiRoot& ui, std::vector<std::string> flagPictures);
  ~PauseScreen();

  // The lines as the match model gives them; an empty need line hides that line.
  void Show(const std::string& scoreLine, const std::string& needLine);
  // Builds both lines from the records and the match model's score and overs texts.
  void ShowForMatch(const std::string& scoreStr, const std::string& oversStr);
  void Hide();
  bool shown() const;

  std::function<void()> onResume;
  std::function<void()> onQuit;
  std::function<void()> onSkip;             // the simulated overs
  std::function<bool()> ballReleased = [] { return false; };

 private:
  void Skip();
  engine::ui::UiRoot& ui_;
  std::vector<std::string> flagPictures_;
  engine::ui::Panel* panel_ = nullptr;
};

}  // namespace crease
