#pragma once
// Small geometry shared by the runner's motor files: the skin kept to surfaces, up, and yaw.
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pk::controller_geometry {

inline constexpr float kSkin = 0.01f;  // gap kept to surfaces so the next sweep starts clear
inline const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

inline glm::quat yawRotation(float yaw) { return glm::angleAxis(yaw, kUp); }
inline float yawOf(const glm::quat& q) {
  const glm::vec3 f = q * glm::vec3(0.0f, 0.0f, 1.0f);
  return std::atan2(f.x, f.z);
}

}  // namespace pk::controller_geometry
