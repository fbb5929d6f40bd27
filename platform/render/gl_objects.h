#pragma once
// Owning wrappers for GL object names (internal to the renderer): each deletes its object when
// it ends, moves but never copies, and reads as its GL name where GL wants one. Make and destroy
// them while the renderer's context is current.
#include <utility>

#include "platform/render/gl.h"

namespace pk {

template <void (*Delete)(GLuint)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint name) : name_(name) {}
  ~GlName() { reset(); }
  GlName(GlName&& o) noexcept : name_(std::exchange(o.name_, 0)) {}
  GlName& operator=(GlName&& o) noexcept {
    if (this != &o) {
      reset();
      name_ = std::exchange(o.name_, 0);
    }
    return *this;
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;

  GLuint get() const { return name_; }
  operator GLuint() const { return name_; }  // NOLINT: a GL name is what GL calls take
  explicit operator bool() const { return name_ != 0; }
  // Forgets the object after deleting it.
  void reset(GLuint name = 0) {
    if (name_) Delete(name_);
    name_ = name;
  }

 private:
  GLuint name_ = 0;
};

namespace gl_delete {
inline void buffer(GLuint n) { glDeleteBuffers(1, &n); }
inline void vertexArray(GLuint n) { glDeleteVertexArrays(1, &n); }
inline void texture(GLuint n) { glDeleteTextures(1, &n); }
inline void framebuffer(GLuint n) { glDeleteFramebuffers(1, &n); }
inline void program(GLuint n) { glDeleteProgram(n); }
inline void sampler(GLuint n) { glDeleteSamplers(1, &n); }
}  // namespace gl_delete

using GlBuffer = GlName<gl_delete::buffer>;
using GlVertexArray = GlName<gl_delete::vertexArray>;
using GlTexture = GlName<gl_delete::texture>;
using GlFramebuffer = GlName<gl_delete::framebuffer>;
using GlProgram = GlName<gl_delete::program>;
using GlSampler = GlName<gl_delete::sampler>;

inline GLuint genBuffer() {
  GLuint n = 0;
  glGenBuffers(1, &n);
  return n;
}
inline GLuint genVertexArray() {
  GLuint n = 0;
  glGenVertexArrays(1, &n);
  return n;
}
inline GLuint genTexture() {
  GLuint n = 0;
  glGenTextures(1, &n);
  return n;
}
inline GLuint genFramebuffer() {
  GLuint n = 0;
  glGenFramebuffers(1, &n);
  return n;
}
inline GLuint genSampler() {
  GLuint n = 0;
  glGenSamplers(1, &n);
  return n;
}

}  // namespace pk
