/*
 * Reads the back buffer into memory, turns its rows over and writes them as an RGB PNG. It needs
 * the OpenGL context current and must run after drawing but before the buffers are swapped,
 * because a swap leaves the back buffer's contents undefined.
 */
#include "desktop/screenshot.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

namespace desktop {

bool SaveScreenshot(int width, int height, const std::string& path, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "nothing drawn to save";
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
  // Rows must come without padding: under OpenGL's default alignment of 4 a 5 pixel row takes 16
  // bytes instead of 15 and would overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run bottom to top; a PNG's top to bottom.
  const size_t row = static_cast<size_t>(width) * 3;
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(row * (height - 1 - y)), row,
                flipped.begin() + static_cast<ptrdiff_t>(row * y));
  if (!stbi_write_png(path.c_str(), width, height, 3, flipped.data(), static_cast<int>(row))) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace desktop
