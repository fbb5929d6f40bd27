#pragma once
// OccluderFade: the level camera's see-through for what stands between it and the runner. Each
// frame every live mesh whose bounds cross the sight lines from the eye to the runner's chest and
// head (or hold the eye itself) eases toward `alpha`; every other mesh eases back to opaque. The
// runner's own meshes and flat planes (the ground, the water) never fade.
#include <glm/glm.hpp>

namespace pk {

class Object;

class OccluderFade {
 public:
  static constexpr float kRate = 10.0f;  // per second, toward faded or opaque

  // One frame; `dt` of game time (0 holds every fade as it is).
  void step(const glm::vec3& eye, const Object& target, float alpha, float dt);
  // Everything back to opaque at once (the camera stops fading).
  static void clearAll();
};

// Whether the segment from `a` to `b` crosses the box [lo, hi].
bool segmentCrossesBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& lo,
                       const glm::vec3& hi);

}  // namespace pk
