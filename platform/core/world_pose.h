#pragma once
// WorldPose: an object's cached world values, kept apart from the object. An object takes one
// the first time its world pose is read and gives it back when it goes, so creating, copying and
// loading objects writes nothing for poses that are never read; each pose is one cache line.
// Poses come from a free list grown in blocks (no allocation per object once the game has run
// a while). Main thread only, like objects themselves.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pk {

struct alignas(64) WorldPose {
  glm::mat4x3 world;  // affine: the last row (0, 0, 0, 1) is not kept
  glm::quat rotation;
};

class WorldPoses {
 public:
  // A pose with unspecified values: the caller computes what it reads.
  static WorldPose* take();
  static void give(WorldPose* pose);
};

}  // namespace pk
