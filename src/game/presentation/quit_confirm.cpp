/*
 * Builds a hidden popup with two buttons, each of which closes it and then reports the choice
 * through its callback; the owner only calls Show.
 */
#include "game/presentation/quit_confirm.h"

#include "game/presentation/screen_kit.h"

namespace crease {

QuitConfirm::QuitConfirm(engine::ui::UiRoot& ui) : ui_(ui) {
  panel_ = &AddPopup(ui_.root(), kPanel, {Anchor::Center, 0, 0, 560, 260});
  AddLabel(*panel_, "Text", {Anchor::Top, 0, 40, 500, 100},
           "Quit this match? It stays saved and can be resumed later.");
  AddButton(*panel_, "Yes", "QUIT", {Anchor::BottomLeft, 40, -20, 220, 60}, [this] {
    // Closing first means the callback finds the popup already hidden. onQuit is tested at the
    // press, so it may be set after construction or left empty.
    Hide();
    if (onQuit) onQuit();
  });
  AddButton(*panel_, "No", "KEEP PLAYING", {Anchor::BottomRight, -40, -20, 220, 60}, [this] {
    Hide();
    if (onStay) onStay();
  });
  panel_->SetVisible(false);
}

QuitConfirm::~QuitConfirm() { ui_.root().Remove(kPanel); }

void QuitConfirm::Show() { panel_->SetVisible(true); }
void QuitConfirm::Hide() { panel_->SetVisible(false); }
bool QuitConfirm::shown() const { return panel_->IsShown(); }

}  // namespace crease
