/*
 * Draws the scene's meshes with variants of one shader, each compiled with its own set of defines.
 * The frame settings, batches and instances that prepare() stores are read by all later steps, so
 * it must come first; begin() then loads the shared uniforms, and drawOpaque() goes before
 * drawBlended(). Both end in draw(), which picks a variant for each batch and adds to the frame's
 * counters.
 */
#include "platform/render/mesh_pass.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_sources.h"
#include "platform/render/texture_table.h"

namespace pk {
namespace {
// Gives -1 for a name the linked variant does not use; GL ignores uploads to location -1, so
// begin() can set the same list on every variant.
GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }
}  // namespace

bool MeshPass::init() {
  for (int v = 0; v < kVariantCount; ++v) {
    // Variants 5 and 7 would look the shadow up both ways: their slots keep an empty id, by which
    // begin() skips them.
    if ((v & kVariantShadow) && (v & kVariantVertexShadow)) continue;
    std::string defines = "#version 330 core\n";
    if (v & kVariantShadow) defines += "#define SHADOW 1\n";
    if (v & kVariantVertexShadow) defines += "#define VERTEX_SHADOW 1\n";
    if (v & kVariantTexture) defines += "#define TEXTURED 1\n";
    const std::string vs = defines + shaders::meshVert, fs = defines + shaders::meshFrag;
    Program& p = programs_[v];
    p.id.reset(compileProgram("mesh", vs.c_str(), fs.c_str()));
    if (!p.id) return false;
    p.viewProj = uniform(p.id, "uViewProj");
    p.lightViewProj = uniform(p.id, "uLightViewProj");
    p.toLight = uniform(p.id, "uToLight");
    p.lightColor = uniform(p.id, "uLightColor");
    p.ambient = uniform(p.id, "uAmbient");
    p.cameraPos = uniform(p.id, "uCameraPos");
    p.horizon = uniform(p.id, "uHorizon");
    p.fogSquared = uniform(p.id, "uFogSquared");
    // glUniform writes to the program in use. Sampler units stay with the program, so they are set
    // once here: 0 for the batch's texture, 1 for the shadow map, as drawOpaque() binds them.
    glUseProgram(p.id);
    glUniform1i(uniform(p.id, "uTex"), 0);
    glUniform1i(uniform(p.id, "uShadow"), 1);
  }
  glUseProgram(0);
  return true;
}

void MeshPass::prepare(const SceneDrawList& s, const MeshFrame& frame,
                       const TextureTable& textures) {
  frame_ = frame;
  BatchViewer viewer;
  viewer.viewProj = frame.viewProj;
  viewer.eye = s.camera.position;
  viewer.pixelsAtOne = frame.pixelsPerUnit;
  viewer.coarsestOnly = frame.coarsestOnly;
  viewer.batchAndCull = frame.batchAndCull;
  // Without a shadow map this stays zero, which tells the batcher there is no sun to group boxes
  // by; draw() would not split their faces then either.
  if (frame.shadowMap) viewer.toLight = frame.toLight;
  batcher_.buildView(s, viewer, textures.glNames());
  const auto& inst = batcher_.instances();
  instances_.upload(inst.data(), inst.size() * sizeof(MeshInstance));
}

void MeshPass::begin(const SceneDrawList& s) {
  const MeshFrame& frame = frame_;
  const glm::vec3 horizon =
      s.horizonColor.a > 0.0f ? glm::vec3(s.horizonColor) : glm::vec3(s.skyColor);
  // The inverse is squared once here: a fog distance of 200 gives 0.005 and uploads 0.000025. A
  // distance of zero or less uploads 0 and avoids the division.
  const float fog = s.fogDistance > 0.0f ? 1.0f / s.fogDistance : 0.0f;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Uniform values belong to a program, so each variant needs its own copy.
  for (const Program& p : programs_) {
    if (!p.id) continue;  // a pair of variants never drawn
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(frame.viewProj));
    glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, glm::value_ptr(frame.lightViewProj));
    glUniform3fv(p.toLight, 1, glm::value_ptr(frame.toLight));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(s.light.color));
    glUniform3fv(p.ambient, 1, glm::value_ptr(s.light.ambient));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(s.camera.position));
    glUniform3fv(p.horizon, 1, glm::value_ptr(horizon));
    glUniform1f(p.fogSquared, fog * fog);
  }
}

