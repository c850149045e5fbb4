/*
 * Creates elements under a parent and fills them in through their ordinary setters. The parent
 * owns the result, so the returned reference is good until that element is removed.
 */
#include "engine/ui/builders.h"

#include <utility>

namespace engine::ui {

Panel& AddPanel(Element& parent, std::string name, const Layout& layout) {
  Panel& panel = parent.Add<Panel>(std::move(name));
  panel.SetLayout(layout);
  return panel;
}

Panel& AddPopup(Element& parent, std::string name, const Layout& layout) {
  Panel& popup = AddPanel(parent, std::move(name), layout);
  // The modal flag is all that sets a popup apart from a panel; UiRoot searches the shown elements
  // for it.
  popup.SetModal(true);
  return popup;
}

Label& AddLabel(Element& parent, std::string name, const Layout& layout, std::string text) {
  Label& label = parent.Add<Label>(std::move(name));
  label.SetLayout(layout);
  label.SetText(std::move(text));
  return label;
}

Button& AddButton(Element& parent, std::string name, std::string text, const Layout& layout,
                  Button::Handler handler) {
  Button& button = parent.Add<Button>(std::move(name));
  button.SetText(std::move(text));
  button.SetLayout(layout);
  button.SetHandler(std::move(handler));
  return button;
}

}  // namespace engine::ui
