#include "platform/view/effects_view.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/active_list.h"
#include "platform/core/object.h"
#include "platform/effects/particle_effect.h"
#include "platform/effects/world_text.h"

namespace pk {

void addParticleDraws(SceneDrawList& out) {
  const glm::mat4 facing = glm::mat4_cast(out.camera.rotation);
  for (const ParticleEffect* e : ActiveList<ParticleEffect>::items()) {
    const int n = e->aliveCount();
    const auto& ps = e->particles();
    for (int i = 0; i < n; ++i) {
      const Particle& p = ps[static_cast<std::size_t>(i)];
      Material m;
      m.color = e->color.rgba;
      // Fades out, and a whisker below opaque so the quads blend after the meshes.
      m.color.a *= std::min(e->alphaOf(p), 0.99f);
      glm::mat4 world = glm::translate(glm::mat4(1.0f), p.position) * facing;
      world = glm::scale(world, glm::vec3(e->size, e->size, e->size * 0.2f));
      out.add(Primitive::Box, world, m);
    }
  }
}

void buildWorldText(const Camera& camera, glm::vec2 size, UiDrawList& out) {
  out.clear();
  const auto& texts = ActiveList<WorldText>::items();
  if (texts.empty() || size.x <= 0.0f || size.y <= 0.0f) return;
  const glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.0f), camera.position) *
                                      glm::mat4_cast(camera.rotation));
  const float tanHalf = std::tan(glm::radians(camera.fovYDegrees) * 0.5f);
  const float aspect = size.x / size.y;
  for (const WorldText* t : texts) {
    if (t->text.empty()) continue;
    const glm::vec4 v = view * glm::vec4(t->object().position(), 1.0f);
    const float depth = -v.z;  // the camera looks along its -Z
    if (depth <= camera.nearPlane) continue;
    const float nx = v.x / (depth * tanHalf * aspect);
    const float ny = v.y / (depth * tanHalf);
    if (std::abs(nx) > 1.5f || std::abs(ny) > 1.5f) continue;
    const float px = (nx * 0.5f + 0.5f) * size.x;
    const float py = (0.5f - ny * 0.5f) * size.y;
    const float height = t->size / (depth * tanHalf * 2.0f) * size.y;
    if (height < 2.0f) continue;
    TextStyle style;
    style.size = std::min(height, size.y * 0.5f);
    style.color = t->color.rgba;
    style.weight = t->bold ? FontWeight::Bold : FontWeight::Regular;
    style.clip = false;
    style.shadow.blur = 1.0f;
    const float w = style.size * 0.7f * static_cast<float>(t->text.size()) + style.size;
    out.text(Rect{px - w * 0.5f, py - style.size * 0.6f, w, style.size * 1.2f}, t->text, style);
  }
}

}  // namespace pk
