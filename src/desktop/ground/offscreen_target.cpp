/*
 * Opens a hidden window with an OpenGL context, gives it a framebuffer with colour and depth, and
 * copies the picture back to memory or a PNG. Open has to succeed first; then a caller binds,
 * draws and reads the pixels. The context must stay current on the calling thread throughout. The
 * object owns all the handles and releases them when destroyed.
 */
#include "desktop/ground/offscreen_target.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

namespace desktop {

OffscreenTarget::~OffscreenTarget() {
  if (context_) {
    // The framebuffer objects belong to this context, so it is made current before they are
    // deleted. Context, window and SDL's video then go in the reverse order of their making; the
    // checks let a half-finished Open unwind too.
    SDL_GL_MakeCurrent(window_, context_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool OffscreenTarget::Open(int width, int height, std::string* error) {
  // A failure releases nothing here: what was already made stays in the members for the
  // destructor. `error` may be null.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
  sdlStarted_ = true;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow("crease ground", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) return fail(std::string("SDL window: ") + SDL_GetError());
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail(std::string("OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(window_, context_);
  width_ = width;
  height_ = height;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return fail("incomplete framebuffer");
  return true;
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void OffscreenTarget::Finish() const { glFinish(); }

std::vector<uint8_t> OffscreenTarget::ReadPixels() const {
  std::vector<uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
  // Binds the read target alone, leaving the framebuffer drawn into as it was.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // The default alignment of 4 pads rows: at width 5 a row of 15 bytes would take 16 and overrun
  // the tightly sized buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> rows(rgb.size());
  glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  // OpenGL's rows start at the bottom.
  const size_t stride = static_cast<size_t>(width_) * 3;
  // With a height of 720, output row 0 comes from OpenGL's row 719.
  for (int y = 0; y < height_; ++y)
    std::copy_n(rows.data() + stride * (height_ - 1 - y), stride, rgb.data() + stride * y);
  return rgb;
}

std::string OffscreenTarget::Renderer() const {
  // glGetString returns null on an error, and a string cannot be built from null.
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  // Rows are taken as packed, so `rgb` must hold width * height * 3 bytes; its size is not
  // checked.
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace desktop
