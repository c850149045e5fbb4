/*
 * Keeps a replay's caption and skip button as two elements that start hidden and are shown
 * independently, so hiding the caption leaves the button as it was.
 */
#include "game/presentation/replay_caption.h"

#include "game/presentation/screen_kit.h"

namespace crease {

ReplayCaption::ReplayCaption(engine::ui::UiRoot& ui) : ui_(ui) {
  auto& panel = ui_.Add<Panel>(kPanel);
  caption_ = &AddLabel(panel, "Caption", {Anchor::Top, 0, 20, 400, 40});
  caption_->SetVisible(false);
  skip_ = &AddButton(panel, "Skip", "SKIP", {Anchor::BottomRight, -20, -20, 160, 56}, [this] {
    if (onSkip) onSkip();
  });
  skip_->SetVisible(false);
}

ReplayCaption::~ReplayCaption() { ui_.root().Remove(kPanel); }

void ReplayCaption::ShowCaption(const std::string& text, bool red) {
  // Text and colour are set before the label is made visible, and a repeated call simply replaces
  // both.
  caption_->SetText(text);
  caption_->SetColour(red ? "red" : "white");
  caption_->SetVisible(true);
}

void ReplayCaption::HideCaption() { caption_->SetVisible(false); }

void ReplayCaption::ShowSkipButton(bool show) { skip_->SetVisible(show); }

}  // namespace crease
