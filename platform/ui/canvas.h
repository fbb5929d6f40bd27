#pragma once
// Canvas: the root of a UI tree. Everything under it is laid out on the reference screen and
// drawn over the 3D view, canvases in order of `sortOrder`.
#include "platform/core/active_list.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

// "overlay": in screen space; "camera": screen space through a camera; "world" is drawn the
// same way as the others for now.
enum class CanvasRenderMode : unsigned char { Overlay, World, Camera };
template <>
struct EnumNames<CanvasRenderMode> {
  static constexpr EnumName<CanvasRenderMode> table[] = {
      {CanvasRenderMode::Overlay, "overlay"},
      {CanvasRenderMode::World, "world"},
      {CanvasRenderMode::Camera, "camera"},
  };
};

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::Overlay;
  int sortOrder = 0;

  void onEnable() override { ActiveList<Canvas>::add(this, activeSlot); }
  void onDisable() override { ActiveList<Canvas>::remove(this, activeSlot, &Canvas::activeSlot); }
  std::int32_t activeSlot = -1;

  static void describe(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode).field("sortOrder", &Canvas::sortOrder);
  }
};

}  // namespace pk
