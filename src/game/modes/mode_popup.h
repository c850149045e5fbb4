#pragma once
// The small popup the mode screens share: a notice with OK ("INSUFFICIENT TICKETS"), or a
// question with YES and NO ("RESET TOURNAMENT"). The page name it stands for is written to
// CONTROLLER::pageName while it shows; closing it puts the previous page back.
#include <functional>
#include <string>

#include "engine/ui/ui_root.h"

namespace crease {

class ModePopup {
 public:
  explicit ModePopup(engine::ui::UiRoot& ui);
  void ShowNotice(const std::string& page, const std::string& title, const std::string& message);
  void Ask(const std::string& page, const std::string& title, const std::string& message,
           std::function<void()> onYes);
  void Close();
  bool shown() const { return panel_.visible(); }

 private:
  engine::ui::Panel& panel_;
  engine::ui::Label& title_;
  engine::ui::Label& message_;
  engine::ui::Button& ok_;
  engine::ui::Button& yes_;
  engine::ui::Button& no_;
  std::function<void()> onYes_;
  std::string previousPage_;
};

// The notice every screen shows when the balance does not cover a fee.
void ShowInsufficientTickets(engine::ui::UiRoot& ui);

}  // namespace crease
