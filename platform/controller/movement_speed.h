#pragma once
// One set of the motor's speeds, world units per second (rotation: blend rate per second).
#include "platform/core/registry.h"

namespace pk {

struct MovementSpeed {
  float walkSpeed = 2.5f;
  float runningSpeed = 5.0f;
  float sprintSpeed = 6.5f;
  float crouchSpeed = 1.5f;
  float rotationSpeed = 10.0f;

  static void describe(StructBuilder<MovementSpeed>& t) {
    t.field("walkSpeed", &MovementSpeed::walkSpeed)
        .field("runningSpeed", &MovementSpeed::runningSpeed)
        .field("sprintSpeed", &MovementSpeed::sprintSpeed)
        .field("crouchSpeed", &MovementSpeed::crouchSpeed)
        .field("rotationSpeed", &MovementSpeed::rotationSpeed);
  }
};

}  // namespace pk
