#pragma once
// Fills the 3D draw list of a frame from the live scene: the first active camera, the first
// active light, and every active mesh renderer (walked from their live list, not searched).
#include "platform/render/scene_draw_list.h"

namespace pk {

class SceneView {
 public:
  // Returns false when no camera is active (the list then holds just the sky).
  bool build(SceneDrawList& out) const;
};

}  // namespace pk
