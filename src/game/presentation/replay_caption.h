#pragma once
// The caption of an action replay ("Action Replay", "3rd Umpire Replay") and its skip
// button. The match model decides the text and the blinking colour; the skip button calls
// back into it.
#include <functional>
#include <string>

#include "engine/ui/ui_root.h"

namespace crease {

class ReplayCaption {
 public:
  static constexpr const char* kPanel = "Replay";
  explicit ReplayCaption(engine::ui::UiRoot& ui);
  ~ReplayCaption();

  void ShowCaption(const std::string& text, bool red);
  void HideCaption();
  void ShowSkipButton(bool show);

  std::function<void()> onSkip;  // the match model's SkipReplay

 private:
  engine::ui::UiRoot& ui_;
  engine::ui::Label* caption_ = nullptr;
  engine::ui::Button* skip_ = nullptr;
};

}  // namespace crease
