#include "game/presentation/replay_caption.h"

namespace crease {

using engine::ui::Anchor;

ReplayCaption::ReplayCaption(engine::ui::UiRoot& ui) : ui_(ui) {
  auto& panel = ui_.Add<engine::ui::Panel>(kPanel);
  caption_ = &panel.Add<engine::ui::Label>("Caption");
  caption_->SetLayout({Anchor::Top, 0, 20, 400, 40});
  caption_->SetVisible(false);
  skip_ = &panel.Add<engine::ui::Button>("Skip");
  skip_->SetText("SKIP");
  skip_->SetLayout({Anchor::BottomRight, -20, -20, 160, 56});
  skip_->SetHandler([this] {
    if (onSkip) onSkip();
  });
  skip_->SetVisible(false);
}

ReplayCaption::~ReplayCaption() { ui_.root().Remove(kPanel); }

void ReplayCaption::ShowCaption(const std::string& text, bool red) {
  caption_->SetText(text);
  caption_->SetColour(red ? "red" : "white");
  caption_->SetVisible(true);
}

void ReplayCaption::HideCaption() { caption_->SetVisible(false); }

void ReplayCaption::ShowSkipButton(bool show) { skip_->SetVisible(show); }

}  // namespace crease
