#pragma once
// Fills the 3D draw list of a frame from the live scene: the first active camera, the first
// active light, and every active mesh renderer (walked from their live list, not searched).
#include "platform/render/scene_draw_list.h"
#include "platform/view/resolved_names.h"

namespace pk {

class TextureLibrary;

class SceneView {
 public:
  // Named material textures come from `textures` (none: drawn in their colour only).
  void useTextures(TextureLibrary* textures) { textures_ = textures; }
  // Returns false when no camera is active (the list then holds just the sky).
  bool build(SceneDrawList& out);

 private:
  TextureLibrary* textures_ = nullptr;
  ResolvedNames textureIds_;  // the meshes' texture ids, in draw order
};

}  // namespace pk
