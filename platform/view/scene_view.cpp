#include "platform/view/scene_view.h"

#include <glm/gtc/constants.hpp>

#include "platform/core/object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/view/texture_library.h"

namespace pk {
namespace {

Primitive primitiveOf(const MeshRenderer& m) {
  if (m.resolvedKind < 0 || m.resolvedMesh != m.mesh) {
    static const char* names[] = {"box", "sphere", "capsule", "cylinder", "plane"};
    m.resolvedKind = 0;
    for (int i = 0; i < kPrimitiveCount; ++i)
      if (m.mesh == names[i]) m.resolvedKind = i;
    m.resolvedMesh = m.mesh;
  }
  return static_cast<Primitive>(m.resolvedKind);
}

}  // namespace

bool SceneView::build(SceneDrawList& out) const {
  out.clear();
  const auto& cameras = ActiveList<SceneCamera>::items();
  if (cameras.empty()) return false;
  const SceneCamera& cam = *cameras.front();
  out.camera.position = cam.object().position();
  // Our objects look along +Z; the renderer's camera looks along -Z: turn it round.
  out.camera.rotation =
      cam.object().rotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
  out.camera.fovYDegrees = cam.fieldOfView;
  out.camera.nearPlane = cam.nearClip;
  out.camera.farPlane = cam.farClip;
  out.skyColor = cam.background.rgba;
  out.horizonColor = cam.horizon.rgba;
  if (const auto& lights = ActiveList<SceneLight>::items(); !lights.empty()) {
    const SceneLight& l = *lights.front();
    out.light.direction = l.object().forward();
    out.light.color = glm::vec3(l.color.rgba) * l.intensity;
    out.light.ambient = glm::vec3(l.ambient.rgba);
  }
  for (const MeshRenderer* m : ActiveList<MeshRenderer>::items()) {
    Material material;
    material.color = m->drawColor().rgba;
    if (textures_ && !m->texture.empty()) {
      if (m->resolvedTexture != m->texture) {  // resolved again only when the name changes
        m->resolvedTexture = m->texture;
        m->resolvedTextureId = textures_->get(m->texture);
      }
      material.texture = m->resolvedTextureId;
    }
    out.add(primitiveOf(*m), m->object().worldMatrix(), material);
  }
  return true;
}

}  // namespace pk
