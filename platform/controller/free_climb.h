#pragma once
// FreeClimb: while enabled, the runner on the same object may climb surfaces whose Collider is
// marked `climbable`. Disabling it mid-climb lets go.
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class FreeClimb : public Component {
 public:
  static void describe(TypeBuilder<FreeClimb>&) {}
};

}  // namespace pk
