/*
 * Fits the UI canvas into a window by the smaller of the two axis ratios; a 1280x1024 window gives
 * scale 1 and bars of 152 pixels above and below.
 */
#include "desktop/canvas_view.h"

#include <algorithm>

namespace desktop {

CanvasView CanvasView::Fit(int width, int height) {
  CanvasView v;
  // At least one pixel each way keeps the scale above zero, as CanvasX and CanvasY divide by it.
  const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  v.scale = std::min(w / engine::ui::kCanvasWidth, h / engine::ui::kCanvasHeight);
  v.offsetX = (w - engine::ui::kCanvasWidth * v.scale) / 2;
  v.offsetY = (h - engine::ui::kCanvasHeight * v.scale) / 2;
  return v;
}

}  // namespace desktop
