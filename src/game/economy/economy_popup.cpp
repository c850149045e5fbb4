/*
 * Builds a hidden notice with one button and reuses it, each Show replacing the texts and the
 * action waiting on the button.
 */
#include "game/economy/economy_popup.h"

#include "engine/ui/builders.h"

namespace crease {

using namespace engine::ui;

EconomyPopup::EconomyPopup(Element& parent, const std::string& name)
    : panel_(AddPopup(parent, name, {Anchor::Center, 0, 0, 560, 300})),
      title_(panel_.Add<Label>("Title")),
      text_(panel_.Add<Label>("Text")),
      button_(panel_.Add<Button>("OK")) {
  panel_.SetVisible(false);
  button_.SetLayout({Anchor::Bottom, 0, -20, 200, 60});
  button_.SetHandler([this] {
    panel_.SetVisible(false);
    // The action is moved out and the member cleared before it runs, so it may call Show again
    // with a new action without that being overwritten.
    auto then = std::move(onButton_);
    onButton_ = nullptr;
    if (then) then();
  });
}

void EconomyPopup::Show(const std::string& title, const std::string& text,
                        const std::string& button, std::function<void()> onButton) {
  title_.SetText(title);
  text_.SetText(text);
  button_.SetText(button);
  onButton_ = std::move(onButton);
  panel_.SetVisible(true);
}

}  // namespace crease
