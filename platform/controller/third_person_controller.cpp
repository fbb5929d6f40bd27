/*
 * Moves an upright capsule through the physics world by sweeps, and keeps its health, zone action
 * and animation in step with that motion. start reads the sibling components, and nothing moves
 * until that succeeds. Each fixedUpdate hands the step to one of actionMove, hangStep, climbMove
 * or freeMove, then animate reads the outcome. These share velocity, isGrounded and the jump
 * timers; a mode ends by clearing its flag, and the next step picks again.
 */
#include "platform/controller/third_person_controller.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animator.h"
#include "platform/controller/action_zone.h"
#include "platform/controller/free_climb.h"
#include "platform/controller/third_person_input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace pk {
namespace {

constexpr float kSkin = 0.01f;  // gap kept to surfaces so the next sweep starts clear
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Yaw 0 faces +z and a quarter turn faces +x; yawOf reverses this, so a forward of (1, 0, 0) gives
// atan2(1, 0), or 90 degrees.
glm::quat yawRotation(float yaw) { return glm::angleAxis(yaw, kUp); }
float yawOf(const glm::quat& q) {
  const glm::vec3 f = q * glm::vec3(0.0f, 0.0f, 1.0f);
  return std::atan2(f.x, f.z);
}

}  // namespace

// Defined here because the header only declares btCapsuleShape, and the unique_ptr members need
// the complete type to delete their shapes.
ThirdPersonController::ThirdPersonController() = default;
ThirdPersonController::~ThirdPersonController() = default;

void ThirdPersonController::describe(TypeBuilder<ThirdPersonController>& t) {
  t.field("freeSpeed", &ThirdPersonController::freeSpeed)
      .field("strafeSpeed", &ThirdPersonController::strafeSpeed)
      .field("gravity", &ThirdPersonController::gravity)
      .field("jumpHeight", &ThirdPersonController::jumpHeight)
      .field("coyoteTime", &ThirdPersonController::coyoteTime)
      .field("jumpBuffer", &ThirdPersonController::jumpBuffer)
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

// Sets ready_ only at the very end, so an early return leaves fixedUpdate doing nothing.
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
  if (!(c->radius > 0.0f) || !(c->height >= 2.0f * c->radius) || !(crouchHeight > 0.0f)) {
    Log::error("ThirdPersonController on \"" + o.path() +
               "\": the capsule must be at least as tall as it is wide; the runner stays still");
    return;
  }
  body_ = c;
  radius_ = c->radius;
  standHeight_ = c->height;
  // Kept between the capsule's width and its standing height: with radius 0.3 and height 1.8, a
  // setting of 0.4 becomes 0.6. Bullet takes the distance between the cap centres, hence the two
  // radii subtracted below.
  const float crouch = std::clamp(crouchHeight, 2.0f * radius_, standHeight_);
  standShape_ = std::make_unique<btCapsuleShape>(radius_, standHeight_ - 2.0f * radius_);
  crouchShape_ = std::make_unique<btCapsuleShape>(radius_, crouch - 2.0f * radius_);
  crouchHeight = crouch;
  currentHealth = std::clamp(currentHealth, 0, maxHealth);
  ready_ = true;
}

glm::vec3 ThirdPersonController::capsuleCenter() const {
  const float h = isCrouching ? crouchHeight : standHeight_;
  return object().position() + glm::vec3(0.0f, 0.5f * h, 0.0f);
}

// Sweeps, stops short of the first hit, bends the rest along the surface and tries again, up to
// four times. Vertical mode looks for floors and ceilings. Without a world or a body in it, the
// displacement is applied unswept.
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
    // A hit halfway along a 0.3 move gives 0.15 - 0.01 = 0.14; already inside the skin, zero
    // replaces a step backwards.
    const float travel = std::max(0.0f, hit.fraction * len - kSkin);
    const glm::vec3 moved = remaining * (travel / len);
    o.setPosition(o.position() + moved);
    done += moved;
    remaining -= moved;
    if (vertical) {
      // With maxSlope 50 the limit is about 0.64: a 30 degree floor (0.87) is a landing, a 60
      // degree one (0.5) is slid down. Dropping the rest of the fall keeps a standing runner from
      // creeping downhill.
      if (remaining.y < 0.0f && hit.normal.y > cosSlope) {  // landed
        isGrounded = true;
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
    // A steep face turns a level move upward: (0.1, 0, 0) against a normal of (-0.8, 0.6, 0)
    // becomes (0.036, 0.048, 0). Clipping y stops that, while walkable slopes keep their rise.
    if (hit.normal.y <= cosSlope)
      remaining.y = std::min(remaining.y, 0.0f);  // walls: no climbing by sliding
  }
  return done;
}

