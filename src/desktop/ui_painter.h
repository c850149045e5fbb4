#pragma once
// Draws the engine's UI model every frame with Dear ImGui's draw lists and the DejaVu font,
// in the game's own plain look: dark cards for screens, rounded buttons in the game's green,
// labels in white. It only draws; input goes back to the model through UiRoot (ClickAt).
#include <string>

#include "desktop/canvas_view.h"
#include "engine/ui/ui_root.h"

struct ImDrawList;
struct ImFont;

namespace desktop {

class UiPainter {
 public:
  UiPainter() = default;
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Starts Dear ImGui on the current OpenGL context with the font file. False with a message.
  bool Init(const std::string& fontPath, const std::string& boldFontPath, std::string* error);
  // A new frame for a drawable of that size; the pointer (pixels, y down) for hover looks.
  void BeginFrame(int width, int height, float pointerX, float pointerY);
  // The whole model as a person sees it; `overGround` when the ground is drawn behind it.
  void Paint(const engine::ui::UiRoot& ui, bool overGround);
  // Draws what this frame painted.
  void EndFrame();

  const CanvasView& View() const { return view_; }
  ImDrawList* DrawList() const;
  // Text centred in a pixel rect, the font size fitted to its height and width.
  void Text(float x, float y, float w, float h, const std::string& text, unsigned colour, bool bold = true,
            float maxPixels = 0);
  ImFont* Font(bool bold) const { return bold ? bold_ : regular_; }

 private:
  void PaintBelow(const engine::ui::Element& e, int depth);
  // `placed`: where the renderer sets an element the screen gave no place (null: its own).
  void PaintOne(const engine::ui::Element& e, int depth, const engine::ui::Rect* placed);

  bool started_ = false;
  CanvasView view_;
  float pointerX_ = -1, pointerY_ = -1;
  bool overGround_ = false;
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
};

}  // namespace desktop
