#pragma once
// The notice the economy screens raise (insufficient coins, no internet, no video ...): a
// modal panel with a title, a text and one button, built once per screen.
#include <functional>
#include <string>

#include "engine/ui/ui_root.h"

namespace crease {

class EconomyPopup {
 public:
  EconomyPopup(engine::ui::Element& parent, const std::string& name);
  // Shows the notice; `onButton` runs (after the notice closes) when its button is pressed.
  void Show(const std::string& title, const std::string& text, const std::string& button = "OK",
            std::function<void()> onButton = {});
  void Hide() { panel_.SetVisible(false); }
  bool shown() const { return panel_.visible(); }
  const std::string& title() const { return title_.text(); }
  const std::string& text() const { return text_.text(); }

 private:
  engine::ui::Panel& panel_;
  engine::ui::Label& title_;
  engine::ui::Label& text_;
  engine::ui::Button& button_;
  std::function<void()> onButton_;
};

}  // namespace crease
