/*
 * Compiles a vertex and a fragment shader, links them into one program and keeps its id for the
 * object's lifetime. Build runs the stages in order and stops at the first failure, so the error
 * text holds a single log. Ids of failed stages are deleted before returning.
 */
#include "desktop/ground/gl_program.h"

#include <vector>

namespace desktop {

namespace {

// A shader's or program's info log, through the matching pair of queries.
std::string InfoLog(GLuint id, void (*length)(GLuint, GLenum, GLint*),
                    void (*read)(GLuint, GLsizei, GLsizei*, GLchar*)) {
  GLint size = 0;
  length(id, GL_INFO_LOG_LENGTH, &size);
  // At least one zeroed char, so an empty log still reads back as a terminated string.
  std::vector<char> log(static_cast<size_t>(size > 0 ? size : 1));
  read(id, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

// Returns 0 on failure; on success the caller owns the shader and must delete it.
GLuint Compile(GLenum kind, const char* source, const std::string& name, std::string* error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  if (error)
    *error = name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
             " shader: " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, const std::string& name,
                      std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  if (error) *error = name + " program: " + InfoLog(id_, glGetProgramiv, glGetProgramInfoLog);
  glDeleteProgram(id_);
  id_ = 0;
  return false;
}

}  // namespace desktop
