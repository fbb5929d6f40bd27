/*
 * Turns a vertex and a fragment source into a linked program, giving 0 as soon as a step fails.
 * Each compile or link failure logs the driver's text under the caller's shader name and deletes
 * the GL objects made so far, so the caller owns only a program that linked.
 */
#include "platform/render/gl_program.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/gl.h"

namespace pk {

namespace {
#if PK_GL_ES
// The shaders are written for GLSL 3.30 core; WebGL 2 takes GLSL ES 3.00, which differs from it
// in the version line and in wanting default precisions.
std::string forEs(const char* source) {
  static const std::string desktop = "#version 330 core\n";
  static const std::string es =
      "#version 300 es\nprecision highp float;\nprecision highp int;\n"
      "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
  std::string s = source;
  // Only a source that opens with exactly this line, newline included, is changed; any other goes
  // to the driver as it is.
  if (s.compare(0, desktop.size(), desktop) == 0) s.replace(0, desktop.size(), es);
  return s;
}
#endif

GLuint compile(const char* name, GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
#if PK_GL_ES
  // Held in a local so the text lives until glShaderSource has copied it.
  const std::string translated = forEs(source);
  source = translated.c_str();
#endif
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
  const GLuint f = v ? compile(name, GL_FRAGMENT_SHADER, fs) : 0;
  if (!v || !f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // While attached, the shaders are only marked for deletion; GL frees them when the program goes.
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
