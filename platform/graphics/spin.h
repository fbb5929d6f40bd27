#pragma once
// Spin: turns its object steadily about an axis (a display stand, a pick-up), in game time.
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace pk {

class Spin : public Component {
 public:
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  float degreesPerSecond = 30.0f;

  void update() override {
    const float angle = glm::radians(degreesPerSecond * Time::deltaTime());
    object().setLocalRotation(glm::angleAxis(angle, glm::normalize(axis)) *
                              object().localRotation());
  }

  static void describe(TypeBuilder<Spin>& t) {
    t.field("axis", &Spin::axis).field("degreesPerSecond", &Spin::degreesPerSecond);
  }
};

}  // namespace pk
