#pragma once
// ShatterPieces: the pieces of a broken target burst apart when it is shown and drop to the
// floor, so a hit reads as the target breaking, not as a second model frozen in its place. Each
// child is thrown out from this object's centre and upward, tumbles while it falls under
// `gravity` and comes to rest at the world height `floor`. Game time throughout: a paused game
// holds the pieces in the air.
//
//   {"type": "ShatterPieces", "speed": 1.8, "lift": 2, "gravity": 9, "floor": 0.03}
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class ShatterPieces : public Component {
 public:
  float speed = 1.8f;    // outward, metres per second
  float lift = 2.0f;     // upward at the burst, metres per second
  float gravity = 9.0f;  // downward acceleration
  float spin = 540.0f;   // tumbling, degrees per second while in the air
  float floor = 0.03f;   // world height where a piece comes to rest

  void onEnable() override;
  void update() override;

  // Pieces still in the air.
  int flying() const;

  static constexpr int kMaxPieces = 8;  // further children stay where they are

  static void describe(TypeBuilder<ShatterPieces>& t);

 private:
  std::array<glm::vec3, kMaxPieces> velocity_{};
  std::array<glm::vec3, kMaxPieces> axis_{};
  std::uint32_t airborne_ = 0;  // one bit per piece
};

}  // namespace pk
