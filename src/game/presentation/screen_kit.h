#pragma once
// The words the screens and menus are written in: the UI model's element kinds and the
// builders that add an element with its place, text and handler in one call.
#include "engine/ui/builders.h"
#include "engine/ui/ui_root.h"

namespace crease {

using engine::ui::AddButton;
using engine::ui::AddLabel;
using engine::ui::AddPanel;
using engine::ui::AddPopup;
using engine::ui::Anchor;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::Panel;
using engine::ui::TextInput;
using engine::ui::Toggle;

}  // namespace crease
