#include "game/presentation/target_screen.h"

namespace crease {

using engine::ui::Anchor;
using engine::ui::Button;
using engine::ui::Label;
using engine::ui::Panel;

TargetScreen::TargetScreen(engine::ui::UiRoot& ui) : ui_(ui) {
  panel_ = &ui_.Add<Panel>(kPanel);
  panel_->SetLayout({Anchor::Center, 0, 0, 800, 360});
  panel_->Add<Label>("Text").SetLayout({Anchor::Top, 0, 60, 720, 120});
  Button& go = panel_->Add<Button>("Continue");
  go.SetLayout({Anchor::Bottom, 0, -30, 220, 60});
  go.SetHandler([this] {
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
