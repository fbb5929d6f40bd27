/*
 * Adds Animator to the given registry under the name "Animator".
 */
#include "platform/anim/anim_types.h"

#include "platform/anim/animator.h"

namespace pk {

void registerAnimTypes(Registry& registry) { registry.add<Animator>("Animator"); }

}  // namespace pk