// Goes sideways first, then vertically, then down to the ground if the runner stood on it. The
// sideways part needs isGrounded from before the call; the vertical part has to find contact anew.
void ThirdPersonController::move(const glm::vec3& displacement) {
  // Pieces no longer than the radius keep every sweep short next to thin pieces.
  const glm::vec3 flat{displacement.x, 0.0f, displacement.z};
  const int pieces = std::clamp(static_cast<int>(std::ceil(glm::length(flat) / radius_)), 1, 16);
  const bool canStep = isGrounded && velocity.y <= 0.0f && stepHeight > 0.0f;
  for (int i = 0; i < pieces; ++i) {
    const glm::vec3 piece = flat / float(pieces);
    const glm::vec3 done = slide(piece, false);
    // What the obstacle took from this piece: after sliding along a wall, the part that points
    // into it, which is where stepUp tries.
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
    // Also bridges the skin gap: at gravity 20 and a 1/60 s step a resting runner falls about
    // 0.003, less than the 0.01 gap, so the sweep above can miss the floor. With no ground within
    // 0.3, the old position returns and the fall begins.
    const glm::vec3 before = object().position();
    slide({0.0f, -0.3f, 0.0f}, true);
    if (!isGrounded) object().setPosition(before);
  }
}

// Tries the step on a copied centre and moves the object only at the end, so a false return leaves
// the runner where it was.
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

// Sweeps the crouched capsule up to where the standing one would end: for heights 1.0 and 1.8 it
// rises 0.81, its top going from 1.0 to 1.81. With no world to ask, standing is allowed.
bool ThirdPersonController::headroom() const {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world || !body_ || !body_->inWorld()) return true;
  const glm::vec3 from = object().position() + glm::vec3(0.0f, 0.5f * crouchHeight, 0.0f);
  SweepHit hit;
  return !world->sweep(*crouchShape_, from,
                       from + glm::vec3(0.0f, standHeight_ - crouchHeight + kSkin, 0.0f),
                       body_->body(), hit);
}

// Reaches 0.17 ahead for radius 0.3. It sweeps the standing shape whatever the pose, so callers
// must not be crouching. Faces leaning more than 30 degrees from vertical are refused, and
// wallNormal is written only on success.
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

