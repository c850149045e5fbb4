/*
 * Walks the UI tree and draws it as plain shapes and text into ImGui's background draw list,
 * without using ImGui's widgets. Init has to succeed once with an OpenGL context current; after
 * that a frame runs BeginFrame, Paint and EndFrame in that order. BeginFrame sets the
 * canvas-to-pixel view and the pointer that PaintOne reads, and the palette supplies the colours.
 * Nothing is sent to OpenGL before EndFrame.
 */
#include "desktop/ui_painter.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "desktop/ui_palette.h"

namespace desktop {

using engine::ui::Element;
using engine::ui::Kind;

namespace {
// Where unplaced texts start in their panel and how tall each line is, in canvas units.
constexpr float kFlowTop = 70, kFlowLine = 40;
}  // namespace

// The renderer shuts down before the context because it keeps its data there. The OpenGL context
// has to be alive still, so the painter must go before the window does.
UiPainter::~UiPainter() {
  if (!started_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

// On each failure the ImGui context is destroyed here and started_ stays false, which leaves the
// destructor nothing to undo.
bool UiPainter::Init(const std::string& fontPath, const std::string& boldFontPath, std::string* error) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is stored
  io.LogFilename = nullptr;
  // One large size of each face; smaller texts are scaled down from it.
  // Latin text, the arrows of the key hints and a bullet.
  static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2190, 0x2193, 0x2022, 0x2022, 0};
  // ImGui keeps the pointer to the ranges and reads it when it builds the font atlas, after these
  // calls; that is why kRanges is static.
  regular_ = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), 40.0f, nullptr, kRanges);
  bold_ = io.Fonts->AddFontFromFileTTF(boldFontPath.c_str(), 40.0f, nullptr, kRanges);
  if (!regular_ || !bold_) {
    if (error) *error = "cannot read the font " + (regular_ ? boldFontPath : fontPath);
    ImGui::DestroyContext();
    return false;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    if (error) *error = "cannot start Dear ImGui's OpenGL 3 renderer";
    ImGui::DestroyContext();
    return false;
  }
  started_ = true;
  return true;
}

void UiPainter::BeginFrame(int width, int height, float pointerX, float pointerY) {
  ImGuiIO& io = ImGui::GetIO();
  // Kept at 1 or more so that a drawable of no size still gives ImGui a positive display size.
  io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
  // ImGui needs a positive time step, but nothing painted here is animated by it, so a constant
  // will do.
  io.DeltaTime = 1.0f / 60.0f;
  view_ = CanvasView::Fit(width, height);
  pointerX_ = pointerX;
  pointerY_ = pointerY;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

void UiPainter::EndFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImDrawList* UiPainter::DrawList() const { return ImGui::GetBackgroundDrawList(); }

// A width or height of 0 means there is no rect to centre in on that axis, and x or y is then the
// text's own left or top. The size starts from the height: a rect 40 pixels high at scale 1 gives
// 24.8.
void UiPainter::Text(float x, float y, float w, float h, const std::string& text, unsigned colour, bool bold,
                     float maxPixels) {
  if (text.empty()) return;
  ImFont* font = Font(bold);
  float size = std::clamp(h * 0.62f, 9.0f, maxPixels > 0 ? maxPixels : 34.0f * view_.scale);
  ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text.c_str());
  // Long texts shrink to their rect (and wrap only when they carry line breaks).
  if (w > 0 && extent.x > w * 0.96f) {
    // A text 300 pixels wide at size 24.8 in a rect 200 wide shrinks to 24.8 * 192 / 300, about
    // 15.9. The extent is then measured again, since the centring below depends on it. At the
    // floor of 8 a longer text runs out over both sides.
    size = std::max(8.0f, size * w * 0.96f / extent.x);
    extent = font->CalcTextSizeA(size, 1e9f, 0, text.c_str());
  }
  const float tx = w > 0 ? x + (w - extent.x) / 2 : x;
  const float ty = h > 0 ? y + (h - extent.y) / 2 : y;
  // Whole pixel positions keep the glyphs from blurring.
  DrawList()->AddText(font, size, ImVec2(std::round(tx), std::round(ty)), colour, text.c_str());
}

void UiPainter::Paint(const engine::ui::UiRoot& ui, bool overGround) {
  overGround_ = overGround;
  if (!ui.root().visible()) return;
  // The root itself is not painted. It counts as depth 0, which puts the screens at depth 1, where
  // PanelLook gives them their card.
  PaintBelow(ui.root(), 0);
}

// Each child is painted before its own children and siblings go in order, so what comes later in
// the tree lies on top.
void UiPainter::PaintBelow(const Element& e, int depth) {
  // Texts a screen gives no place of their own are set one under another in their panel,
  // below its title line.
  const engine::ui::Rect area = e.ScreenRect();
  float flowY = kFlowTop;
  for (size_t i = 0; i < e.ChildCount(); ++i) {
    const Element& child = e.ChildAt(i);
    // Skipping a child here skips everything below it too.
    if (!child.visible() || child.alpha() <= 0.0f) continue;
    const engine::ui::Layout& l = child.layout();
    if (child.kind() == Kind::Label && (l.width <= 0 || l.height <= 0) && area.width > 0 && area.height > 0 &&
        !static_cast<const engine::ui::Label&>(child).text().empty()) {
      // The first such text starts 70 units into the panel, the next at 114 and then 158; a panel
      // 400 wide leaves them 360. Empty labels are kept out by the test above, so they leave no
      // gap.
      const engine::ui::Rect placed{area.x + 20, area.y + flowY, area.width - 40, kFlowLine};
      flowY += kFlowLine + 4;
      PaintOne(child, depth + 1, &placed);
    } else {
      PaintOne(child, depth + 1, nullptr);
    }
    PaintBelow(child, depth + 1);
  }
}

