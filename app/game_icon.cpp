#include "app/game_icon.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace pk {
namespace {

// Distances in the unit tile (0..1, y down); negative inside a shape.
float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

float roundedSquare(glm::vec2 p, float half, float corner) {
  const glm::vec2 q = glm::abs(p - glm::vec2(0.5f)) - glm::vec2(half - corner);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// The runner mid-stride, leaning into the run.
float runner(glm::vec2 p) {
  const glm::vec2 hip(0.47f, 0.58f), neck(0.55f, 0.36f), head(0.60f, 0.26f);
  const float limb = 0.042f;
  float d = glm::length(p - head) - 0.07f;
  d = std::min(d, capsule(p, hip, neck, 0.05f));
  // Arms: one swung forward, one back.
  d = std::min(d, capsule(p, neck, {0.66f, 0.46f}, limb));
  d = std::min(d, capsule(p, {0.66f, 0.46f}, {0.76f, 0.38f}, limb));
  d = std::min(d, capsule(p, neck, {0.42f, 0.44f}, limb));
  d = std::min(d, capsule(p, {0.42f, 0.44f}, {0.34f, 0.53f}, limb));
  // Legs: the front knee high, the back leg pushing off.
  d = std::min(d, capsule(p, hip, {0.62f, 0.66f}, limb + 0.005f));
  d = std::min(d, capsule(p, {0.62f, 0.66f}, {0.60f, 0.80f}, limb));
  d = std::min(d, capsule(p, hip, {0.38f, 0.72f}, limb + 0.005f));
  d = std::min(d, capsule(p, {0.38f, 0.72f}, {0.24f, 0.78f}, limb));
  return d;
}

glm::vec3 mix(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

std::vector<std::uint8_t> drawGameIcon(int size) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size * 4, 0);
  const float px = 1.0f / static_cast<float>(size);
  // Coverage from a distance: a one-pixel soft edge keeps small sizes clean.
  auto cover = [px](float d) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); };
  const glm::vec3 skyTop(0.16f, 0.45f, 0.85f), skyLow(0.98f, 0.72f, 0.38f);
  const glm::vec3 ground(0.22f, 0.62f, 0.25f), box(0.78f, 0.50f, 0.26f);
  const glm::vec3 figure(0.10f, 0.10f, 0.16f);
  const float groundY = 0.82f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p((static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px);
      glm::vec3 c = mix(skyTop, skyLow, std::clamp(p.y / groundY, 0.0f, 1.0f));
      // A crate to vault beside the runner, and the ground.
      const float crate = roundedSquare(p + glm::vec2(-0.33f, -0.27f), 0.09f, 0.015f);
      c = mix(c, box, cover(crate));
      c = mix(c, ground, cover(groundY - p.y));
      c = mix(c, figure, cover(runner(p)));
      const float tile = cover(roundedSquare(p, 0.47f, 0.11f));
      std::uint8_t* o = &out[(static_cast<std::size_t>(y) * size + x) * 4];
      for (int i = 0; i < 3; ++i)
        o[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
      o[3] = static_cast<std::uint8_t>(std::lround(tile * 255.0f));
    }
  }
  return out;
}

}  // namespace pk
