#pragma once
// ParticleEffect: a short burst of coloured quads (muzzle flash, splinters, glass, dust). Play()
// throws `count` quads outward from the object's position; each lives `lifetime` seconds of game
// time, falls under `gravity` and fades out. The quads are kept here as plain state so the
// headless game and the renderer read the same burst.
//
//   {"type": "ParticleEffect", "count": 12, "lifetime": 0.4, "speed": 3, "size": 0.08,
//    "color": "#d9a45b", "playOnAwake": true}
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/active_list.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
};

class ParticleEffect : public Component {
 public:
  int count = 12;
  float lifetime = 0.4f;  // seconds each quad lives
  float speed = 3.0f;     // initial speed, world units per second
  float spread = 1.0f;    // 0: all along the object's forward direction; 1: every direction
  float size = 0.08f;     // quad edge, world units
  float gravity = 6.0f;   // downward acceleration
  Color color{{1.0f, 1.0f, 1.0f, 1.0f}};
  bool playOnAwake = false;

  void awake() override;
  void onEnable() override { ActiveList<ParticleEffect>::add(this, activeSlot); }
  void onDisable() override {
    ActiveList<ParticleEffect>::remove(this, activeSlot, &ParticleEffect::activeSlot);
  }
  void update() override;

  // Starts a new burst (the old one is replaced).
  void Play();
  // Removes every quad at once.
  void Stop();

  bool isPlaying() const { return alive_ > 0; }
  int aliveCount() const { return alive_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // 1 when a quad is born, 0 at the end of its life.
  float alphaOf(const Particle& p) const;
  std::uint32_t playCount() const { return plays_; }

  std::int32_t activeSlot = -1;

  static void describe(TypeBuilder<ParticleEffect>& t);

 private:
  std::vector<Particle> particles_;  // the first alive_ are alive
  int alive_ = 0;
  std::uint32_t plays_ = 0;
  std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace pk
