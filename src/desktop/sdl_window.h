#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, vsync on where the
// driver allows it, fullscreen on the desktop's resolution when asked.
#include <SDL.h>

#include <string>

namespace desktop {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and makes its context current. False with a message on failure.
  bool Open(const std::string& title, int width, int height, bool fullscreen, std::string* error);
  void SetFullscreen(bool on);
  bool Fullscreen() const { return fullscreen_; }
  // The drawable's size in pixels and the window's in window coordinates.
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  void Present();
  SDL_Window* Handle() const { return window_; }
  bool VsyncOn() const { return vsync_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool sdlStarted_ = false;
};

}  // namespace desktop
