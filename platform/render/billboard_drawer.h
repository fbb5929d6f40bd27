#pragma once
// Draws a stream of billboard quads in one call (internal to the renderer): blended over the
// scene, tested against its depth without writing it, so what stands in front hides them.
#include <vector>

#include "platform/render/billboard_batcher.h"
#include "platform/render/gl_objects.h"
#include "platform/render/stream_buffer.h"

namespace pk {

class BillboardDrawer {
 public:
  // `text`: coverage from the glyph atlas on texture unit 0. False when the program does not
  // build.
  bool init(bool text);
  // Returns the draw calls made (0 for no vertices).
  int draw(const std::vector<BillboardVertex>& vertices, const glm::mat4& viewProj,
           GLuint glyphTexture = 0);

 private:
  GlProgram program_;
  GLint uViewProj_ = -1;
  GlVertexArray vao_;
  StreamBuffer buffer_;
};

}  // namespace pk
