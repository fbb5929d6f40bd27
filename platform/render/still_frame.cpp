/*
 * Detects a scene identical to the last remembered one and keeps a copy of its picture to show
 * instead of drawing it again. sameAsLast() compares against what remember() stored, save() copies
 * the window into a texture, and draw() copies that texture back. init() must come first, and
 * draw() needs a successful save() at the same viewport. sameAsLast() says nothing about whether a
 * picture has been saved, so the caller has to keep track of that.
 */
#include "platform/render/still_frame.h"

#include "platform/core/log.h"
#include "platform/render/gl_program.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_sources.h"

namespace pk {
namespace {

// Everything a scene picture depends on besides the draws.
bool sameSetting(const SceneDrawList& a, const SceneDrawList& b) {
  // Values are compared exactly, so even the smallest camera drift counts as a change.
  const Camera &x = a.camera, &y = b.camera;
  return x.position == y.position && x.rotation == y.rotation && x.fovYDegrees == y.fovYDegrees &&
         x.nearPlane == y.nearPlane && x.farPlane == y.farPlane &&
         a.light.direction == b.light.direction && a.light.color == b.light.color &&
         a.light.ambient == b.light.ambient && a.skyColor == b.skyColor &&
         a.horizonColor == b.horizonColor && a.fogDistance == b.fogDistance;
}

}  // namespace

bool StillFrame::init(bool multisampled) {
  multisampled_ = multisampled;
  copyProgram_.reset(compileProgram("copy", shaders::copyVert, shaders::copyFrag));
  if (!copyProgram_) return false;
  glUseProgram(copyProgram_);
  // The sampler's unit is program state, so setting it once is enough; draw() must then bind the
  // picture to unit 0.
  glUniform1i(glGetUniformLocation(copyProgram_, "uImage"), 0);
  glUseProgram(0);
  emptyVao_.reset(genVertexArray());
  return true;
}

// The cheap checks run first, and equal counts are established before the loops, which index both
// lists with the same i. Order matters: the same draws in another order count as a change.
bool StillFrame::sameAsLast(const SceneDrawList& s, glm::ivec2 viewport) const {
  // Particles are always on the move; a world text may stand still like a mesh.
  if (!lastValid_ || viewport != lastViewport_ || !sameSetting(s, last_) ||
      s.draws.size() != last_.draws.size() || !s.particles.empty() ||
      s.texts.size() != last_.texts.size() || s.textChars != last_.textChars)
    return false;
  for (std::size_t i = 0; i < s.texts.size(); ++i) {
    // Offsets and lengths are enough to compare the strings, because the shared character arenas
    // were already found equal.
    const WorldTextDraw &a = s.texts[i], &b = last_.texts[i];
    if (a.position != b.position || a.size != b.size || a.color != b.color || a.bold != b.bold ||
        a.first != b.first || a.length != b.length)
      return false;
  }
  for (std::size_t i = 0; i < s.draws.size(); ++i)
    if (!sameLook(s.draws[i], last_.draws[i])) return false;
  return true;
}

// Particles are not copied, since sameAsLast() turns down any scene that has them. assign() reuses
// the storage of earlier frames.
void StillFrame::remember(const SceneDrawList& s, glm::ivec2 viewport) {
  last_.camera = s.camera;
  last_.light = s.light;
  last_.skyColor = s.skyColor;
  last_.horizonColor = s.horizonColor;
  last_.fogDistance = s.fogDistance;
  last_.draws.assign(s.draws.begin(), s.draws.end());  // grows only with the scene
  last_.texts.assign(s.texts.begin(), s.texts.end());
  last_.textChars.assign(s.textChars);
  lastViewport_ = viewport;
  lastValid_ = true;
}

bool StillFrame::save(glm::ivec2 viewport) {
  // Storage is made again only when the size changes. size_ is set after the completeness check,
  // so a failed attempt is tried again on the next call.
  if (size_ != viewport) {
    if (!texture_) texture_.reset(genTexture());
    if (!fbo_) fbo_.reset(genFramebuffer());
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, viewport.x, viewport.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The default minifying filter expects mipmaps; with level 0 alone, the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
      Log::warning("renderer: no framebuffer for the still scene; it is drawn every frame");
      return false;
    }
    size_ = viewport;
  }
  // Reads the window itself, so this has to run after the scene is drawn and before anything that
  // should not be in the picture. Source and target rectangles match, as resolving a multisampled
  // window requires.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glBlitFramebuffer(0, 0, viewport.x, viewport.y, 0, 0, viewport.x, viewport.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A blit the driver refuses shows up only as a GL error.
  return glGetError() == GL_NO_ERROR;
}

void StillFrame::draw(glm::ivec2 viewport, RenderStats& stats) {
  if (!multisampled_) {
    // A plain copy: the cheapest way into a single-sampled window.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, viewport.x, viewport.y, 0, 0, viewport.x, viewport.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  // Blits cannot write a multisampled window; a full-screen copy can.
  glDisable(GL_DEPTH_TEST);
  // With depth test and blending off, the copy replaces what is there. Both remain off afterwards,
  // so later passes must set what they need.
  glDisable(GL_BLEND);
  glUseProgram(copyProgram_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(emptyVao_);
  // No vertex attributes are supplied, so the vertex shader has to place the three corners from
  // the vertex index; a vertex array is bound because core profiles refuse to draw without one.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glBindVertexArray(0);
}

}  // namespace pk
