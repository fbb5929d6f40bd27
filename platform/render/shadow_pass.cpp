/*
 * Renders the depth map that sun shadows are tested against, redrawing as little of it as it can.
 * init and a successful makeMap come first; then, for each frame, a matrix from lightViewProj is
 * handed to update. That calls track to sort casters into still and moving, builds batches in
 * casters_, and either draws all of them into one map or lays the moving ones over a copy of the
 * still ones. casters_ is shared scratch space, so each build has to be drawn before the next one
 * replaces it. The flags valid_, stillValid_ and mapFromStill_ say which earlier results may be
 * reused.
 */
#include "platform/render/shadow_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_program.h"
#include "platform/render/pass_timer.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_sources.h"

namespace pk {

bool ShadowPass::init() {
  program_.reset(compileProgram("shadow", shaders::shadowVert, shaders::shadowFrag));
  if (!program_) return false;
  uLightViewProj_ = glGetUniformLocation(program_, "uLightViewProj");
  return true;
}

// Returns the framebuffer's name, or 0 after releasing both objects when the driver calls it
// incomplete, so callers can test the result directly. It ends with framebuffer 0 bound.
GLuint ShadowPass::depthMap(int size, GlTexture& texture, GlFramebuffer& fbo) {
  texture.reset(genTexture());
  glBindTexture(GL_TEXTURE_2D, texture);
#if PK_GL_ES
  // ES takes a 24-bit depth texture from unsigned integers only.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
#else
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
#endif
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
#if PK_GL_ES
  // ES 3.0 has no border colour: beyond the map the edge texels are read instead (the shadowed
  // square follows the camera, so its edge is far off).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#else
  // Beyond the map everything is lit: the border reads as the far plane.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
#endif
  // Sampling gives the result of a comparison instead of a depth: 1 where the reference is no
  // farther than the stored depth, otherwise 0. The shader that reads this texture therefore needs
  // a shadow sampler.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  fbo.reset(genFramebuffer());
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
#if PK_GL_ES
  gles::drawBuffer(GL_NONE);
#else
  glDrawBuffer(GL_NONE);
#endif
  // There is no colour attachment, so colour reads are turned off as draws were just above; some
  // GL versions would otherwise report the framebuffer as incomplete.
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    fbo.reset();
    texture.reset();
  }
  return fbo.get();
}

bool ShadowPass::makeMap(int size) {
  // New textures hold no drawn depths, so every record of earlier contents is dropped before the
  // maps are replaced.
  valid_ = stillValid_ = mapFromStill_ = false;
  if (!depthMap(size, texture_, fbo_) || !depthMap(size, stillTexture_, stillFbo_)) {
    // Without the second map the first is given up too, which makes available() false.
    fbo_.reset();
    texture_.reset();
    size_ = 0;
    return false;
  }
  size_ = size;
  return true;
}

// Needs a map to exist, since it divides by size_, and toLight must be a unit vector for the depth
// range to sit evenly around the centre.
glm::mat4 ShadowPass::lightViewProj(const Camera& cam, const glm::vec3& toLight) const {
  const glm::vec3 forward = glm::normalize(cam.rotation) * glm::vec3(0, 0, -1);
  glm::vec3 center = cam.position + forward * (kHalf * 0.6f);
  // lookAt breaks down when up is parallel to the view direction, so a sun almost straight
  // overhead takes Z as up instead.
  const glm::vec3 up = std::fabs(toLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Looking from the origin makes this a pure rotation, so the snapping grid below stays fixed in
  // the world while the camera moves.
  const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), -toLight, up);
  glm::vec4 lc = lightView * glm::vec4(center, 1.0f);
  const float texel = 2.0f * kHalf / static_cast<float>(size_);
  // A whole number of texels, at least one. With a 2048 map a texel is 56 / 2048 = 0.02734 units,
  // 2 / 0.02734 rounds to 73, and the step is 1.996 units; a light-space x of 5.0 then snaps down
  // to 3.992.
  const float step = std::max(std::round(kStep / texel), 1.0f) * texel;
  // Along the light too: a camera moving toward or away from the sun keeps the same matrix, so
  // the still casters' map stays valid until the square has to move.
  lc.x = std::floor(lc.x / step) * step;
  lc.y = std::floor(lc.y / step) * step;
  lc.z = std::floor(lc.z / step) * step;
  center = glm::vec3(glm::inverse(lightView) * lc);
  // The eye sits 80 units from the centre toward the sun, so the 160 units of depth reach equally
  // far in front of the centre and behind it.
  const glm::mat4 lv = glm::lookAt(center + toLight * (kDepth * 0.5f), center, up);
  return glm::ortho(-kHalf, kHalf, -kHalf, kHalf, 0.0f, kDepth) * lv;
}

