#pragma once
// The quit confirmation over the pause screen: quitting leaves the match where its last ball
// left it (it stays saved and can be resumed from the menus), staying goes back to the pause.
#include <functional>

#include "engine/ui/ui_root.h"

namespace crease {

class QuitConfirm {
 public:
  static constexpr const char* kPanel = "GameQuitConfirm";
  explicit QuitConfirm(engine::ui::UiRoot& ui);
  ~QuitConfirm();

  void Show();
  void Hide();
  bool shown() const;

  std::function<void()> onQuit;  // the match model's GameQuitted
  std::function<void()> onStay;  // back to the pause screen

 private:
  engine::ui::UiRoot& ui_;
  engine::ui::Panel* panel_ = nullptr;
};

}  // namespace crease
