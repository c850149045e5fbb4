#pragma once
// Escape and Backspace in the menus: the screen on top goes back the way its own back or
// close button takes it, that button pressed through the UI model as a click would press it
// (so its click sounds and refusals are a click's). On the main menu itself, with nothing to
// go back to, the window asks whether to quit.
#include <functional>
#include <string>

#include "engine/ui/ui_root.h"

namespace desktop {

// The back, close or cancel button a person could press now on the screen on top; empty
// when none is there.
std::string TopBackButton(const engine::ui::UiRoot& ui);

// "Quit the game?" over the main menu: QUIT leaves, KEEP PLAYING (its close button) stays.
class QuitGamePrompt {
 public:
  static constexpr const char* kPanel = "QuitGame";
  QuitGamePrompt(engine::ui::UiRoot& ui, std::function<void()> onQuit);
  void Show();
  bool shown() const;

 private:
  engine::ui::Panel* panel_;
};

// One press of Escape on the menus' `ui`: its top back button is pressed, or on the main
// menu the prompt shows. False when neither could be done (a screen that cannot be left).
bool GoBack(engine::ui::UiRoot& ui, QuitGamePrompt& prompt);

}  // namespace desktop
