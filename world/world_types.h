#pragma once
#include "platform/core/registry.h"

namespace pk {

// The orbit camera and the props of the courses.
void registerWorldTypes(Registry& registry);

}  // namespace pk
