/*
 * Owns the shader program, vertex layout and stream buffer for one kind of billboard, particles or
 * text, chosen at init. Init must succeed before the first draw. Each draw uploads the vertices
 * afresh, sets the state it needs and issues one call.
 */
#include "platform/render/billboard_drawer.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/shader_sources.h"

namespace pk {

bool BillboardDrawer::init(bool text) {
  // GLSL wants the version line first, so the define goes between it and the shared source.
  std::string fs = "#version 330 core\n";
  if (text) fs += "#define TEXT 1\n";
  fs += shaders::billboardFrag;
  program_.reset(
      compileProgram(text ? "world text" : "particles", shaders::billboardVert, fs.c_str()));
  if (!program_) return false;
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  glUseProgram(program_);
  // glUniform sets the program in use, hence the bind around it. A location of -1 is silently
  // ignored, so a build without the sampler is fine.
  glUniform1i(glGetUniformLocation(program_, "uGlyphs"), 0);
  glUseProgram(0);
  vao_.reset(genVertexArray());
  glBindVertexArray(vao_);
  // The attribute pointers below record the buffer bound when they are set, so the stream buffer
  // comes first.
  buffer_.upload(nullptr, 0);
  const auto stride = static_cast<GLsizei>(sizeof(BillboardVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised: a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));
  glBindVertexArray(0);
  return true;
}

int BillboardDrawer::draw(const std::vector<BillboardVertex>& vertices, const glm::mat4& viewProj,
                          GLuint glyphTexture) {
  if (vertices.empty()) return 0;
  glBindVertexArray(vao_);
  buffer_.upload(vertices.data(), vertices.size() * sizeof(BillboardVertex));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage accumulates: 0.5 over 0.5 leaves 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  if (glyphTexture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
  }
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glDisable(GL_BLEND);
  // Depth clears obey this mask too, so leaving it off would break the next one.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return 1;
}

}  // namespace pk
