#pragma once
// DroneFlight: carries a drone off once its animator's "flyaway" parameter is on (set by
// ActiveDroneFlying), at `velocity` metres per second gathering `acceleration`, in game time, so
// a paused game holds the drone in the air. Its colliders must be kinematic to follow it.
#include <glm/glm.hpp>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace pk {

class DroneFlight : public Component {
 public:
  Ref<Animator> droneanim;
  glm::vec3 velocity{0.0f, 1.0f, 0.0f};
  glm::vec3 acceleration{0.0f};
  bool flying = false;

  void update() override {
    if (!flying) {
      // Looked up only until the drone is sent off; the parameter never goes back.
      if (!droneanim || !droneanim->GetBool("flyaway")) return;
      flying = true;
    }
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    velocity += acceleration * dt;
    object().setPosition(object().position() + velocity * dt);
  }

  static void describe(TypeBuilder<DroneFlight>& t) {
    t.field("droneanim", &DroneFlight::droneanim)
        .field("velocity", &DroneFlight::velocity)
        .field("acceleration", &DroneFlight::acceleration)
        .field("flying", &DroneFlight::flying);
  }
};

}  // namespace pk
