/*
 * Gives the painter its colours through functions that keep no state. A name or a panel's role is
 * first turned into a base colour, which Lighter may brighten for hover and Rgba then fades by the
 * element's alpha. Names without an entry fall back to a default, or for pictures to a colour
 * computed from the name.
 */
#include "desktop/ui_palette.h"

#include <algorithm>

namespace desktop {

// Only the top byte changes, rounded to the nearest: kCard's 225 at alpha 0.5 is 112.5 and becomes
// 113.
uint32_t Rgba(uint32_t colour, float alpha) {
  const float a = static_cast<float>(colour >> 24) * std::clamp(alpha, 0.0f, 1.0f);
  return (colour & 0x00ffffffu) | (static_cast<uint32_t>(a + 0.5f) << 24);
}

// Moves each channel a quarter of the way to 255, so it cannot overflow: 46 becomes 98 and 255
// stays. The alpha is kept.
uint32_t Lighter(uint32_t c) {
  auto up = [](uint32_t v) { return std::min<uint32_t>(255, v + (255 - v) / 4); };
  return (c & 0xff000000u) | (up((c >> 16) & 0xff) << 16) | (up((c >> 8) & 0xff) << 8) | up(c & 0xff);
}

uint32_t TextColour(const std::string& name) {
  if (name == "red") return Rgb(235, 64, 52);
  if (name == "grey" || name == "disabled") return kTextDim;
  if (name == "green" || name == "enabled") return Rgb(120, 220, 140);
  if (name == "selected" || name == "highlight") return kGold;
  return kText;
}

uint32_t ButtonColour(const std::string& name) {
  if (name == "selected" || name == "highlight") return Rgb(200, 140, 30);
  if (name == "green") return Rgb(30, 120, 60);
  if (name == "grey" || name == "disabled") return kButtonDisabled;
  if (name == "red") return Rgb(180, 50, 40);
  return kAccent;
}

uint32_t PictureColour(const std::string& picture) {
  if (picture == "strip") return Rgb(12, 20, 40, 230);
  if (picture == "fillbar" || picture == "progress" || picture == "loading") return kAccent;
  if (picture == "coin" || picture == "prize") return kGold;
  if (picture == "ball") return Rgb(200, 30, 30);
  if (picture == "bat") return Rgb(222, 196, 140);
  // A flag or another named picture: a colour of its own, the same every run.
  uint32_t h = 2166136261u;
  for (unsigned char c : picture) h = (h ^ c) * 16777619u;
  // Each channel takes other bits of the hash and lands in 60..219, which keeps it away from both
  // black and white.
  return Rgb(static_cast<uint8_t>(60 + h % 160), static_cast<uint8_t>(60 + (h >> 8) % 160),
             static_cast<uint8_t>(60 + (h >> 16) % 160));
}

// Climbs to the ancestor right below the root, the screen, so everything inside one screen gets
// the same answer.
bool IsOverlay(const engine::ui::Element& e, bool overGround) {
  const engine::ui::Element* top = &e;
  while (top->parent() && top->parent()->parent()) top = top->parent();
  if (top->name() == "Scoreboard" || top->name() == "Replay") return true;
  if (!overGround || top->modal()) return false;
  const engine::ui::Rect r = top->ScreenRect();
  return r.width >= engine::ui::kCanvasWidth && r.height >= engine::ui::kCanvasHeight;
}

// The order of the tests decides: a popup keeps its card even over the ground, and a panel in an
// overlay stays undrawn even when it names a colour.
PanelPaint PanelLook(const engine::ui::Element& panel, int depth, bool overGround) {
  if (panel.modal()) return {kCard, kCardEdge};
  if (IsOverlay(panel, overGround)) return {};
  if (panel.colour() == "grey" || panel.colour() == "disabled") return {Rgb(60, 64, 76, 160), 0};
  if (panel.colour() == "green" || panel.colour() == "enabled") return {Rgb(30, 110, 60, 180), 0};
  if (panel.colour() == "selected" || panel.colour() == "highlight") return {Rgb(120, 90, 20, 200), 0};
  if (depth == 1) return {kCard, 0};
  return {};
}

}  // namespace desktop
