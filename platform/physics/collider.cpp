/*
 * Turns a collider's scene data into a Bullet shape and body and keeps that body at its object's
 * pose. Enabling hands the collider to the physics world, which calls build() and, if that
 * succeeds, registers the body and sets world_; disabling or destroying it goes back through the
 * world, which calls release(). The shape's dimensions are fixed in build(), while syncPose()
 * later moves only the body.
 */
#include "platform/physics/collider.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics_world.h"

namespace pk {
namespace {

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool positive(float v) { return std::isfinite(v) && v > 0.0f; }

// Column lengths are never negative, so a mirrored scale of -2 counts as 2 and only zero or
// non-finite scales are refused.
glm::vec3 worldScale(const Object& o) {
  const glm::mat4 m = o.worldMatrix();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// Thin pieces need a margin smaller than themselves, or the shape's core turns inside out.
void fitMargin(btCollisionShape& shape, float smallestHalf) {
  // Only ever lowers the margin: a smallest half extent of 0.02 caps it at 0.01.
  shape.setMargin(std::min(shape.getMargin(), 0.5f * smallestHalf));
}

}  // namespace

Collider::Collider() = default;
Collider::~Collider() {
  if (world_) world_->remove(*this);
}

glm::vec3 Collider::shapeCenter() const {
  const Object& o = object();
  // The offset is scaled along the local axes first and then rotated into the world.
  return o.position() + o.rotation() * (center * worldScale(o));
}

bool Collider::build() {
  const Object& o = object();
  const glm::vec3 scale = worldScale(o);
  const glm::vec3 pos = o.position();
  const glm::quat rot = o.rotation();
  refusal_.clear();
  if (!finite(pos) || !finite(center) || !std::isfinite(rot.w) || !std::isfinite(rot.x) ||
      !std::isfinite(rot.y) || !std::isfinite(rot.z))
    refusal_ = "its place is not a finite number";
  else if (!positive(scale.x) || !positive(scale.y) || !positive(scale.z))
    refusal_ = "its object's scale is zero or not finite";
  else if (shape == ColliderShape::Box &&
           !(positive(size.x) && positive(size.y) && positive(size.z)))
    refusal_ = "box size must be positive on every axis";
  else if (shape != ColliderShape::Box && !positive(radius))
    refusal_ = "radius must be positive";
  else if ((shape == ColliderShape::Capsule || shape == ColliderShape::Cylinder) &&
           !positive(height))
    refusal_ = "height must be positive";
  if (!refusal_.empty()) {
    Log::warning("Collider on \"" + o.path() + "\" ignored: " + refusal_);
    return false;
  }

  // Bullet's capsule and cylinder are given one radius here, so an uneven x and z scale takes the
  // larger.
  const float across = radius * std::max(scale.x, scale.z);
  switch (shape) {
    case ColliderShape::Box: {
      const glm::vec3 half = 0.5f * size * scale;
      bulletShape_ = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      fitMargin(*bulletShape_, std::min({half.x, half.y, half.z}));
      break;
    }
    case ColliderShape::Sphere:
      bulletShape_ =
          std::make_unique<btSphereShape>(radius * std::max({scale.x, scale.y, scale.z}));
      break;
    case ColliderShape::Capsule: {
      const float h = height * scale.y;
      // Bullet's capsule height excludes the caps: height 1.8 with radius 0.3 at scale 1 gives
      // 1.2. A height below two radii gives 0, which leaves a sphere.
      bulletShape_ = std::make_unique<btCapsuleShape>(across, std::max(0.0f, h - 2.0f * across));
      break;
    }
    case ColliderShape::Cylinder: {
      const float half = 0.5f * height * scale.y;
      bulletShape_ = std::make_unique<btCylinderShape>(btVector3(across, half, across));
      fitMargin(*bulletShape_, std::min(across, half));
      break;
    }
  }

  // PhysicsWorld::findContacts casts the body of every kinematic non-trigger to this ghost type to
  // read its pair cache, so the two conditions must stay in step.
  if (kinematic && !isTrigger)
    body_ = std::make_unique<btPairCachingGhostObject>();
  else
    body_ = std::make_unique<btCollisionObject>();
  body_->setCollisionShape(bulletShape_.get());
  // Rays, sweeps and contact search get from a Bullet body back to its Collider through this
  // pointer.
  body_->setUserPointer(this);
  int flags =
      kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body_->setCollisionFlags(flags);
  body_->setActivationState(DISABLE_DEACTIVATION);
  // The pose must be set before the world adds the body, and a static collider gets it only here.
  syncPose();
  return true;
}

bool Collider::syncPose() {
  const glm::vec3 p = shapeCenter();
  const glm::quat r = object().rotation();
  btTransform t;
  t.setOrigin(btVector3(p.x, p.y, p.z));
  t.setRotation(btQuaternion(r.x, r.y, r.z, r.w));
  // An exact comparison, which lets the world skip the bounds work for a mover that stood still.
  if (t == body_->getWorldTransform()) return false;
  body_->setWorldTransform(t);
  return true;
}

void Collider::release() {
  // The body goes first because it points at the shape without owning it.
  body_.reset();
  bulletShape_.reset();
}

void Collider::onEnable() {
  if (PhysicsWorld* w = PhysicsWorld::of(context())) w->add(*this);
}

void Collider::onDisable() {
  // world_ is null if the collider was refused or the world was destroyed first.
  if (world_) world_->remove(*this);
}

}  // namespace pk
