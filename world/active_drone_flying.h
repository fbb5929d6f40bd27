#pragma once
// ActiveDroneFlying: sends a level's drone off at the start and removes it 4 s later, whether or
// not its fly-away animation has ended.
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace pk {

class ActiveDroneFlying : public Component {
 public:
  Ref<Animator> droneanim;

  void start() override;

  static void describe(TypeBuilder<ActiveDroneFlying>& t) {
    t.field("droneanim", &ActiveDroneFlying::droneanim);
  }
};

}  // namespace pk
