#pragma once
// Where the UI model's 1280x720 canvas sits in a window of any size: scaled to fit whole,
// centred, the same factor on both axes so that nothing is stretched.
#include "engine/ui/element.h"

namespace desktop {

struct CanvasView {
  float scale = 1, offsetX = 0, offsetY = 0;

  // The view for a drawable of that size in pixels.
  static CanvasView Fit(int width, int height);
  // Canvas point -> pixel (y down), and back.
  float PixelX(float canvasX) const { return offsetX + canvasX * scale; }
  float PixelY(float canvasY) const { return offsetY + canvasY * scale; }
  float CanvasX(float pixelX) const { return (pixelX - offsetX) / scale; }
  float CanvasY(float pixelY) const { return (pixelY - offsetY) / scale; }
};

}  // namespace desktop
