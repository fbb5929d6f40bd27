// The runner's movement modes, one per fixed step: free movement with the jump, climbing a wall,
// hanging on bars, and an action zone's move to its end.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animator.h"
#include "platform/controller/action_zone.h"
#include "platform/controller/controller_geometry.h"
#include "platform/controller/free_climb.h"
#include "platform/controller/runner_events.h"
#include "platform/controller/third_person_controller.h"
#include "platform/controller/third_person_input.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace pk {

using controller_geometry::kUp;
using controller_geometry::yawRotation;

void ThirdPersonController::standOn(const Collider* ground) {
  if (ground_.get() == ground) return;
  ground_ = const_cast<Collider*>(ground);
  if (ground) groundAt_ = ground->object().position();
}

void ThirdPersonController::rideGround(float dt) {
  const Collider* ground = ground_.get();
  if (!isGrounded || !ground) return;
  // What it stands on moved (a mover) or runs (a belt) since the last step: so does the runner.
  const glm::vec3 at = ground->object().position();
  glm::vec3 carry = at - groundAt_ + ground->surfaceVelocity * dt;
  groundAt_ = at;
  carry.y = 0.0f;  // up and down are its feet's business: pushed up, or falling after it
  if (glm::length(carry) > 1e-6f) slide(carry, false);
}

void ThirdPersonController::freeMove(float dt) {
  rideGround(dt);
  glm::vec3 dir = input_ && !isDead ? input_->worldDirection() : glm::vec3(0.0f);
  const float mag = std::min(1.0f, glm::length(dir));
  const bool wantCrouch = (input_ && input_->crouchHeld && !isDead) || inCrouchArea;
  if (wantCrouch && isGrounded)
    isCrouching = true;
  else if (isCrouching && !wantCrouch && headroom())
    isCrouching = false;

  float speed;
  if (isCrouching)
    speed = freeSpeed.crouchSpeed * mag;
  else if (mag <= 0.5f)
    speed = freeSpeed.walkSpeed * (mag / 0.5f);
  else
    speed =
        freeSpeed.walkSpeed + (freeSpeed.runningSpeed - freeSpeed.walkSpeed) * (mag - 0.5f) / 0.5f;
  if (mag > 1e-3f) {
    dir /= glm::length(dir);
    const glm::quat target = yawRotation(std::atan2(dir.x, dir.z));
    object().setRotation(glm::slerp(object().rotation(), target,
                                    std::clamp(freeSpeed.rotationSpeed * dt, 0.0f, 1.0f)));
  }
  velocity.x = dir.x * speed;
  velocity.z = dir.z * speed;

  coyoteLeft_ = isGrounded ? coyoteTime : coyoteLeft_ - dt;
  if (isGrounded && velocity.y < 0.0f) velocity.y = 0.0f;
  if (!isDead && jumpBufferLeft_ > 0.0f && coyoteLeft_ > 0.0f && !isCrouching) {
    coyoteLeft_ = 0.0f;
    startJump({velocity.x, std::sqrt(2.0f * gravity * jumpHeight), velocity.z});
  }
  jumpBufferLeft_ -= dt;
  // The mean of the step's start and end speeds: the jump peaks at jumpHeight at any step.
  const float vyStart = velocity.y;
  velocity.y -= gravity * dt;
  const float dy = 0.5f * (vyStart + velocity.y) * dt;

  wallNormal_ = glm::vec3(0.0f);
  move({velocity.x * dt, dy, velocity.z * dt});
  if (!isGrounded) standOn(nullptr);  // in the air: a later landing reads its ground afresh

  glm::vec3 wall;
  if (!isDead && freeClimb_ && freeClimb_->isActiveAndEnabled() && mag > 0.5f && !isCrouching &&
      probeClimbable(wall) && glm::dot(object().forward(), -wall) > 0.7f) {
    isClimbing = true;
    wallNormal_ = wall;
    velocity = glm::vec3(0.0f);
  }
}

void ThirdPersonController::climbMove(float dt) {
  const bool allowed = freeClimb_ && freeClimb_->isActiveAndEnabled() && !isDead;
  if (!allowed || !input_ || input_->crouchHeld) {
    isClimbing = false;
    return;
  }
  if (jumpBufferLeft_ > 0.0f) {  // push off the wall
    isClimbing = false;
    startJump(wallNormal_ * 3.0f + kUp * std::sqrt(gravity * jumpHeight));
    return;
  }
  object().setRotation(yawRotation(std::atan2(-wallNormal_.x, -wallNormal_.z)));
  const glm::vec2 m = input_->movementInput;
  // The viewer's right along the wall (the camera behind the runner sees +X on its left).
  const glm::vec3 side = glm::normalize(glm::cross(kUp, wallNormal_));
  velocity = (kUp * m.y + side * m.x) * climbSpeed;
  isGrounded = false;
  slide(side * m.x * climbSpeed * dt, false);
  slide(kUp * m.y * climbSpeed * dt, true);
  if (isGrounded && m.y < 0.0f) {  // climbed down to the floor
    isClimbing = false;
    return;
  }
  glm::vec3 wall;
  if (probeClimbable(wall)) {
    wallNormal_ = wall;
    return;
  }
  isClimbing = false;
  if (m.y > 0.0f) {  // over the top: up past the edge, then onto it
    const glm::vec3 forward = -wallNormal_;
    slide(kUp * (0.5f * standHeight_ + 0.1f), true);
    slide(forward * (2.0f * radius_ + 0.1f), false);
    velocity = glm::vec3(0.0f);
  }
}

void ThirdPersonController::startJump(const glm::vec3& launch) {
  velocity = launch;
  jumpBufferLeft_ = 0.0f;
  isGrounded = false;
  if (Animator* a = animator.get()) {
    animState_ = "Jump";
    a->Play(animState_, 0, 0.0f);
  }
  emitEvent(*this, RunnerJumped{*this});
  invokeAll(onJump);
}

void ThirdPersonController::hangStep(float dt) {
  velocity = glm::vec3(0.0f);
  isGrounded = false;
  if (!isDead && jumpBufferLeft_ > 0.0f) {  // let go of the bars
    hanging = false;
    jumpBufferLeft_ = 0.0f;
    return;
  }
  jumpBufferLeft_ -= dt;
}

void ThirdPersonController::actionMove(float dt) {
  ActionZone* zone = zone_.get();
  if (!zone) {
    actionActive_ = false;
    return;
  }
  Object& o = object();
  const glm::vec3 end = zone->end ? zone->end->position() : zone->object().position();
  glm::vec3 goal = end;
  if (toGrab_) {  // level with the runner, to the zone's own place first
    const glm::vec3 grab = zone->object().position();
    goal = glm::vec3(grab.x, o.position().y, grab.z);
  }
  const glm::vec3 to = goal - o.position();
  const float dist = glm::length(to);
  const float step = zone->speed * dt;
  velocity = dist > 1e-6f ? to / dist * zone->speed : glm::vec3(0.0f);
  if (dist <= step) {
    o.setPosition(goal);
    velocity = glm::vec3(0.0f);
    if (toGrab_) {
      toGrab_ = false;
      return;
    }
    actionActive_ = false;
    zone_ = nullptr;
    return;
  }
  o.setPosition(o.position() + to * (step / dist));
  const glm::vec2 flat{to.x, to.z};
  if (glm::length(flat) > 1e-3f) o.setRotation(yawRotation(std::atan2(to.x, to.z)));
}

}  // namespace pk