glm::ivec4 ShadowPass::texels(const glm::vec4& b) const {
  // A minimum above its maximum marks bounds that hold nothing.
  if (b.x > b.z || b.y > b.w) return glm::ivec4(0);
  constexpr float kMargin = 2.0f;
  const float n = static_cast<float>(size_);
  // Maps -1..1 to 0..n and widens by the margin. On a 2048 map, -0.5..0.5 becomes 512..1536 and
  // then 510..1538. The clamp below cuts off what lies outside the map, so bounds wholly beyond
  // one edge collapse to an empty rectangle.
  const glm::vec4 t = (b * 0.5f + 0.5f) * n + glm::vec4(-kMargin, -kMargin, kMargin, kMargin);
  const glm::vec4 c =
      glm::clamp(glm::vec4(glm::floor(glm::vec2(t)), glm::ceil(glm::vec2(t.z, t.w))), 0.0f, n);
  return glm::ivec4(c);
}

// On a mismatch this already records the new casters as drawn, so a caller that gets false must
// draw them before the next call.
bool ShadowPass::upToDate(const glm::mat4& lightViewProj) {
  const auto& inst = casters_.instances();
  const auto& batches = casters_.opaque();
  // The sizes are compared first because the loops below index both lists together.
  bool same = valid_ && lightViewProj == drawnWith_ && inst.size() == drawnModels_.size() &&
              batches.size() == drawnBatches_.size();
  for (std::size_t i = 0; same && i < batches.size(); ++i) {
    const MeshBatch &a = batches[i], &b = drawnBatches_[i];
    same = a.kind == b.kind && a.detail == b.detail && a.count == b.count;
  }
  for (std::size_t i = 0; same && i < inst.size(); ++i) same = inst[i].model == drawnModels_[i];
  if (!same) {
    drawnModels_.resize(inst.size());
    for (std::size_t i = 0; i < inst.size(); ++i) drawnModels_[i] = inst[i].model;
    drawnBatches_.assign(batches.begin(), batches.end());
    drawnWith_ = lightViewProj;
    valid_ = true;
  }
  return same;
}

bool ShadowPass::track(const SceneDrawList& s) {
  const std::size_t n = s.draws.size();
  if (n != tracked_.size()) {
    // Draws came or went: places in the list no longer name the same meshes. Count everything
    // as standing still; what moves shows itself next frame.
    tracked_.resize(n);
    moving_.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
      const MeshDraw& d = s.draws[i];
      tracked_[i] = {d.kind, castsShadow(d, kHalf), d.world, kSettleFrames};
    }
    return true;
  }
  bool changed = false;
  for (std::size_t i = 0; i < n; ++i) {
    const MeshDraw& d = s.draws[i];
    Tracked& t = tracked_[i];
    // The old casts flag is read before the entry is overwritten: a mesh that has just stopped
    // casting must still count as a change to the still map.
    const bool casts = castsShadow(d, kHalf), casted = t.casts;
    if (t.kind != d.kind || t.casts != casts || t.world != d.world) {
      // Any movement restarts the count, so the mesh is flagged as moving until it has gone
      // kSettleFrames frames in a row unchanged.
      t = {d.kind, casts, d.world, 0};
    } else if (t.stillFrames < kSettleFrames) {
      ++t.stillFrames;
    }
    const std::uint8_t moving = t.stillFrames < kSettleFrames ? 1 : 0;
    if (moving != moving_[i]) {
      moving_[i] = moving;
      changed = changed || casts || casted;  // a mesh that casts nothing changes no map
    }
  }
  return changed;
}

