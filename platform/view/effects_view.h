#pragma once
// The effects of the live scene in the frame's draw lists: every live particle as a small
// blended quad turned to the camera (in the 3D list), and every world text projected to the
// screen at its place, sized by its distance, so it always faces the viewer (in a text list
// drawn under the UI). Walks the live lists of both kinds; nothing is searched by name.
#include <glm/vec2.hpp>

#include "platform/render/scene_draw_list.h"
#include "platform/render/ui_draw_list.h"

namespace pk {

// Appends the particles to `out` (after its meshes), seen from `out.camera`.
void addParticleDraws(SceneDrawList& out);
// Refills `out` with the world texts seen from `camera` in a window of `size` pixels.
void buildWorldText(const Camera& camera, glm::vec2 size, UiDrawList& out);

}  // namespace pk
