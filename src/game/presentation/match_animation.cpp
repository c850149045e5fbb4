/*
 * Shows a large banner for a match event and remembers its type until hidden. It keeps no timer,
 * so the caller must call Hide.
 */
#include "game/presentation/match_animation.h"

#include "game/presentation/screen_kit.h"

namespace crease {

MatchAnimation::MatchAnimation(engine::ui::UiRoot& ui) : ui_(ui) {
  panel_ = &AddPanel(ui_.root(), kPanel, {Anchor::Center, 0, 0, 1280, 720});
  AddLabel(*panel_, "Banner", {Anchor::Center, 0, 0, 800, 200});
  panel_->SetVisible(false);
}

MatchAnimation::~MatchAnimation() { ui_.root().Remove(kPanel); }

std::string MatchAnimation::BannerText(int type) {
  switch (type) {
    case 0: return "FOUR";
    case 1: return "SIX";
    case 2: return "WICKET";
    case 3: return "HAT-TRICK";
    default: return "";
  }
}

// An empty text marks an unknown type; returning early leaves any banner already up, and its type,
// unchanged.
void MatchAnimation::Play(int type) {
  const std::string text = BannerText(type);
  if (text.empty()) return;
  type_ = type;
  panel_->Get<Label>("Banner").SetText(text);
  panel_->SetVisible(true);
}

// -1 stands for no banner.
void MatchAnimation::Hide() {
  type_ = -1;
  panel_->SetVisible(false);
}

bool MatchAnimation::shown() const { return panel_->IsShown(); }

}  // namespace crease
