#pragma once
// The effects of the live scene in the frame's 3D draw list: every live particle of every
// playing effect, and every world text at its object's place. The renderer's effect passes turn
// them to the camera. Walks the live lists of both kinds; nothing is searched by name.
#include "platform/render/scene_draw_list.h"

namespace pk {

// Appends the particles and the world texts to `out` (its meshes are left as they are).
void addEffectDraws(SceneDrawList& out);

}  // namespace pk
