/*
 * Registers the burst and text components under the type names that scenes use.
 */
#include "platform/effects/effects_types.h"

#include "platform/effects/particle_effect.h"
#include "platform/effects/world_text.h"

namespace pk {

void registerEffectsTypes(Registry& r) {
  r.add<ParticleEffect>("ParticleEffect");
  r.add<WorldText>("WorldText");
}

}  // namespace pk
