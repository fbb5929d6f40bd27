// The runner's collision moves: swept, sliding capsule moves, stepping onto ledges, being pushed
// out of solids, and the probes for headroom and climbable walls.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/controller/controller_geometry.h"
#include "platform/controller/third_person_controller.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace pk {

using controller_geometry::kSkin;
using controller_geometry::kUp;

glm::vec3 ThirdPersonController::capsuleCenter() const {
  const float h = isCrouching ? crouchHeight : standHeight_;
  return object().position() + glm::vec3(0.0f, 0.5f * h, 0.0f);
}

glm::vec3 ThirdPersonController::slide(const glm::vec3& displacement, bool vertical) {
  PhysicsWorld* world = PhysicsWorld::current();
  Object& o = object();
  if (!world || !body_ || !body_->inWorld()) {
    o.setPosition(o.position() + displacement);
    return displacement;
  }
  const btCapsuleShape& shape = isCrouching ? *crouchShape_ : *standShape_;
  const float cosSlope = std::cos(glm::radians(maxSlope));
  glm::vec3 remaining = displacement;
  glm::vec3 done{0.0f};
  for (int i = 0; i < 4; ++i) {
    const float len = glm::length(remaining);
    if (len < 1e-6f) break;
    const glm::vec3 from = capsuleCenter();
    SweepHit hit;
    if (!world->sweep(shape, from, from + remaining, body_->body(), hit)) {
      o.setPosition(o.position() + remaining);
      done += remaining;
      break;
    }
    const float travel = std::max(0.0f, hit.fraction * len - kSkin);
    const glm::vec3 moved = remaining * (travel / len);
    o.setPosition(o.position() + moved);
    done += moved;
    remaining -= moved;
    if (vertical) {
      if (remaining.y < 0.0f && hit.normal.y > cosSlope) {  // landed
        isGrounded = true;
        standOn(hit.collider);
        velocity.y = std::max(velocity.y, 0.0f);
        break;
      }
      if (remaining.y > 0.0f && hit.normal.y < -0.3f) {  // bumped its head
        velocity.y = std::min(velocity.y, 0.0f);
        break;
      }
      // A steep face or an edge: slide off it rather than hang on it.
      remaining -= glm::dot(remaining, hit.normal) * hit.normal;
      continue;
    }
    if (hit.collider && hit.collider->climbable) wallNormal_ = hit.normal;
    remaining -= glm::dot(remaining, hit.normal) * hit.normal;
    if (hit.normal.y <= cosSlope)
      remaining.y = std::min(remaining.y, 0.0f);  // walls: no climbing by sliding
  }
  return done;
}

void ThirdPersonController::move(const glm::vec3& displacement) {
  // Pieces no longer than the radius keep every sweep short next to thin pieces.
  const glm::vec3 flat{displacement.x, 0.0f, displacement.z};
  const int pieces = std::clamp(static_cast<int>(std::ceil(glm::length(flat) / radius_)), 1, 16);
  const bool canStep = isGrounded && velocity.y <= 0.0f && stepHeight > 0.0f;
  for (int i = 0; i < pieces; ++i) {
    const glm::vec3 piece = flat / float(pieces);
    const glm::vec3 done = slide(piece, false);
    const glm::vec3 rest{piece.x - done.x, 0.0f, piece.z - done.z};
    if (canStep && glm::length(rest) > 1e-4f) stepUp(rest);
  }
  const bool wasGrounded = isGrounded;
  isGrounded = false;
  const float dy = displacement.y;
  const int vpieces = std::clamp(static_cast<int>(std::ceil(std::abs(dy) / radius_)), 1, 16);
  for (int i = 0; i < vpieces && !isGrounded; ++i) {
    const glm::vec3 done = slide({0.0f, dy / float(vpieces), 0.0f}, true);
    if (std::abs(done.y) + 1e-6f < std::abs(dy / float(vpieces))) break;
  }
  // Walking down a slope or a small step: stay on the ground instead of floating off it.
  if (!isGrounded && wasGrounded && velocity.y <= 0.0f) {
    const glm::vec3 before = object().position();
    slide({0.0f, -0.3f, 0.0f}, true);
    if (!isGrounded) object().setPosition(before);
  }
}

bool ThirdPersonController::stepUp(const glm::vec3& rest) {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world || !body_ || !body_->inWorld()) return false;
  const btCapsuleShape& shape = isCrouching ? *crouchShape_ : *standShape_;
  const btCollisionObject* self = body_->body();
  SweepHit hit;
  glm::vec3 c = capsuleCenter();
  // Up by the step (less under a low ceiling), across by what was left, then down onto the top.
  float rise = stepHeight;
  if (world->sweep(shape, c, c + kUp * rise, self, hit))
    rise = std::max(0.0f, hit.fraction * rise - kSkin);
  if (rise < 0.02f) return false;
  c += kUp * rise;
  const float len = glm::length(rest);
  float across = len;
  if (world->sweep(shape, c, c + rest, self, hit))
    across = std::max(0.0f, hit.fraction * len - kSkin);
  if (across < 0.5f * len) return false;  // still blocked up there: a wall, not a ledge
  c += rest * (across / len);
  const float drop = rise + kSkin;
  if (!world->sweep(shape, c, c - kUp * drop, self, hit)) return false;  // nothing to stand on
  if (hit.normal.y <= std::cos(glm::radians(maxSlope))) return false;
  c -= kUp * std::max(0.0f, hit.fraction * drop - kSkin);
  object().setPosition(c - (capsuleCenter() - object().position()));
  isGrounded = true;
  return true;
}

void ThirdPersonController::pushOutOfSolids() {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world || !body_ || !body_->inWorld()) return;
  // A few millimetres of overlap are the sweeps' own rounding: only deeper ones are a push.
  const glm::vec3 push = world->pushOut(isCrouching ? *crouchShape_ : *standShape_, capsuleCenter(),
                                        body_->body(), 0.005f);
  if (glm::length(push) < 1e-4f) return;
  object().setPosition(object().position() + push);
  if (push.y > 0.0f && velocity.y < 0.0f) velocity.y = 0.0f;  // lifted by what it stands on
}

bool ThirdPersonController::headroom() const {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world || !body_ || !body_->inWorld()) return true;
  const glm::vec3 from = object().position() + glm::vec3(0.0f, 0.5f * crouchHeight, 0.0f);
  SweepHit hit;
  return !world->sweep(*crouchShape_, from,
                       from + glm::vec3(0.0f, standHeight_ - crouchHeight + kSkin, 0.0f),
                       body_->body(), hit);
}

bool ThirdPersonController::probeClimbable(glm::vec3& wallNormal) const {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world || !body_ || !body_->inWorld()) return false;
  const glm::vec3 from = capsuleCenter();
  const glm::vec3 ahead = object().forward() * (radius_ * 0.5f + 2.0f * kSkin);
  SweepHit hit;
  if (!world->sweep(*standShape_, from, from + ahead, body_->body(), hit)) return false;
  if (!hit.collider || !hit.collider->climbable || std::abs(hit.normal.y) > 0.5f) return false;
  wallNormal = hit.normal;
  return true;
}

}  // namespace pk
