#pragma once
// A press of the mouse or a finger on the UI model, as a person makes it: the control under
// the pointer when it goes down is pressed when the pointer comes up over it again. A press
// that starts on a control belongs to the UI and not to the ground (it never locks a meter or
// starts a swipe); one that starts elsewhere is the ground's.
#include <string>

#include "engine/ui/ui_root.h"

namespace desktop {

class UiPointer {
 public:
  // The pointer went down at a canvas point. True when the press is the UI's.
  bool Down(const engine::ui::UiRoot& ui, float x, float y);
  // The pointer came up at a canvas point. True when the press was the UI's; the control is
  // clicked when the pointer is still over it.
  bool Up(engine::ui::UiRoot& ui, float x, float y);
  // Forgets a press (the scene changed under it).
  void Reset() { pressed_.clear(); }

 private:
  std::string pressed_;  // the path of the control the press began on
};

}  // namespace desktop
