/*
 * Holds the runner's setup, its choice of movement mode, its actions and its health. Setup reads
 * the body once at start, and fixed steps do nothing unless that succeeded. Zones report entries
 * and exits into `reach_`; an action press either begins a move at once or is kept for a zone
 * entered soon after. Beginning a move, hanging, climbing and dying only set flags, and the next
 * fixed step picks its mode from them.
 */
#include "platform/controller/third_person_controller.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animator.h"
#include "platform/controller/action_zone.h"
#include "platform/controller/controller_geometry.h"
#include "platform/controller/free_climb.h"
#include "platform/controller/runner_events.h"
#include "platform/controller/third_person_input.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace pk {

using controller_geometry::yawOf;
using controller_geometry::yawRotation;

// Defined here because the header only forward-declares btCapsuleShape, and the unique_ptr members
// need the complete type to destroy it.
ThirdPersonController::ThirdPersonController() = default;
ThirdPersonController::~ThirdPersonController() = default;

void ThirdPersonController::describe(TypeBuilder<ThirdPersonController>& t) {
  t.field("freeSpeed", &ThirdPersonController::freeSpeed)
      .field("strafeSpeed", &ThirdPersonController::strafeSpeed)
      .field("gravity", &ThirdPersonController::gravity)
      .field("jumpHeight", &ThirdPersonController::jumpHeight)
      .field("coyoteTime", &ThirdPersonController::coyoteTime)
      .field("jumpBuffer", &ThirdPersonController::jumpBuffer)
      .field("actionGrace", &ThirdPersonController::actionGrace)
      .field("crouchHeight", &ThirdPersonController::crouchHeight)
      .field("climbSpeed", &ThirdPersonController::climbSpeed)
      .field("maxSlope", &ThirdPersonController::maxSlope)
      .field("stepHeight", &ThirdPersonController::stepHeight)
      .field("maxHealth", &ThirdPersonController::maxHealth)
      .field("currentHealth", &ThirdPersonController::currentHealth)
      .field("onJump", &ThirdPersonController::onJump)
      .field("onHurt", &ThirdPersonController::onHurt)
      .field("onDead", &ThirdPersonController::onDead)
      .field("isGrounded", &ThirdPersonController::isGrounded)
      .field("isCrouching", &ThirdPersonController::isCrouching)
      .field("inCrouchArea", &ThirdPersonController::inCrouchArea)
      .field("isClimbing", &ThirdPersonController::isClimbing)
      .field("animator", &ThirdPersonController::animator)
      .field("isDead", &ThirdPersonController::isDead)
      .field("hanging", &ThirdPersonController::hanging)
      .field("velocity", &ThirdPersonController::velocity)
      .op("ChangeHealth", &ThirdPersonController::ChangeHealth)
      .op("TakeDamage", &ThirdPersonController::TakeDamage)
      .op("AlignRotation", &ThirdPersonController::AlignRotation)
      .op("AlignPosition", &ThirdPersonController::AlignPosition)
      .op("LeaveCrouch", &ThirdPersonController::LeaveCrouch)
      .op("StartAction", &ThirdPersonController::startAction);
}

void ThirdPersonController::start() { readBody(); }

// Each failed check returns before `ready_` is set, which is what keeps the runner still. The
// animator ids are looked up before those checks.
void ThirdPersonController::readBody() {
  Object& o = object();
  Collider* c = o.getComponent<Collider>();
  input_ = o.getComponent<ThirdPersonInput>();
  freeClimb_ = o.getComponent<FreeClimb>();
  if (!animator) animator = o.getComponent<Animator>();
  if (Animator* a = animator.get()) {
    speedId_ = a->floatId("Speed");
    unbalancedId_ = a->boolId("unbalanced");
  }
  if (!c || c->shape != ColliderShape::Capsule || !c->kinematic || c->isTrigger) {
    Log::error("ThirdPersonController on \"" + o.path() +
               "\" needs a kinematic capsule Collider beside it; the runner stays still");
    return;
  }
  // Written as negated comparisons so that a NaN size is refused too.
  if (!(c->radius > 0.0f) || !(c->height >= 2.0f * c->radius) || !(crouchHeight > 0.0f)) {
    Log::error("ThirdPersonController on \"" + o.path() +
               "\": the capsule must be at least as tall as it is wide; the runner stays still");
    return;
  }
  body_ = c;
  radius_ = c->radius;
  standHeight_ = c->height;
  // A capsule cannot be shorter than its two end caps: with radius 0.3, a crouch height of 0.5
  // becomes 0.6. Bullet takes the length between the cap centres, so a standing height of 1.8
  // gives 1.2.
  const float crouch = std::clamp(crouchHeight, 2.0f * radius_, standHeight_);
  standShape_ = std::make_unique<btCapsuleShape>(radius_, standHeight_ - 2.0f * radius_);
  crouchShape_ = std::make_unique<btCapsuleShape>(radius_, crouch - 2.0f * radius_);
  crouchHeight = crouch;
  currentHealth = std::clamp(currentHealth, 0, maxHealth);
  ready_ = true;
}

