#pragma once
// Pistol: fires one shot from `startPoint` along its forward direction, plays the muzzle
// effects, spawns the hit effect that the hit object's tag calls for and scores a hit on a
// target.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/effects/particle_effect.h"

namespace pk {
struct RaycastHit;
}

class Pistol : public pk::Component {
 public:
  pk::Ref<pk::ParticleEffect> p1;
  pk::Ref<pk::ParticleEffect> p2;
  pk::Ref<pk::Object> startPoint;

  void Shoot();
  void HitFun(const pk::RaycastHit& hit);

  // Turns `startPoint` so that its forward direction runs through `target` (the aim: the
  // crosshair's point in the world, or a script's chosen target).
  void AimAt(glm::vec3 target);
  // Where the last shot hit, and what (empty when it missed); for the HUD and for scripts.
  glm::vec3 lastHitPoint{0.0f};
  std::string lastHitName;

  static void describe(pk::TypeBuilder<Pistol>& t);
};
