/*
 * Ties each graphics component class to its scene type name; SceneCamera and SceneLight drop their
 * prefix there.
 */
#include "platform/graphics/graphics_types.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/spin.h"

namespace pk {

void registerGraphicsTypes(Registry& r) {
  r.add<SceneCamera>("Camera");
  r.add<SceneLight>("Light");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<Spin>("Spin");
}

}  // namespace pk
