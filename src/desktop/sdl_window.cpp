/*
 * Holds SDL's video, one window and its OpenGL context. Open makes them in that order and keeps
 * each in a member as soon as it exists, so after a failure halfway the destructor still undoes
 * just the steps that succeeded, in reverse. The size methods and Present use the window without a
 * check, so Open has to succeed first.
 */
#include "desktop/sdl_window.h"

namespace desktop {

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool SdlWindow::Open(const std::string& title, int width, int height, bool fullscreen, std::string* error) {
  auto fail = [error](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
  };
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL's video");
  sdlStarted_ = true;
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) return fail("cannot open the window");
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail("cannot make an OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(window_, context_);
  // A driver may refuse the swap interval; VsyncOn() then tells the caller not to count on Present
  // to pace the frames.
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  if (fullscreen) SetFullscreen(true);
  return true;
}

void SdlWindow::SetFullscreen(bool on) {
  if (!window_) return;
  // The flag follows only a switch SDL accepted, so Fullscreen() keeps reporting the mode in
  // effect after a refusal.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace desktop
