/*
 * Rebuilds the frame's 3D draw list from the active camera, light and mesh renderers. The camera
 * comes first and ends the build when there is none, then the light, then one draw per mesh.
 * Texture ids are remembered by visiting order, so the id cache restarts with each build.
 */
#include "platform/view/scene_view.h"

#include <glm/gtc/constants.hpp>

#include "platform/core/object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/view/texture_library.h"

namespace pk {
namespace {

Primitive primitiveOf(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box:
      return Primitive::Box;
    case MeshShape::Sphere:
      return Primitive::Sphere;
    case MeshShape::Capsule:
      return Primitive::Capsule;
    case MeshShape::Cylinder:
      return Primitive::Cylinder;
    case MeshShape::Plane:
      return Primitive::Plane;
  }
  // Reached only by a value outside the enum, which is drawn as a box.
  return Primitive::Box;
}

}  // namespace

bool SceneView::build(SceneDrawList& out) {
  out.clear();
  textureIds_.restart();
  const auto& cameras = ActiveList<SceneCamera>::items();
  // The list is already cleared here, so a scene that lost its camera does not keep the previous
  // frame's meshes.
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
  out.fogDistance = cam.fogDistance;
  if (const auto& lights = ActiveList<SceneLight>::items(); !lights.empty()) {
    const SceneLight& l = *lights.front();
    out.light.direction = l.object().forward();
    out.light.color = glm::vec3(l.color.rgba) * l.intensity;
    out.light.ambient = glm::vec3(l.ambient.rgba);
  }
  for (const MeshRenderer* m : ActiveList<MeshRenderer>::items()) {
    Material material;
    material.color = m->drawColor().rgba;
    material.color.a *= m->fade;
    // Only textured meshes take a place in the id cache; without a library or a name the material
    // keeps its default texture.
    if (textures_ && !m->texture.empty())
      material.texture = textureIds_.get(
          m->texture, [this](const std::string& name) { return textures_->get(name); });
    out.add(primitiveOf(m->mesh), m->object().worldMatrix(), material);
  }
  return true;
}

}  // namespace pk