void ThirdPersonController::freeMove(float dt) {
  glm::vec3 dir = input_ && !isDead ? input_->worldDirection() : glm::vec3(0.0f);
  const float mag = std::min(1.0f, glm::length(dir));
  // Crouching starts only on the ground but is kept in the air, and without headroom it outlasts
  // the button.
  const bool wantCrouch = (input_ && input_->crouchHeld && !isDead) || inCrouchArea;
  if (wantCrouch && isGrounded)
    isCrouching = true;
  else if (isCrouching && !wantCrouch && headroom())
    isCrouching = false;

  // The two stick ramps meet at half way: with walk 2.5 and run 5, magnitudes 0.25, 0.5, 0.75 and
  // 1 give 1.25, 2.5, 3.75 and 5.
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
  // One timer remembers the press, the other the last ground contact. Zeroing coyoteLeft_ stops a
  // second press just after take-off from jumping again.
  if (!isDead && jumpBufferLeft_ > 0.0f && coyoteLeft_ > 0.0f && !isCrouching) {
    coyoteLeft_ = 0.0f;
    // Gravity 20 and height 1.2 give the square root of 48, about 6.93, which peaks at 48 / 40 =
    // 1.2.
    startJump({velocity.x, std::sqrt(2.0f * gravity * jumpHeight), velocity.z});
  }
  jumpBufferLeft_ -= dt;
  // The mean of the step's start and end speeds: the jump peaks at jumpHeight at any step.
  const float vyStart = velocity.y;
  velocity.y -= gravity * dt;
  const float dy = 0.5f * (vyStart + velocity.y) * dt;

  wallNormal_ = glm::vec3(0.0f);
  move({velocity.x * dt, dy, velocity.z * dt});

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
    // The upward part lacks the factor 2 of a ground jump: about 4.9 instead of 6.93 with the
    // defaults, a rise of half jumpHeight.
    startJump(wallNormal_ * 3.0f + kUp * std::sqrt(gravity * jumpHeight));
    return;
  }
  object().setRotation(yawRotation(std::atan2(-wallNormal_.x, -wallNormal_.z)));
  const glm::vec2 m = input_->movementInput;
  // Points to the runner's left, hence the minus on m.x: facing +z, the normal is (0, 0, -1), side
  // is (-1, 0, 0), and stick right moves along +x.
  const glm::vec3 side = glm::normalize(glm::cross(kUp, wallNormal_));
  velocity = (kUp * m.y + side * -m.x) * climbSpeed;
  isGrounded = false;
  slide(side * -m.x * climbSpeed * dt, false);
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
  // With height 1.8 and radius 0.3 this goes up 1.0 and forward 0.7, both swept, so a ceiling or
  // wall still stops it. Gravity in the next freeMove sets the runner down.
  if (m.y > 0.0f) {  // over the top: up past the edge, then onto it
    const glm::vec3 forward = -wallNormal_;
    slide(kUp * (0.5f * standHeight_ + 0.1f), true);
    slide(forward * (2.0f * radius_ + 0.1f), false);
    velocity = glm::vec3(0.0f);
  }
}

// Clearing the buffer makes one press launch only once, and setting animState_ keeps animate from
// entering "Jump" a second time while the runner rises.
void ThirdPersonController::startJump(const glm::vec3& launch) {
  velocity = launch;
  jumpBufferLeft_ = 0.0f;
  isGrounded = false;
  if (Animator* a = animator.get()) {
    animState_ = "Jump";
    a->Play(animState_, 0, 0.0f);
  }
  if (jumpHook) jumpHook(*this);
  invokeAll(onJump);
}

// Clearing the buffer on release keeps the same press from also starting a jump in the next
// freeMove.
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

void ThirdPersonController::animate(float dt) {
  Animator* a = animator.get();
  if (!a) return;
  if (isGrounded) {
    // Shorter hops get no landing state. Climbing and hanging clear isGrounded, so they count as
    // air time too.
    if (airTime_ > 0.35f) landLeft_ = 0.2f;
    airTime_ = 0.0f;
  } else {
    airTime_ += dt;
  }
  landLeft_ -= dt;
  hurtLeft_ -= dt;
  // Strides only where the runner walks: zero on actions, bars and walls.
  const bool walking = !actionActive_ && !hanging && !isClimbing;
  const float ground = walking ? std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z) : 0;
  const float speed =
      freeSpeed.runningSpeed > 0.0f ? std::clamp(ground / freeSpeed.runningSpeed, 0.0f, 1.0f) : 0;
  // The order is the priority: hurt or dead hides everything else, and unbalanced replaces both
  // Run and Idle. A fall shows only after 0.1 s, so tiny drops do not flicker.
  const char* state;
  if (isDead || hurtLeft_ > 0.0f)
    state = "Hurt";
  else if (actionActive_ && zone_)
    state = zone_->moveState();
  else if (hanging)
    state = "MonkeyBars";
  else if (isClimbing)
    state = "Climb";
  else if (!isGrounded && (airTime_ > 0.1f || velocity.y > 0.0f))
    state = velocity.y > 0.0f ? "Jump" : "Fall";
  else if (landLeft_ > 0.0f)
    state = "Land";
  else if (isCrouching)
    state = "CrouchWalk";
  else if (a->getBool(unbalancedId_))
    state = "Balance";
  else
    state = speed > 0.02f ? "Run" : "Idle";
  a->setFloat(speedId_, speed);
  // Entered again only when it changes, so a state's clock runs on.
  if (!animState_ || std::strcmp(state, animState_) != 0) {
    // Keeps the pointer, not a copy, so a name from moveState must stay valid after this step.
    animState_ = state;
    a->Play(state, 0, 0.0f);
  }
}

