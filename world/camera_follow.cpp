#include "world/camera_follow.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace pk {
namespace {

// Fraction of the way to a new value covered in `dt` at `rate` per second.
float ease(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

// Signed degrees from `from` to `to`, the short way round.
float angleBetween(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

const btCollisionObject* bodyOf(const Object& target) {
  const Collider* c = target.getComponent<Collider>();
  return c ? c->body() : nullptr;
}

}  // namespace

CameraFollow::CameraFollow() = default;
CameraFollow::~CameraFollow() = default;

void CameraFollow::reset() {
  hasLast_ = false;
  velocity_ = lead_ = glm::vec3(0.0f);
  extraPitch_ = recentreYaw_ = 0.0f;
  recentring_ = false;
  clear_ = -1.0f;
  passing_.reset();
}

bool CameraFollow::dropAround(const Object& target, const glm::vec3& dir) const {
  const PhysicsWorld* world = PhysicsWorld::current();
  if (!world) return false;
  const glm::vec3 feet = target.position();
  // Two points ahead: the edge coming up, and the far side of a gap being jumped.
  for (float ahead : {1.0f, 2.2f}) {
    const glm::vec3 from = feet + dir * ahead + glm::vec3(0.0f, 0.5f, 0.0f);
    RaycastHit hit;
    if (!world->raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), hit, 0.5f + kDropDepth)) return true;
  }
  return false;
}

void CameraFollow::step(const CameraFollowSettings& s, const Object& target, float yawDeg,
                        bool dragging, float dt) {
  recentreYaw_ = 0.0f;
  if (dt <= 0.0f) return;
  const glm::vec3 at = target.position();
  if (!hasLast_) {
    last_ = at;
    hasLast_ = true;
  }
  glm::vec3 travel = (at - last_) / dt;
  last_ = at;
  travel.y = 0.0f;
  // A teleport (a restart, a respawn) is no travel.
  if (glm::length(travel) > 30.0f) travel = glm::vec3(0.0f);
  velocity_ += (travel - velocity_) * ease(4.0f, dt);

  glm::vec3 wantLead = velocity_ * s.lookAhead;
  if (glm::length(wantLead) > kMaxLead) wantLead = glm::normalize(wantLead) * kMaxLead;
  lead_ += (wantLead - lead_) * ease(3.0f, dt);

  const float speed = glm::length(velocity_);
  const float yaw = glm::radians(yawDeg);
  const glm::vec3 view{std::sin(yaw), 0.0f, std::cos(yaw)};
  if (s.airPitch > 0.0f) {
    const glm::vec3 dir = speed > kRunningSpeed ? velocity_ / speed : view;
    const float want = dropAround(target, dir) ? s.airPitch : 0.0f;
    // Tips down briskly as an edge comes up; eases back more slowly after the landing.
    extraPitch_ += (want - extraPitch_) * ease(want > extraPitch_ ? 5.0f : 2.0f, dt);
  }

  if (s.recentreRate > 0.0f) {
    if (dragging) {
      sinceDrag_ = 0.0f;
      recentring_ = false;
      return;
    }
    sinceDrag_ += dt;
    if (!recentring_ || sinceDrag_ < s.recentreDelay || speed < kRunningSpeed) return;
    const float travelYaw = glm::degrees(std::atan2(velocity_.x, velocity_.z));
    const float off = angleBetween(yawDeg, travelYaw);
    // Running back toward the camera or across it is not running away from it: no swing.
    if (std::fabs(off) > 100.0f) return;
    if (std::fabs(off) < 2.0f) {
      recentring_ = false;  // behind it: stays until the next drag
      return;
    }
    const float step = std::min(std::fabs(off) * ease(3.0f, dt), s.recentreRate * dt);
    recentreYaw_ = off > 0.0f ? step : -step;
  }
}

float CameraFollow::clearDistance(const CameraFollowSettings& s, const Object& target,
                                  const glm::vec3& pivot, const glm::vec3& wanted) {
  const glm::vec3 way = wanted - pivot;
  const float full = glm::length(way);
  const PhysicsWorld* world = PhysicsWorld::current();
  if (!(s.clearance > 0.0f) || !world || full < 1e-4f) return full;
  if (!sphere_ || sphereRadius_ != s.clearance) {
    sphere_ = std::make_unique<btSphereShape>(s.clearance);
    sphereRadius_ = s.clearance;
  }
  float allowed = full;
  SweepHit hit;
  const btCollisionObject* runner = bodyOf(target);
  if (!world->sweep(*sphere_, pivot, wanted, runner, hit)) {
    passing_.reset();  // nothing in the way any more, the solid passed under included
  } else if (hit.fraction <= 0.0f) {
    // A sweep that starts touching something says nothing about the way back: the runner's
    // chest is under or against it (a crouch roof, a ledge being climbed). The camera goes on
    // looking past it until the sweep no longer meets it, so coming out from under a roof does
    // not pull the camera into the runner's back while the roof's end is still behind her.
    passing_ = hit.collider;
  } else if (hit.collider && hit.collider == passing_.get() &&
             glm::length(world->pushOut(*sphere_, wanted, runner, 0.0f)) <= 0.0f) {
    // Only the solid being passed stands in the way, and the camera's own place is clear.
    SweepHit past;
    if (const Collider* passed = passing_.get();
        world->sweep(*sphere_, pivot, wanted, runner, passed ? passed->body() : nullptr, past) &&
        past.fraction > 0.0f)
      allowed = std::max(0.0f, past.fraction * full - 0.05f);
  } else {
    allowed = std::max(0.0f, hit.fraction * full - 0.05f);
  }
  // In at once (never through the solid), back out gently.
  if (clear_ < 0.0f || allowed < clear_)
    clear_ = allowed;
  else
    clear_ = std::min(allowed, clear_ + 0.08f);
  return clear_;
}

}  // namespace pk
