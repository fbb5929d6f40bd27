/*
 * Builds a program in two stages, compiling and checking each shader before linking, and logs the
 * driver's text when a step fails. The caller owns the returned program; the failure paths delete
 * what they created.
 */
#include "platform/render/gl_program.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/log.h"

namespace pk {

namespace {
GLuint compile(const char* name, GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::error(std::string("shader ") + name +
               (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

std::uint32_t compileProgram(const char* name, const char* vs, const char* fs) {
  const GLuint v = compile(name, GL_VERTEX_SHADER, vs);
  // Skipped when the vertex stage failed; a shader that fails has already been deleted by
  // compile().
  const GLuint f = v ? compile(name, GL_FRAGMENT_SHADER, fs) : 0;
  if (!v || !f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // GL only flags attached shaders for deletion here, so they live until the program is deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::error(std::string("shader ") + name + " does not link: " + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace pk