void ShadowPass::drawCasters(GLuint fbo, bool clear, StreamBuffer& buffer,
                             const glm::mat4& lightViewProj, const PrimitiveMeshes& meshes,
                             RenderStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, size_, size_);
  // glClear obeys the depth mask, so writes must be on before the clear as well as for the draws.
  glDepthMask(GL_TRUE);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  const auto& inst = casters_.instances();
  // Comes after the clear, so a cleared map with no casters is left empty rather than holding old
  // depths.
  if (inst.empty()) return;
  buffer.upload(inst.data(), inst.size() * sizeof(MeshInstance));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_);
  glUniformMatrix4fv(uLightViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  for (const MeshBatch& b : casters_.opaque()) {
    const GpuMesh& mesh = meshes.mesh(b.kind, b.detail);
    PrimitiveMeshes::drawInstances(mesh, buffer.get(), b.first, b.count);
    ++stats.drawCalls;
    stats.shadowDraws += static_cast<int>(b.count);
    stats.shadowTriangles += mesh.count / 3 * static_cast<int>(b.count);
  }
}

void ShadowPass::update(const SceneDrawList& s, const glm::mat4& lightViewProj,
                        const PrimitiveMeshes& meshes, glm::ivec2 viewport, bool batchAndCull,
                        PassTimer& timer, RenderStats& stats) {
  const bool stillSetChanged = track(s);
  BatchViewer sun;
  sun.batchAndCull = batchAndCull;
  sun.viewProj = lightViewProj;
  // The projection is orthographic, so a caster covers the same number of texels at any depth:
  // 2048 / 56, about 36.6 per world unit.
  sun.byDistance = false;
  sun.pixelsAtOne = static_cast<float>(size_) / (2.0f * kHalf);

  if (!batchAndCull) {
    // The plain way: every caster in one go, whenever anything changed.
    casters_.buildCasters(s, sun, kHalf);
    if (upToDate(lightViewProj)) return;
    timer.begin();
    drawCasters(fbo_, true, instances_, lightViewProj, meshes, stats);
    // The map now holds casters of both sorts, so the next split frame must copy the still map
    // whole.
    mapFromStill_ = false;
  } else {
    const bool redrawStill = !stillValid_ || stillSetChanged || lightViewProj != stillWith_;
    if (redrawStill) {
      timer.begin();
      casters_.buildCasters(s, sun, kHalf, &moving_, 0);
      drawCasters(stillFbo_, true, stillInstances_, lightViewProj, meshes, stats);
      stillWith_ = lightViewProj;
      stillValid_ = true;
      // Forces a full copy below and rules out the early return, so the timer begun here always
      // reaches its end.
      mapFromStill_ = false;
    }
    casters_.buildCasters(s, sun, kHalf, &moving_, 1);
    const glm::ivec4 now = texels(casters_.castersBounds());
    const auto empty = [](const glm::ivec4& r) { return r.x >= r.z || r.y >= r.w; };
    // Both rectangles matter: when the last moving caster has gone, now is empty but dirty_ is
    // not, and one more copy is needed to erase its old depths.
    if (mapFromStill_ && empty(now) && empty(dirty_)) return;  // the map is as it should be
    if (!redrawStill) timer.begin();
    // Back to the still casters' depths where the moving ones were drawn, then those on top.
    const glm::ivec4 copy = mapFromStill_ ? dirty_ : glm::ivec4(0, 0, size_, size_);
    if (!empty(copy)) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
      // Depth can only be blitted with GL_NEAREST, and both maps come from depthMap at one size,
      // so texels match one to one.
      glBlitFramebuffer(copy.x, copy.y, copy.z, copy.w, copy.x, copy.y, copy.z, copy.w,
                        GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    // Not cleared, as that would wipe the still depths just copied; the depth test keeps whichever
    // caster is nearer the sun.
    drawCasters(fbo_, false, instances_, lightViewProj, meshes, stats);
    mapFromStill_ = true;
    dirty_ = now;
    valid_ = false;  // the plain way's record no longer describes the map
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewport.x, viewport.y);
  timer.end(stats.shadowMs);
}

}  // namespace pk
