#pragma once
// The scene's sun: light along the object's forward direction, plus an even ambient term.
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class Light : public Component {
 public:
  Color color{{1.0f, 0.97f, 0.9f, 1.0f}};
  float intensity = 1.0f;
  Color ambient{{0.42f, 0.46f, 0.55f, 1.0f}};

  static void describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color).field("intensity", &Light::intensity).field("ambient", &Light::ambient);
  }
};

}  // namespace pk
