#pragma once
// One frame of the live game on screen: the 3D scene, the UI, then the test ads over them, in
// the window's current size, at the engine's graphics quality level. Owns the views and their
// reusable draw lists (nothing allocated per frame once warm).
#include <cstdint>
#include <glm/vec2.hpp>

#include "platform/render/scene_draw_list.h"
#include "platform/render/ui_draw_list.h"
#include "platform/view/ad_overlay_view.h"
#include "platform/view/runtime_sprite_textures.h"
#include "platform/view/scene_view.h"
#include "platform/view/shown_frame.h"
#include "platform/view/ui_view.h"

namespace pk {

class Renderer;

class FramePresenter {
 public:
  // `seconds` drives UI animation (spinners): the unscaled clock, so it turns while paused.
  // False when the frame would show what the window shows already: nothing was drawn, and the
  // window need not be swapped.
  bool present(Renderer& renderer, glm::ivec2 drawableSize, float seconds);
  // The window's picture is gone (exposed, restored): the next frame is drawn whatever it shows.
  void forgetShown() { shown_.forget(); }
  SceneView& scene() { return sceneView_; }
  UiView& ui() { return uiView_; }
  AdOverlayView& ads() { return adView_; }

 private:
  SceneView sceneView_;
  UiView uiView_;
  RuntimeSpriteTextures runtimeTextures_;
  SceneDrawList sceneList_;
  UiDrawList uiList_;
  AdOverlayView adView_;
  UiDrawList adList_;  // the test ads, over everything
  ShownFrame shown_;
  std::uint64_t shownSprites_ = 0;
};

}  // namespace pk