void MeshPass::draw(const std::vector<MeshBatch>& batches, const PrimitiveMeshes& meshes,
                    RenderStats& stats, bool opaque) {
  // No variant is -1, so the first batch always binds its program.
  int current = -1, sinceFlush = 0;
  auto use = [&](int variant) {
    if (variant != current) {
      glUseProgram(programs_[variant].id);
      current = variant;
    }
  };
  for (const MeshBatch& b : batches) {
    const int shadow = !frame_.shadowMap             ? 0
                       : b.kind == Primitive::Sphere ? kVariantVertexShadow
                                                     : kVariantShadow;
    const int textured = b.texture ? kVariantTexture : 0;
    if (b.texture) glBindTexture(GL_TEXTURE_2D, b.texture);
    const GpuMesh& mesh = meshes.mesh(b.kind, b.detail);
    if (opaque && shadow && b.kind == Primitive::Box && b.sunFaces != kAllBoxFaces) {
      // The faces turned from the sun get no sunlight to shade: drawn without the lookup, in
      // runs of neighbouring faces alike.
      PrimitiveMeshes::bindInstances(mesh, instances_.get(), b.first);
      constexpr GLsizei kFaceIndices = 6;
      // Each pass takes the longest run of faces alike. With sunFaces 0x13 (faces 0, 1 and 4) the
      // runs are 0-1 lit, 2-3 unlit, 4 lit and 5 unlit: four draws, the second taking 12 indices
      // from index 12.
      for (int f = 0; f < kBoxFaces;) {
        const bool lit = (b.sunFaces >> f) & 1u;
        int end = f + 1;
        while (end < kBoxFaces && static_cast<bool>((b.sunFaces >> end) & 1u) == lit) ++end;
        use((lit ? shadow : 0) | textured);
        PrimitiveMeshes::drawIndices(f * kFaceIndices, (end - f) * kFaceIndices, b.count);
        ++stats.drawCalls;
        f = end;
      }
    } else {
      use(shadow | textured);
      PrimitiveMeshes::drawInstances(mesh, instances_.get(), b.first, b.count);
      ++stats.drawCalls;
    }
    // Counted once per batch, since the face runs of a split box add up to the whole mesh: 36
    // indices and 50 instances make 600 triangles.
    const int triangles = mesh.count / 3 * static_cast<int>(b.count);
    stats.triangles += triangles;
    sinceFlush += triangles;
    // Tested between batches, so one large batch may overshoot: at a limit of 2500, batches of 600
    // flush after the fifth.
    if (frame_.flushTriangles > 0 && sinceFlush >= frame_.flushTriangles) {
      glFlush();
      sinceFlush = 0;
    }
    stats.meshDraws += static_cast<int>(b.count);
  }
}

void MeshPass::drawOpaque(const PrimitiveMeshes& meshes, RenderStats& stats) {
  // Unit 0 is made active again last, because draw() binds each batch's texture without choosing a
  // unit.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, frame_.shadowMap);
  glActiveTexture(GL_TEXTURE0);
  // Added here alone: the batcher keeps one count for the frame, and adding it for the blended
  // draws too would double it.
  stats.culledDraws += batcher_.culled();
  draw(batcher_.opaque(), meshes, stats, true);
}

void MeshPass::drawBlended(const PrimitiveMeshes& meshes, RenderStats& stats) {
  // Set again because the sky is drawn between begin() and this call.
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: 0.5 over an opaque 1.0 stays 1.0,
  // where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  draw(batcher_.blended(), meshes, stats, false);
  glDisable(GL_BLEND);
}

}  // namespace pk
