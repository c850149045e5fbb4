#include "game/presentation/target_screen.h"

#include "game/presentation/screen_kit.h"

namespace crease {

TargetScreen::TargetScreen(engine::ui::UiRoot& ui) : ui_(ui) {
  panel_ = &AddPanel(ui_.root(), kPanel, {Anchor::Center, 0, 0, 800, 360});
  AddLabel(*panel_, "Text", {Anchor::Top, 0, 60, 720, 120});
  // The button's text comes with each break.
  AddButton(*panel_, "Continue", "", {Anchor::Bottom, 0, -30, 220, 60}, [this] {
    // The break ends once; a second press while the second innings starts does nothing.
    if (!shown()) return;
    Hide();
    if (onContinue) onContinue();
  });
  panel_->SetVisible(false);
}

TargetScreen::~TargetScreen() { ui_.root().Remove(kPanel); }

void TargetScreen::Show(const std::string& button, const std::string& text) {
  panel_->Get<Label>("Text").SetText(text);
  panel_->Get<Button>("Continue").SetText(button);
  panel_->SetVisible(true);
}

void TargetScreen::Hide() { panel_->SetVisible(false); }

bool TargetScreen::shown() const { return panel_->IsShown(); }

}  // namespace crease
