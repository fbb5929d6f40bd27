/*
 * Copies live particles and world texts into the frame's draw list. The list's camera must be
 * filled in first, because text sizes and fading depend on it.
 */
#include "platform/view/effects_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/active_list.h"
#include "platform/core/object.h"
#include "platform/effects/particle_effect.h"
#include "platform/effects/world_text.h"

namespace pk {

void addEffectDraws(SceneDrawList& out) {
  for (const ParticleEffect* e : ActiveList<ParticleEffect>::items()) {
    const int n = e->aliveCount();
    const auto& ps = e->particles();
    for (int i = 0; i < n; ++i) {
      const Particle& p = ps[static_cast<std::size_t>(i)];
      glm::vec4 color = e->color.rgba;
      color.a *= std::clamp(e->alphaOf(p), 0.0f, 1.0f);  // fades out over its life
      out.addParticle(p.position, e->size, color);
    }
  }
  // The view's height in world units one metre ahead of the camera.
  const float viewPerMetre = 2.0f * std::tan(glm::radians(out.camera.fovYDegrees) * 0.5f);
  for (const WorldText* t : ActiveList<WorldText>::items()) {
    if (t->text.empty()) continue;
    const glm::vec3 at = t->object().position();
    float size = t->size;
    glm::vec4 color = t->color.rgba;
    if (t->maxScreenHeight > 0.0f) {
      const float distance = glm::length(at - out.camera.position);
      // The cap is a fraction of the view's height: with a 90 degree field of view, 0.1 at 5 units
      // allows 0.1 * 2 * 5 = 1 unit.
      size = std::min(size, t->maxScreenHeight * viewPerMetre * distance);
      // Capped texts fade out near the camera: opaque from 1.4 units, half at 1.0, gone at 0.6.
      color.a *= std::clamp((distance - 0.6f) / 0.8f, 0.0f, 1.0f);
      if (color.a <= 0.0f) continue;
    }
    out.addText(at, t->text, size, color, t->bold);
  }
}

}  // namespace pk
