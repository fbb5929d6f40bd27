#pragma once
// The closest hit of a ray cast.
#include <glm/glm.hpp>

#include "platform/core/ref.h"

namespace pk {

class Collider;
class Object;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, facing the ray's origin side
  float distance = 0.0f;               // from the origin along the ray
  Ref<Collider> collider;
  Ref<Object> object;
};

}  // namespace pk
