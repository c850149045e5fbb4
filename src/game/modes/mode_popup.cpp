/*
 * Runs one reusable panel as either a notice or a question. Ask builds on ShowNotice and then
 * swaps the buttons, while OK, NO and YES all leave through Close, which restores the page name
 * saved on opening. The button handlers capture this, so the popup must stay at its address while
 * they can fire.
 */
#include "game/modes/mode_popup.h"

#include "engine/ui/builders.h"
#include "game/core/controller.h"

namespace crease {

using namespace engine::ui;

ModePopup::ModePopup(UiRoot& ui)
    : panel_(AddPopup(ui.root(), "ModePopup", {Anchor::Center, 0, 0, 640, 360})),
      title_(panel_.Add<Label>("Title")),
      message_(panel_.Add<Label>("Message")),
      ok_(panel_.Add<Button>("Ok")),
      yes_(panel_.Add<Button>("Yes")),
      no_(panel_.Add<Button>("No")) {
  panel_.SetVisible(false);
  ok_.SetText("OK");
  yes_.SetText("YES");
  no_.SetText("NO");
  ok_.SetHandler([this] { Close(); });
  no_.SetHandler([this] { Close(); });
  yes_.SetHandler([this] {
    // The action is taken out first because Close clears onYes_. Running it after Close lets it
    // open the popup again without being closed at once.
    std::function<void()> action = std::move(onYes_);
    Close();
    if (action) action();
  });
}

void ModePopup::ShowNotice(const std::string& page, const std::string& title,
                           const std::string& message) {
  previousPage_ = CONTROLLER::pageName;
  CONTROLLER::pageName = page;
  title_.SetText(title);
  message_.SetText(message);
  ok_.SetVisible(true);
  yes_.SetVisible(false);
  no_.SetVisible(false);
  panel_.SetVisible(true);
}

void ModePopup::Ask(const std::string& page, const std::string& title, const std::string& message,
                    std::function<void()> onYes) {
  ShowNotice(page, title, message);
  onYes_ = std::move(onYes);
  ok_.SetVisible(false);
  yes_.SetVisible(true);
  no_.SetVisible(true);
}

void ModePopup::Close() {
  // Closing a hidden popup must not write an old previousPage_ over the current page name.
  if (!panel_.visible()) return;
  panel_.SetVisible(false);
  onYes_ = nullptr;
  CONTROLLER::pageName = previousPage_;
}

void ShowInsufficientTickets(UiRoot& ui) {
  if (!ui.FindScreen<ModePopup>()) ui.AddScreen<ModePopup>(ui);
  ui.Screen<ModePopup>().ShowNotice("insuffPopup", "INSUFFICIENT TICKETS", "You need more Tickets!");
}

}  // namespace crease
