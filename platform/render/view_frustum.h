#pragma once
// The six planes of a view-projection's clip volume, for rejecting what lies wholly outside it.
// Works for perspective and orthographic matrices alike.
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace pk {

class ViewFrustum {
 public:
  explicit ViewFrustum(const glm::mat4& viewProj) {
    const glm::mat4 m = glm::transpose(viewProj);  // rows of viewProj
    planes_[0] = m[3] + m[0];
    planes_[1] = m[3] - m[0];
    planes_[2] = m[3] + m[1];
    planes_[3] = m[3] - m[1];
    planes_[4] = m[3] + m[2];
    planes_[5] = m[3] - m[2];
    for (glm::vec4& p : planes_) {
      const float len = glm::length(glm::vec3(p));
      if (len > 0.0f) p /= len;
    }
  }
  // False only when the sphere is certainly outside.
  bool touchesSphere(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes_)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }

 private:
  glm::vec4 planes_[6];
};

}  // namespace pk
