#pragma once
// The runner kit: what turns a character into the runner a player steers. The adventure levels'
// spawner copies the kit template's tag and components (controller, capsule, input, free climb,
// the game's player script) onto the character it spawns; the menus and the shooting range
// spawn the same characters without it, so their figures stay still.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.h"

namespace runner_kit {

// A copy of `character` carrying `kit`'s tag and a copy of each of its components (fields and
// enabled flag as the kit has them), placed at `position` as a root of the active scene. The
// kit's references to itself or to its components (a binding of the controller's death to the
// kit's PlayerScript) are carried over to the runner and its copies.
pk::Object* spawn(const pk::Object& character, const pk::Object& kit, const glm::vec3& position,
                  const glm::quat& rotation);

}  // namespace runner_kit
