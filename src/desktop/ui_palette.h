#pragma once
// The game's colours for the UI model's elements, and what a colour name set by a screen
// ("red", "selected", "grey") becomes. Colours are 0xAABBGGRR, as Dear ImGui packs them.
#include <cstdint>
#include <string>

#include "engine/ui/element.h"

namespace desktop {

inline constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(b) << 16) | (static_cast<uint32_t>(g) << 8) | r;
}

inline constexpr uint32_t kText = Rgb(255, 255, 255);
inline constexpr uint32_t kTextDim = Rgb(170, 176, 190);
inline constexpr uint32_t kAccent = Rgb(46, 160, 90);          // the game's green
inline constexpr uint32_t kGold = Rgb(242, 190, 60);
inline constexpr uint32_t kCard = Rgb(16, 28, 52, 225);        // a screen's card
inline constexpr uint32_t kCardInner = Rgb(30, 46, 80, 200);
inline constexpr uint32_t kCardEdge = Rgb(242, 190, 60, 200);
inline constexpr uint32_t kShade = Rgb(0, 0, 0, 120);          // behind a popup
inline constexpr uint32_t kButtonDisabled = Rgb(80, 86, 100);
inline constexpr uint32_t kButtonShadow = Rgb(0, 0, 0, 110);
inline constexpr uint32_t kTrack = Rgb(20, 24, 34, 200);
inline constexpr uint32_t kInputFill = Rgb(8, 14, 28, 230);

// Multiplies the colour's alpha by `alpha` (0..1).
uint32_t Rgba(uint32_t colour, float alpha);
uint32_t Lighter(uint32_t colour);
uint32_t TextColour(const std::string& name);
uint32_t ButtonColour(const std::string& name);
// A picture's colour: the known ones by name, a team's flag a steady colour of its own.
uint32_t PictureColour(const std::string& picture);

struct PanelPaint {
  uint32_t fill = 0, edge = 0;  // 0: not drawn
};
// Screens (panels at the top of the tree) get a card; a popup a card with a gold edge; the
// panels inside a screen only lay their children out, unless a screen names a colour.
// `overGround`: the ground is drawn behind the UI (a match is on).
PanelPaint PanelLook(const engine::ui::Element& panel, int depth, bool overGround);
// Screens drawn over the ground in play (the scoreboard, the replay caption, and over the
// ground any screen that covers the whole canvas, such as the boundary banners): no card of
// their own, each text on a strip of its own instead so the ground shows between them.
bool IsOverlay(const engine::ui::Element& e, bool overGround);

}  // namespace desktop
