#include "platform/render/mesh_pass.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_sources.h"
#include "platform/render/texture_table.h"

namespace pk {
namespace {
GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }
}  // namespace

bool MeshPass::init() {
  for (int v = 0; v < kVariantCount; ++v) {
    std::string fs = "#version 330 core\n";
    if (v & kVariantShadow) fs += "#define SHADOW 1\n";
    if (v & kVariantTexture) fs += "#define TEXTURED 1\n";
    fs += shaders::meshFrag;
    Program& p = programs_[v];
    p.id.reset(compileProgram("mesh", shaders::meshVert, fs.c_str()));
    if (!p.id) return false;
    p.viewProj = uniform(p.id, "uViewProj");
    p.model = uniform(p.id, "uModel");
    p.normalMat = uniform(p.id, "uNormalMat");
    p.lightViewProj = uniform(p.id, "uLightViewProj");
    p.color = uniform(p.id, "uColor");
    p.toLight = uniform(p.id, "uToLight");
    p.lightColor = uniform(p.id, "uLightColor");
    p.ambient = uniform(p.id, "uAmbient");
    p.cameraPos = uniform(p.id, "uCameraPos");
    p.horizon = uniform(p.id, "uHorizon");
    p.fogDistance = uniform(p.id, "uFogDistance");
    glUseProgram(p.id);
    glUniform1i(uniform(p.id, "uTex"), 0);
    glUniform1i(uniform(p.id, "uShadow"), 1);
  }
  glUseProgram(0);
  opaque_.reserve(256);
  sortKeys_.reserve(256);
  blended_.reserve(256);
  return true;
}

// Opaque draws grouped by program, then nearest first so hidden surfaces fail the depth test
// before shading; planes (the ground under everything) go last among them. Blended draws keep
// the scene's order.
void MeshPass::prepare(const SceneDrawList& s, const TextureTable& textures) {
  opaque_.clear();
  blended_.clear();
  sortKeys_.clear();
  const glm::vec3 eye = s.camera.position;
  for (std::uint32_t i = 0; i < s.draws.size(); ++i) {
    const MeshDraw& d = s.draws[i];
    const auto k = static_cast<int>(d.kind);
    if (k < 0 || k >= kPrimitiveCount) continue;
    if (d.material.color.a < 1.0f) {
      blended_.push_back(i);
      continue;
    }
    const glm::vec3 centre(d.world[3]);
    float key = glm::length(centre - eye);
    if (d.kind == Primitive::Plane) key += 1e6f;
    if (textures.glName(d.material.texture)) key += 1e7f;
    sortKeys_.push_back({key, i});
  }
  std::sort(sortKeys_.begin(), sortKeys_.end());
  for (const auto& k : sortKeys_) opaque_.push_back(k.second);
}

void MeshPass::begin(const SceneDrawList& s, const MeshFrame& frame) {
  frame_ = frame;
  eye_ = s.camera.position;
  const glm::vec3 horizon =
      s.horizonColor.a > 0.0f ? glm::vec3(s.horizonColor) : glm::vec3(s.skyColor);
  const float fog = s.fogDistance > 0.0f ? 1.0f / s.fogDistance : 0.0f;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const Program& p : programs_) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(frame.viewProj));
    glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, glm::value_ptr(frame.lightViewProj));
    glUniform3fv(p.toLight, 1, glm::value_ptr(frame.toLight));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(s.light.color));
    glUniform3fv(p.ambient, 1, glm::value_ptr(s.light.ambient));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(s.camera.position));
    glUniform3fv(p.horizon, 1, glm::value_ptr(horizon));
    glUniform1f(p.fogDistance, fog);
  }
}

void MeshPass::draw(const MeshDraw& d, int& current, const PrimitiveMeshes& meshes,
                    const TextureTable& textures, RenderStats& stats) {
  const GLuint tex = textures.glName(d.material.texture);
  const int variant = (frame_.shadowMap ? kVariantShadow : 0) | (tex ? kVariantTexture : 0);
  const Program& p = programs_[variant];
  if (variant != current) {
    glUseProgram(p.id);
    current = variant;
  }
  const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(d.world));
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.world));
  glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
  glUniform4fv(p.color, 1, glm::value_ptr(d.material.color));
  if (tex) glBindTexture(GL_TEXTURE_2D, tex);
  const GpuMesh& mesh = meshes.forDraw(d.kind, d.world, frame_.pixelsPerUnit, &eye_);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  ++stats.meshDraws;
}

void MeshPass::drawOpaque(const SceneDrawList& s, const PrimitiveMeshes& meshes,
                          const TextureTable& textures, RenderStats& stats) {
  int current = -1;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, frame_.shadowMap);
  glActiveTexture(GL_TEXTURE0);
  for (std::uint32_t i : opaque_) draw(s.draws[i], current, meshes, textures, stats);
}

void MeshPass::drawBlended(const SceneDrawList& s, const PrimitiveMeshes& meshes,
                           const TextureTable& textures, RenderStats& stats) {
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  int current = -1;
  for (std::uint32_t i : blended_) draw(s.draws[i], current, meshes, textures, stats);
  glDisable(GL_BLEND);
}

}  // namespace pk