void ThirdPersonController::fixedUpdate() {
  if (!ready_) return;
  const float dt = Time::deltaTime();
  // A running action skips the push-out. The order below is also the priority: an action wins over
  // hanging, and hanging over climbing.
  if (!actionActive_) pushOutOfSolids();
  if (actionActive_)
    actionMove(dt);
  else if (hanging)
    hangStep(dt);
  else if (isClimbing)
    climbMove(dt);
  else
    freeMove(dt);
  // Last, so the animation is chosen from the state this step's move has left.
  animate(dt);
}

bool ThirdPersonController::startAction() {
  if (actionActive_ || isDead) return false;
  const double now = Time::time();
  if (ActionZone* zone = reach_.offered(now, actionGrace)) return beginAction(*zone);
  reach_.keepPress(now, actionGrace);
  return false;
}

// Clears the other modes and the kept press, so one press cannot start a second move.
bool ThirdPersonController::beginAction(ActionZone& zone) {
  reach_.dropPress();
  zone_ = &zone;
  actionActive_ = true;
  isClimbing = false;
  isCrouching = false;
  hanging = false;
  const glm::vec3 grab = zone.object().position();
  const glm::vec3 goal = zone.end ? zone.end->position() : grab;
  const glm::vec3 here = object().position();
  const glm::vec2 toGrab{grab.x - here.x, grab.z - here.z};
  const glm::vec2 onward{goal.x - grab.x, goal.z - grab.z};
  // Measured on the ground plane. With the runner at z 0, the grab at 1 and the end at 5, the dot
  // product is 4 and the move goes to the grab first; from z 2 it is -4 and the grab is skipped. A
  // zone without an end gives 0, so it is skipped there as well.
  toGrab_ = glm::length(toGrab) > 0.05f && glm::dot(toGrab, onward) > 0.0f;
  return true;
}

void ThirdPersonController::enterZone(ActionZone& zone) {
  const double now = Time::time();
  // Recorded even when dead or on another move, so the zone can be offered once that move is over.
  reach_.entered(zone, now);
  // A press made just before reaching it starts the move now (not while another one runs).
  if (!actionActive_ && !isDead && reach_.pressKept(now) && zone.offersAction()) beginAction(zone);
}
void ThirdPersonController::leaveZone(ActionZone& zone) { reach_.left(zone, Time::time()); }
ActionZone* ThirdPersonController::currentZone() const {
  return actionActive_ ? zone_.get() : reach_.latest();
}

void ThirdPersonController::ChangeHealth(int amount) {
  // INT32_MIN has no positive counterpart in an int, so negating it would overflow.
  if (amount < 0) return TakeDamage(amount == INT32_MIN ? INT32_MAX : -amount);
  if (isDead) return;
  // Summed as long long, so a huge amount reaches the cap instead of wrapping.
  currentHealth =
      static_cast<int>(std::min<long long>(maxHealth, (long long)currentHealth + amount));
}

void ThirdPersonController::TakeDamage(int amount) {
  if (isDead || amount <= 0) return;
  currentHealth = static_cast<int>(std::max<long long>(0, (long long)currentHealth - amount));
  hurtLeft_ = 0.4f;
  emitEvent(*this, RunnerHurt{*this});
  invokeAll(onHurt);
  // Health is read again after the event and the bindings: a listener that heals the runner above
  // 0 prevents the death.
  if (currentHealth == 0) die();
}

void ThirdPersonController::die() {
  // An `onHurt` binding that deals damage may already have killed the runner before the outer call
  // gets here.
  if (isDead) return;
  // Set before the bindings run, so health changes they make are ignored. With the mode flags
  // cleared as well, the next step falls through to freeMove.
  isDead = true;
  isClimbing = false;
  hanging = false;
  actionActive_ = false;
  invokeAll(onDead);
}

void ThirdPersonController::AlignRotation(Object* target) {
  if (!target) return;
  Object& o = object();
  const glm::quat q = o.rotation();
  // Only the yaw changes: the runner's own pitch and roll are carried over.
  const glm::quat pitchRoll = glm::inverse(yawRotation(yawOf(q))) * q;
  const glm::quat goal = yawRotation(yawOf(target->rotation())) * pitchRoll;
  // A share of the remaining turn, not a fixed angle: speed 8 at a frame time of 0.02 covers 0.16
  // of it per call. The clamp stops a long frame from overshooting.
  const float t = std::clamp(strafeSpeed.rotationSpeed * Time::deltaTime(), 0.0f, 1.0f);
  o.setRotation(glm::slerp(q, goal, t));
}

void ThirdPersonController::AlignPosition(Object* target) {
  if (!target) return;
  Object& o = object();
  const glm::vec3 p = o.position();
  const glm::vec3 goal{target->position().x, p.y, p.z};
  const float maxStep = 20.0f * Time::deltaTime();
  const float dist = std::abs(goal.x - p.x);
  // At a frame time of 0.02 the limit is 0.4, so a gap of 1.0 closes in steps of 0.4, 0.4 and 0.2,
  // landing exactly on the target.
  o.setPosition(dist <= maxStep ? goal
                                : p + glm::vec3((goal.x > p.x ? 1.0f : -1.0f) * maxStep, 0, 0));
}

// A CrouchZone sets the area flag on entry, so a runner still inside one stays free of it until it
// enters again.
void ThirdPersonController::LeaveCrouch() {
  isCrouching = false;
  inCrouchArea = false;
}

}  // namespace pk
