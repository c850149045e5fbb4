#pragma once
// The innings break: the target of the second innings in words, and one button ("BAT" or
// "BOWL", as the player's side starts the second innings) that begins it.
#include <functional>
#include <string>

#include "engine/ui/ui_root.h"

namespace crease {

class TargetScreen {
 public:
  static constexpr const char* kPanel = "Target";
  explicit TargetScreen(engine::ui::UiRoot& ui);
  ~TargetScreen();

  void Show(const std::string& button, const std::string& text);
  void Hide();
  bool shown() const;

  std::function<void()> onContinue;  // the match model's TargetScreenContinue

 private:
  engine::ui::UiRoot& ui_;
  engine::ui::Panel* panel_ = nullptr;
};

}  // namespace crease
