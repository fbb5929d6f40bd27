/*
 * Copies the active effects into the frame's scene list, living particles first and then the world
 * texts that have something to say. It only appends, so the list must have been cleared for the
 * frame before this runs.
 */
#include "platform/view/effects_view.h"

#include <algorithm>

#include "platform/core/active_list.h"
#include "platform/core/object.h"
#include "platform/effects/particle_effect.h"
#include "platform/effects/world_text.h"

namespace pk {

void addEffectDraws(SceneDrawList& out) {
  for (const ParticleEffect* e : ActiveList<ParticleEffect>::items()) {
    const int n = e->aliveCount();
    const auto& ps = e->particles();
    // Reads just the first n entries, which relies on the living particles being at the front.
    for (int i = 0; i < n; ++i) {
      const Particle& p = ps[static_cast<std::size_t>(i)];
      glm::vec4 color = e->color.rgba;
      // Scales the effect's own alpha: 0.5 with a life factor of 0.5 gives 0.25.
      color.a *= std::clamp(e->alphaOf(p), 0.0f, 1.0f);  // fades out over its life
      out.addParticle(p.position, e->size, color);
    }
  }
  for (const WorldText* t : ActiveList<WorldText>::items()) {
    if (t->text.empty()) continue;
    out.addText(t->object().position(), t->text, t->size, t->color.rgba, t->bold);
  }
}

}  // namespace pk