// Goes straight to the zone's end, or to the zone itself when no end is set, without sweeps, so
// solids on the path do not stop it. A zone that has vanished ends the action.
void ThirdPersonController::actionMove(float dt) {
  ActionZone* zone = zone_.get();
  if (!zone) {
    actionActive_ = false;
    return;
  }
  Object& o = object();
  const glm::vec3 goal = zone->end ? zone->end->position() : zone->object().position();
  const glm::vec3 to = goal - o.position();
  const float dist = glm::length(to);
  const float step = zone->speed * dt;
  velocity = dist > 1e-6f ? to / dist * zone->speed : glm::vec3(0.0f);
  if (dist <= step) {
    o.setPosition(goal);
    actionActive_ = false;
    // If the runner left the zone during the move, leaveZone kept it until now.
    if (!insideZone_) zone_ = nullptr;
    velocity = glm::vec3(0.0f);
    return;
  }
  o.setPosition(o.position() + to * (step / dist));
  const glm::vec2 flat{to.x, to.z};
  if (glm::length(flat) > 1e-3f) o.setRotation(yawRotation(std::atan2(to.x, to.z)));
}

// The branch order settles overlapping flags: an action beats hanging, and hanging beats climbing.
// Actions skip the push, which would disturb their unswept path.
void ThirdPersonController::fixedUpdate() {
  if (!ready_) return;
  const float dt = Time::deltaTime();
  if (!actionActive_) pushOutOfSolids();
  if (actionActive_)
    actionMove(dt);
  else if (hanging)
    hangStep(dt);
  else if (isClimbing)
    climbMove(dt);
  else
    freeMove(dt);
  animate(dt);
}

bool ThirdPersonController::startAction() {
  ActionZone* zone = zone_.get();
  if (!zone || actionActive_ || isDead || !zone->offersAction()) return false;
  actionActive_ = true;
  isClimbing = false;
  isCrouching = false;
  hanging = false;
  return true;
}

void ThirdPersonController::enterZone(ActionZone& zone) {
  if (actionActive_) return;  // the zone on the way does not take over the move
  zone_ = &zone;
  insideZone_ = true;
}
void ThirdPersonController::leaveZone(ActionZone& zone) {
  // The last zone entered counts: entering A, then B, then leaving A keeps B.
  if (zone_.get() != &zone) return;
  insideZone_ = false;
  if (!actionActive_) zone_ = nullptr;  // kept until the move it started ends
}
ActionZone* ThirdPersonController::currentZone() const { return zone_.get(); }

void ThirdPersonController::ChangeHealth(int amount) {
  // INT32_MIN has no positive counterpart in an int, so it becomes the largest damage instead.
  if (amount < 0) return TakeDamage(amount == INT32_MIN ? INT32_MAX : -amount);
  if (isDead) return;
  currentHealth =
      static_cast<int>(std::min<long long>(maxHealth, (long long)currentHealth + amount));
}

void ThirdPersonController::TakeDamage(int amount) {
  if (isDead || amount <= 0) return;
  currentHealth = static_cast<int>(std::max<long long>(0, (long long)currentHealth - amount));
  hurtLeft_ = 0.4f;
  if (hurtHook) hurtHook(*this);
  invokeAll(onHurt);
  // Read after the hook and onHurt, so if one of them restores health, the death does not happen.
  if (currentHealth == 0) die();
}

// With the mode flags cleared, the next step goes to freeMove, which ignores input but keeps
// gravity, so a runner killed on a wall drops.
void ThirdPersonController::die() {
  if (isDead) return;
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
  // With both upright, a target 90 degrees away and rate 8, a 1/60 s frame turns the runner about
  // 12 degrees.
  const glm::quat goal = yawRotation(yawOf(target->rotation())) * pitchRoll;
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
  o.setPosition(dist <= maxStep ? goal
                                : p + glm::vec3((goal.x > p.x ? 1.0f : -1.0f) * maxStep, 0, 0));
}

// Clears the area flag as well, or the next freeMove would crouch again.
void ThirdPersonController::LeaveCrouch() {
  isCrouching = false;
  inCrouchArea = false;
}

}  // namespace pk
