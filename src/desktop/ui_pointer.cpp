/*
 * Follows one press from Down to Up. Down keeps the path of the control it hit, or "/" when it hit
 * the UI off any control; Up clicks only if the same path is under the pointer again.
 */
#include "desktop/ui_pointer.h"

namespace desktop {

namespace {

bool IsControl(const engine::ui::Element* e) {
  return e && (e->kind() == engine::ui::Kind::Button || e->kind() == engine::ui::Kind::Toggle ||
               e->kind() == engine::ui::Kind::TextInput);
}

}  // namespace

bool UiPointer::Down(const engine::ui::UiRoot& ui, float x, float y) {
  pressed_.clear();
  const engine::ui::Element* e = ui.ElementAt(x, y);
  if (!e) return false;
  // A popup or a backdrop swallows the press even off its controls.
  pressed_ = IsControl(e) ? e->Path() : std::string("/");
  return true;
}

bool UiPointer::Up(engine::ui::UiRoot& ui, float x, float y) {
  if (pressed_.empty()) return false;
  const std::string pressed = pressed_;
  pressed_.clear();
  const engine::ui::Element* e = ui.ElementAt(x, y);
  // Comparing paths rather than a kept pointer lets the element be destroyed or rebuilt during the
  // press.
  if (pressed != "/" && e && e->Path() == pressed) ui.ClickAt(x, y);
  return true;
}

}  // namespace desktop
