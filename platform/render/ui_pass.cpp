/*
 * Draws a frame's 2D overlay from one vertex upload and a series of triangle draws. init must
 * succeed first, since the other methods dereference the glyph atlas it creates. In draw, the
 * batcher asks the atlas for glyphs while building vertices, so the atlas upload has to come after
 * it and before the draws. The run loop then switches sampler, image texture or program only when
 * a run differs from the one before. Depth testing and culling stay off afterwards.
 */
#include "platform/render/ui_pass.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/pass_timer.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_sources.h"
#include "platform/render/sprite_art.h"
#include "platform/render/texture_table.h"

namespace pk {

bool UiPass::init(const FontSet& fonts, int spriteCell) {
  for (int mode = 0; mode < kUiModeCount; ++mode) {
    // GLSL wants #version ahead of everything else, so MODE is defined right after it and before
    // the shared source. The number is the UiMode value: 1 builds the Text program.
    const std::string fs =
        "#version 330 core\n#define MODE " + std::to_string(mode) + "\n" + shaders::uiFrag;
    programs_[mode].reset(compileProgram("ui", shaders::uiVert, fs.c_str()));
    const GLuint p = programs_[mode];
    if (!p) return false;
    uViewport_[mode] = glGetUniformLocation(p, "uViewport");
    glUseProgram(p);
    // Sampler uniforms are program state and persist, so setting units 0 and 1 once is enough.
    // Where a mode's shader has no such uniform the location is -1, which glUniform1i ignores.
    glUniform1i(glGetUniformLocation(p, "uFont"), 0);
    glUniform1i(glGetUniformLocation(p, "uImage"), 1);
  }
  glUseProgram(0);

  vao_.reset(genVertexArray());
  vbo_.reset(genBuffer());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  auto attrib = [&](GLuint loc, GLint n, GLenum type, GLboolean norm, std::size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, type, norm, stride, reinterpret_cast<const void*>(offset));
  };
  attrib(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, x));
  attrib(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, u));
  attrib(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
  attrib(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, border));
  attrib(4, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, p0));
  attrib(5, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, p1));
  glBindVertexArray(0);

  atlas_ = std::make_unique<GlyphAtlas>(fonts);

  const SpriteSheet sheet = drawSpriteSheet(std::clamp(spriteCell, 16, 512));
  spriteSheet_.reset(genTexture());
  glBindTexture(GL_TEXTURE_2D, spriteSheet_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sheet.width, sheet.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               sheet.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  sprites_ = {spriteSheet_, sheet.cell, sheet.columns, sheet.width, sheet.height};
  // A sampler object bound to a unit overrides the texture's own filtering, so one sheet can be
  // read either with blended levels or from level zero alone.
  levelZero_.reset(genSampler());
  glSamplerParameteri(levelZero_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(levelZero_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(levelZero_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(levelZero_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void UiPass::draw(const UiDrawList& ui, const TextureTable& textures, glm::ivec2 viewport,
                  PassTimer& timer, RenderStats& stats) {
  batcher_.build(ui, *atlas_, sprites_, textures.glNames());
  atlas_->upload();
  const auto& verts = batcher_.vertices();
  stats.uiVertices += static_cast<int>(verts.size());
  stats.cachedGlyphs = atlas_->cachedGlyphs();
  if (verts.empty()) return;

  timer.begin();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = verts.size() * sizeof(UiVertex);
  // Growing to at least double keeps reallocations rare: with 1000 bytes held, a need for 1200
  // allocates 2000 and a need for 5000 allocates 5000. The buffer never shrinks.
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts.data());

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one so that coverage accumulates: 0.5 drawn over 0.5 leaves
  // 0.75, where the colour factors would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const glm::vec2 vp(static_cast<float>(viewport.x), static_cast<float>(viewport.y));
  for (int mode = 0; mode < kUiModeCount; ++mode) {
    glUseProgram(programs_[mode]);
    glUniform2f(uViewport_[mode], vp.x, vp.y);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_->texture());
  const auto& batches = batcher_.batches();
  // Neither this nor the -1 below matches a real run, so the first one drawn always binds its
  // texture and program.
  std::uint32_t boundBatch = UINT32_MAX;
  int program = -1;
  bool levelZero = false;
  for (const UiRun& r : batcher_.runs()) {
    if (r.vertexCount == 0) continue;
    if (r.levelZero != levelZero) {
      levelZero = r.levelZero;
      glBindSampler(1, levelZero ? levelZero_.get() : 0);
    }
    if (r.batch != boundBatch) {
      const UiBatch& b = batches[r.batch];
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, b.imageTexture ? b.imageTexture : sprites_.texture);
      boundBatch = r.batch;
    }
    if (static_cast<int>(r.mode) != program) {
      program = static_cast<int>(r.mode);
      glUseProgram(programs_[program]);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.firstVertex),
                 static_cast<GLsizei>(r.vertexCount));
    ++stats.drawCalls;
  }
  // A sampler left bound would override the filtering of whatever is drawn from unit 1 next.
  if (levelZero) glBindSampler(1, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  timer.end(stats.uiMs);
}

}  // namespace pk