void UiPainter::PaintOne(const Element& e, int depth, const engine::ui::Rect* placed) {
  const engine::ui::Rect r = placed ? *placed : e.ScreenRect();
  // An element without a size draws nothing, yet PaintBelow still goes on to its children, which
  // may have a place of their own.
  if (r.width <= 0 || r.height <= 0) return;
  const float alpha = e.EffectiveAlpha();
  const float x0 = view_.PixelX(r.x), y0 = view_.PixelY(r.y);
  const float x1 = view_.PixelX(r.x + r.width), y1 = view_.PixelY(r.y + r.height);
  const float w = x1 - x0, h = y1 - y0;
  // Capped at half the height, so a thin bar gets round ends instead of a radius larger than
  // itself.
  const float round = std::min(10.0f * view_.scale, h / 2);
  ImDrawList* dl = DrawList();
  // The right and bottom edges are left out, so two buttons that share an edge do not light up
  // together.
  const bool hover = pointerX_ >= x0 && pointerX_ < x1 && pointerY_ >= y0 && pointerY_ < y1;
  switch (e.kind()) {
    case Kind::Panel: {
      const auto look = PanelLook(e, depth, overGround_);
      if (look.fill) {
        // The shade covers the whole display and has to come before the card: it dims what was
        // painted so far and leaves the popup itself bright.
        if (e.modal()) dl->AddRectFilled(ImVec2(0, 0), ImGui::GetIO().DisplaySize, Rgba(kShade, alpha));
        dl->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), Rgba(look.fill, alpha), round);
        if (look.edge) dl->AddRect(ImVec2(x0, y0), ImVec2(x1, y1), Rgba(look.edge, alpha), round, 0, 2 * view_.scale);
      }
      break;
    }
    case Kind::Label: {
      const auto& label = static_cast<const engine::ui::Label&>(e);
      // A label holding a single space counts as empty, as its strip would show with nothing on
      // it.
      if (IsOverlay(e, overGround_) && !label.text().empty() && label.text() != " ")
        dl->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), Rgba(kCard, alpha), round / 2);
      // Labels placed directly on a screen are at depth 2 and come out bold; those in panels
      // further down use the regular face.
      Text(x0, y0, w, h, label.text(), Rgba(TextColour(e.colour()), alpha), depth <= 2);
      break;
    }
    case Kind::Button: {
      const auto& b = static_cast<const engine::ui::Button&>(e);
      const bool usable = b.interactable();
      uint32_t fill = usable ? ButtonColour(e.colour()) : kButtonDisabled;
      if (usable && hover) fill = Lighter(fill);
      // The shadow is the same shape 3 units lower and drawn first, so only its lower rim shows
      // under the button.
      dl->AddRectFilled(ImVec2(x0, y0 + 3 * view_.scale), ImVec2(x1, y1 + 3 * view_.scale), Rgba(kButtonShadow, alpha),
                        round);
      dl->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), Rgba(fill, alpha), round);
      Text(x0 + 4, y0, w - 8, h, b.text(), Rgba(usable ? kText : kTextDim, alpha));
      break;
    }
    case Kind::Image: {
      const auto& image = static_cast<const engine::ui::Image&>(e);
      const uint32_t colour = PictureColour(image.picture());
      dl->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), Rgba(kTrack, alpha), round / 2);
      // The bar grows from the left over its track: a fill of 0.25 on a bar 200 pixels wide
      // colours the first 50.
      if (image.fill() > 0)
        dl->AddRectFilled(ImVec2(x0, y0), ImVec2(x0 + w * image.fill(), y1), Rgba(colour, alpha), round / 2);
      break;
    }
    case Kind::Toggle: {
      const auto& t = static_cast<const engine::ui::Toggle&>(e);
      // In a rect 300 by 50 the box is 40 pixels wide, the mark of a toggle that is on is 24, and
      // the text is centred in the 248 pixels that start 52 from the left.
      const float box = std::min(h, w) * 0.8f;
      const float by = y0 + (h - box) / 2;
      dl->AddRectFilled(ImVec2(x0, by), ImVec2(x0 + box, by + box), Rgba(kTrack, alpha), box / 4);
      if (t.on())
        dl->AddRectFilled(ImVec2(x0 + box * 0.2f, by + box * 0.2f), ImVec2(x0 + box * 0.8f, by + box * 0.8f),
                          Rgba(kAccent, alpha), box / 6);
      Text(x0 + box * 1.3f, y0, w - box * 1.3f, h, t.text(), Rgba(t.interactable() ? kText : kTextDim, alpha));
      break;
    }
    case Kind::TextInput: {
      const auto& t = static_cast<const engine::ui::TextInput&>(e);
      dl->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), Rgba(kInputFill, alpha), round / 2);
      dl->AddRect(ImVec2(x0, y0), ImVec2(x1, y1), Rgba(kAccent, alpha), round / 2, 0, 2 * view_.scale);
      // The bar stands in for a caret and is only drawn, never added to the element's text.
      Text(x0 + 6, y0, w - 12, h, t.text() + "|", Rgba(kText, alpha), false);
      break;
    }
  }
}

}  // namespace desktop
