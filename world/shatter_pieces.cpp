/*
 * Launches the children outward in onEnable and carries out their fall in update. Both share
 * arrays and a bit mask indexed by child position, so the child order must hold while pieces fly.
 * A piece's bit is cleared when it lands, and once the mask is zero update returns at once.
 */
#include "world/shatter_pieces.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace pk {

void ShatterPieces::onEnable() {
  const Object& self = object();
  const glm::vec3 centre = self.position();
  const int n = std::min(static_cast<int>(self.childCount()), kMaxPieces);
  airborne_ = 0;
  for (int i = 0; i < n; ++i) {
    const glm::vec3 offset = self.child(static_cast<std::size_t>(i))->position() - centre;
    glm::vec3 out(offset.x, 0.0f, offset.z);
    // Height was dropped above, so a piece straight over or under the centre also has no direction
    // here, and normalizing it would divide by zero.
    if (glm::dot(out, out) < 1e-6f) {
      // A piece at the very centre: spread round the circle by its place in the list.
      const float a = 2.39996f * static_cast<float>(i);
      out = glm::vec3(std::cos(a), 0.0f, std::sin(a));
    }
    out = glm::normalize(out);
    // Not all alike: some pieces fly farther and higher than others.
    const float k = 0.7f + 0.15f * static_cast<float>(i % 3);
    // With the default speed and lift, piece 0 leaves at 1.26 outward and 2.4 upward, piece 2 at
    // 1.8 and 1.6: the farther a piece goes, the less it rises.
    velocity_[static_cast<std::size_t>(i)] =
        out * (speed * k) + glm::vec3(0.0f, lift * (1.2f - 0.2f * static_cast<float>(i % 3)), 0.0f);
    axis_[static_cast<std::size_t>(i)] = glm::normalize(
        glm::vec3(1.0f + static_cast<float>(i % 2), 0.5f * static_cast<float>(i % 3), 1.0f));
    airborne_ |= 1u << i;
  }
}

int ShatterPieces::flying() const { return std::popcount(airborne_); }

void ShatterPieces::update() {
  if (airborne_ == 0) return;
  const float dt = Time::deltaTime();
  if (dt <= 0.0f) return;
  Object& self = object();
  const int n = std::min(static_cast<int>(self.childCount()), kMaxPieces);
  for (int i = 0; i < n; ++i) {
    if (!(airborne_ & (1u << i))) continue;
    Object& piece = *self.child(static_cast<std::size_t>(i));
    glm::vec3& v = velocity_[static_cast<std::size_t>(i)];
    v.y -= gravity * dt;
    glm::vec3 p = piece.position() + v * dt;
    if (p.y <= floor) {
      p.y = floor;
      airborne_ &= ~(1u << i);
    }
    piece.setPosition(p);
    const glm::vec3& axis = axis_[static_cast<std::size_t>(i)];
    // Multiplying on the left turns the piece about a fixed world axis; 540 degrees per second
    // over 0.02 s adds 10.8 degrees.
    piece.setRotation(glm::angleAxis(glm::radians(spin * dt), axis) * piece.rotation());
  }
}

void ShatterPieces::describe(TypeBuilder<ShatterPieces>& t) {
  t.field("speed", &ShatterPieces::speed)
      .field("lift", &ShatterPieces::lift)
      .field("gravity", &ShatterPieces::gravity)
      .field("spin", &ShatterPieces::spin)
      .field("floor", &ShatterPieces::floor)
      .op("flying", &ShatterPieces::flying);
}

}  // namespace pk
