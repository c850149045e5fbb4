#pragma once
// One-call builders for the elements screens add most: an element with its place and, for
// controls, its text and handler. Each does exactly what the separate setters would.
#include <string>

#include "engine/ui/element.h"
#include "engine/ui/widgets.h"

namespace engine::ui {

// A panel at its place in the parent.
Panel& AddPanel(Element& parent, std::string name, const Layout& layout);
// A popup: a panel that takes all input while it is shown. Its visibility is left as it is.
Panel& AddPopup(Element& parent, std::string name, const Layout& layout);
// A label at its place, with its first text (none: empty).
Label& AddLabel(Element& parent, std::string name, const Layout& layout = {},
                std::string text = {});
// A button with its text, place and handler (none: pressing it does nothing).
Button& AddButton(Element& parent, std::string name, std::string text, const Layout& layout = {},
                  Button::Handler handler = {});

}  // namespace engine::ui
