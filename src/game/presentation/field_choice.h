#pragma once
// The player's field for the overs his side bowls: the set's name ("Close Field 3", "Open
// Field 2") with "previous" and "next" to step it (only the close fields while the fielding
// restriction lasts). A free hit to the batsman who faced the no-ball keeps the field as it
// is, and the panel says so.
#include "engine/ui/ui_root.h"

namespace crease {

class FieldChoicePanel {
 public:
  static constexpr const char* kPanel = "FieldChoice";
  static constexpr const char* kLockedNotice = "The field cannot be changed for a free hit";
  explicit FieldChoicePanel(engine::ui::UiRoot& ui);
  ~FieldChoicePanel();

  // Shows the panel with the chosen set (CONTROLLER's fielderChangeIndex).
  void Show();
  void Hide();
  bool shown() const;

 private:
  void Step(bool next);
  void Refresh();

  engine::ui::UiRoot& ui_;
  engine::ui::Panel* panel_ = nullptr;
};

}  // namespace crease
