#pragma once
// An OpenGL 3.3 core context on a hidden SDL window, drawing into a framebuffer of its own,
// and the picture read back from it: what the ground's tests and benchmark draw into. Needs
// a display (a real one or Xvfb).
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace desktop {

class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // False with the reason (no display, no 3.3 core context, an incomplete framebuffer).
  bool Open(int width, int height, std::string* error);
  // Makes the framebuffer the one drawn into.
  void Bind() const;
  // Waits for the drawing to finish.
  void Finish() const;
  // The picture as RGB rows from the top.
  std::vector<uint8_t> ReadPixels() const;
  // The renderer's name (e.g. "llvmpipe (LLVM ...)").
  std::string Renderer() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool sdlStarted_ = false;
};

// Writes RGB rows from the top as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace desktop
