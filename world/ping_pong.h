#pragma once
// PingPong: rocks its object about z between 0 and `rotationLimit` degrees, in game time (so it
// stands still while the game is paused).
#include <cmath>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace pk {

class PingPong : public Component {
 public:
  float rotateSpeed = 0.0f;
  float rotationLimit = 0.0f;

  // z at game time `seconds`: rises from 0 to the limit and falls back, over and over.
  float AngleAt(float seconds) const {
    if (rotationLimit <= 0.0f) return 0.0f;
    const float t = seconds * rotateSpeed;
    const float span = 2.0f * rotationLimit;
    float m = std::fmod(t, span);
    if (m < 0.0f) m += span;
    return rotationLimit - std::fabs(m - rotationLimit);
  }

  void update() override {
    object().setRotation(glm::angleAxis(glm::radians(AngleAt(static_cast<float>(Time::time()))),
                                        glm::vec3(0.0f, 0.0f, 1.0f)));
  }

  static void describe(TypeBuilder<PingPong>& t) {
    t.field("rotateSpeed", &PingPong::rotateSpeed)
        .field("rotationLimit", &PingPong::rotationLimit)
        .op("AngleAt", &PingPong::AngleAt);
  }
};

}  // namespace pk
