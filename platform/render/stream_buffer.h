#pragma once
// A GPU buffer refilled every frame (internal to the renderer): it grows to the largest frame
// seen and is then only overwritten, so steady frames neither allocate nor reallocate.
#include <algorithm>
#include <cstddef>

#include "platform/render/gl_objects.h"

namespace pk {

class StreamBuffer {
 public:
  GLuint get() const { return buffer_; }
  // Leaves the buffer bound to GL_ARRAY_BUFFER with `bytes` of `data` at its start.
  void upload(const void* data, std::size_t bytes) {
    if (!buffer_) buffer_.reset(genBuffer());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (bytes > capacity_) {
      capacity_ = std::max(bytes, capacity_ * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  }

 private:
  GlBuffer buffer_;
  std::size_t capacity_ = 0;
};

}  // namespace pk
