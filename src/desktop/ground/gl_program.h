#pragma once
// A linked OpenGL shader program from vertex and fragment sources, with its uniforms looked
// up by name. Needs a current OpenGL 3.3 core context.
#include <epoxy/gl.h>

#include <string>

namespace desktop {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's or linker's log in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, const std::string& name, std::string* error);
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

}  // namespace desktop
