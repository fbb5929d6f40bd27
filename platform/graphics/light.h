#pragma once
// SceneLight (scene type "Light"): the sun: light along the object's forward direction, plus an
// even ambient term.
#include "platform/core/active_list.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class SceneLight : public Component {
 public:
  Color color{{1.0f, 0.97f, 0.9f, 1.0f}};
  float intensity = 1.0f;
  Color ambient{{0.42f, 0.46f, 0.55f, 1.0f}};

  void onEnable() override { ActiveList<SceneLight>::add(this, activeSlot); }
  void onDisable() override {
    ActiveList<SceneLight>::remove(this, activeSlot, &SceneLight::activeSlot);
  }
  std::int32_t activeSlot = -1;

  static void describe(TypeBuilder<SceneLight>& t) {
    t.field("color", &SceneLight::color)
        .field("intensity", &SceneLight::intensity)
        .field("ambient", &SceneLight::ambient);
  }
};

}  // namespace pk
