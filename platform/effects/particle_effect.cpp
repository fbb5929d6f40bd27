/*
 * Simulates a burst in a vector whose first alive_ entries are the live ones. Play fills it and
 * sets that count, update ages and moves the live entries and retires them by shrinking the count,
 * and Stop zeroes it but leaves the vector as it is. Readers must stop at aliveCount.
 */
#include "platform/effects/particle_effect.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace pk {

namespace {
constexpr int kMaxParticles = 256;  // a burst larger than this is a data slip, not an effect

// A small generator of its own: bursts look varied without touching the game's random stream.
float unit(std::uint32_t& s) {
  // Xorshift: a state of zero would stay zero, so the seed must be nonzero. The low 24 bits give a
  // result from 0 to 1, both included.
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return static_cast<float>(s & 0xffffffu) / static_cast<float>(0xffffffu);
}
}  // namespace

void ParticleEffect::awake() {
  if (playOnAwake) Play();
}

void ParticleEffect::Play() {
  const int n = std::clamp(count, 0, kMaxParticles);
  particles_.resize(static_cast<std::size_t>(n));
  const glm::vec3 origin = object().position();
  const glm::vec3 forward = object().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  const float mix = std::clamp(spread, 0.0f, 1.0f);
  for (Particle& p : particles_) {
    glm::vec3 d{unit(seed_) * 2.0f - 1.0f, unit(seed_) * 2.0f - 1.0f, unit(seed_) * 2.0f - 1.0f};
    // A vector this short has no dependable direction, so forward stands in.
    if (glm::dot(d, d) < 1e-4f) d = forward;
    // The slight upward nudge avoids normalising zero when the random direction is exactly
    // opposite to forward and mix is 0.5.
    d = glm::normalize(glm::mix(forward, glm::normalize(d), mix) + glm::vec3(0.0f, 1e-3f, 0.0f));
    p.position = origin;
    // Speeds range from half of `speed` to all of it: 1.5 to 3 at the default.
    p.velocity = d * speed * (0.5f + 0.5f * unit(seed_));
    p.age = 0.0f;
  }
  alive_ = lifetime > 0.0f ? n : 0;
  ++plays_;
}

void ParticleEffect::Stop() { alive_ = 0; }

float ParticleEffect::alphaOf(const Particle& p) const {
  if (lifetime <= 0.0f) return 0.0f;
  // A linear fade: age 0.1 of a 0.4 lifetime gives 0.75.
  return std::clamp(1.0f - p.age / lifetime, 0.0f, 1.0f);
}

void ParticleEffect::update() {
  if (alive_ == 0) return;
  const float dt = Time::deltaTime();
  int i = 0;
  while (i < alive_) {
    Particle& p = particles_[static_cast<std::size_t>(i)];
    p.age += dt;
    if (p.age >= lifetime) {
      // Swap the dead quad past the alive ones: no allocation, no shifting.
      std::swap(p, particles_[static_cast<std::size_t>(alive_ - 1)]);
      --alive_;
      // i stays put, because the entry swapped in hasn't been aged this frame.
      continue;
    }
    // Velocity changes first, so this frame's move already includes its gravity.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleEffect::describe(TypeBuilder<ParticleEffect>& t) {
  t.field("count", &ParticleEffect::count)
      .field("lifetime", &ParticleEffect::lifetime)
      .field("speed", &ParticleEffect::speed)
      .field("spread", &ParticleEffect::spread)
      .field("size", &ParticleEffect::size)
      .field("gravity", &ParticleEffect::gravity)
      .field("color", &ParticleEffect::color)
      .field("playOnAwake", &ParticleEffect::playOnAwake)
      .op("Play", &ParticleEffect::Play)
      .op("Stop", &ParticleEffect::Stop)
      .op("isPlaying", &ParticleEffect::isPlaying)
      .op("aliveCount", &ParticleEffect::aliveCount);
}

}  // namespace pk
