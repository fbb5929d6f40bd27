#pragma once
// SceneCamera (scene type "Camera"): the view the 3D scene is drawn from (the object's position and
// rotation), with the sky behind it: a gradient from `background` at the top to `horizon`. Things
// fade into the horizon colour with distance, fully at `fogDistance` (<= 0: no haze).
#include "platform/core/active_list.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class SceneCamera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 500.0f;
  Color background{{0.33f, 0.62f, 0.95f, 1.0f}};
  Color horizon{{0.80f, 0.91f, 1.0f, 1.0f}};
  float fogDistance = 180.0f;

  void onEnable() override { ActiveList<SceneCamera>::add(this, activeSlot); }
  void onDisable() override {
    ActiveList<SceneCamera>::remove(this, activeSlot, &SceneCamera::activeSlot);
  }
  std::int32_t activeSlot = -1;

  static void describe(TypeBuilder<SceneCamera>& t) {
    t.field("fieldOfView", &SceneCamera::fieldOfView)
        .field("nearClip", &SceneCamera::nearClip)
        .field("farClip", &SceneCamera::farClip)
        .field("background", &SceneCamera::background)
        .field("horizon", &SceneCamera::horizon)
        .field("fogDistance", &SceneCamera::fogDistance);
  }
};

}  // namespace pk
