#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_groups.h"
#include "platform/physics/shape_touch.h"

namespace pk {
namespace {

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Any point of actual contact (padded bounds and near misses do not count).
struct TouchTest : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // A distance of exactly zero, surfaces just meeting, counts as touching.
    if (cp.getDistance() <= 0.0f) touching = true;
    return 0;
  }
};

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* ignore;
  const btCollisionObject* alsoIgnore;
  ClosestSweep(const btVector3& from, const btVector3& to, const btCollisionObject* ignored,
               const btCollisionObject* alsoIgnored = nullptr)
      : ClosestConvexResultCallback(from, to), ignore(ignored), alsoIgnore(alsoIgnored) {
    m_collisionFilterGroup = collision::kQuery;
    m_collisionFilterMask = collision::kSolid;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == ignore || (alsoIgnore && other == alsoIgnore)) return false;
    return ClosestConvexResultCallback::needsCollision(proxy);
  }
};

// The deepest overlap of a probe with the solids, as the move that clears it.
struct DeepestOverlap : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  const btCollisionObject* ignore;
  float depth = 0.0f;
  btVector3 push{0, 0, 0};
  DeepestOverlap(const btCollisionObject* probed, const btCollisionObject* ignored, float least)
      : probe(probed), ignore(ignored), depth(least) {
    m_collisionFilterGroup = collision::kQuery;
    m_collisionFilterMask = collision::kSolid;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (static_cast<const btCollisionObject*>(proxy->m_clientObject) == ignore) return false;
    return ContactResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Overlap is reported as a negative distance, so -0.05 is a depth of 0.05. The depth starts at
    // the caller's tolerance, and overlaps no deeper than that leave the push at zero.
    const float d = -cp.getDistance();
    if (d <= depth) return 0;
    // The probe may arrive as either A or B; the sign below is chosen so that the push moves the
    // probe out of the solid and not further in.
    depth = d;
    // The normal on B points from B toward A.
    push = (a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * d;
    return 0;
  }
};

}  // namespace

namespace {
// Bullet's own pools hold 4096 contact manifolds and as many pair algorithms by default: 4 MB,
// all written at start (the largest cost of a one-frame run). Here the pairs are only found
// (computeOverlappingPairs) and each contact test makes and frees its own algorithm and manifold,
// so a handful are alive at once; beyond a pool Bullet takes from the heap.
constexpr int kManifoldPool = 128;
constexpr int kAlgorithmPool = 128;

btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
  return info;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine* engine) : engine_(engine) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>(poolSizes());
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // Without it the runner's pair cache stays empty and no trigger ever reports.
  ghostCallback_ = std::make_unique<btGhostPairCallback>();
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
  world_ = std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get());
  world_->setForceUpdateAllAabbs(false);
  colliders_.reserve(1024);
  movers_.reserve(64);
  pairs_.reserve(64);
  pending_.reserve(128);
  context_ = engine_ ? &engine_->context() : &EngineContext::active();
  context_->attachPhysics(this);
  if (engine_) engine_->physicsStep = [this](float) { step(); };
}

PhysicsWorld::~PhysicsWorld() {
  if (engine_) engine_->physicsStep = nullptr;
  for (Collider* c : colliders_) {
    world_->removeCollisionObject(c->body());
    c->world_ = nullptr;
    c->release();
  }
  context_->detachPhysics(this);
}

PhysicsWorld* PhysicsWorld::current() { return EngineContext::active().physics(); }

PhysicsWorld* PhysicsWorld::of(const EngineContext& context) {
  if (PhysicsWorld* own = context.physics()) return own;
  return current();
}

void PhysicsWorld::add(Collider& c) {
  if (c.world_) return;
  if (!c.build()) return;
  int group = collision::kStatic, mask = collision::kQuery;
  if (c.isTrigger) {
    group = collision::kTrigger;
    mask = collision::kKinematic | collision::kQuery;
  } else if (c.kinematic) {
    group = collision::kKinematic;
    mask = collision::kTrigger | collision::kQuery;
  }
  world_->addCollisionObject(c.body(), group, mask);
  c.world_ = this;
  colliders_.push_back(&c);
  if (c.kinematic) movers_.push_back(Mover{&c});
}

void PhysicsWorld::remove(Collider& c) {
  if (c.world_ != this) return;
  world_->removeCollisionObject(c.body());
  std::erase(colliders_, &c);
  std::erase_if(movers_, [&](const Mover& m) { return m.collider == &c; });
  if (std::erase_if(pairs_, [&](const Pair& p) {
        const Collider* b = p.body.get();
        const Collider* t = p.trigger.get();
        return !b || !t || b == &c || t == &c;
      }) != 0)
    reindexPairs();
  c.world_ = nullptr;
  c.release();
}

void PhysicsWorld::syncKinematic() {
  for (Mover& m : movers_) syncMover(m);
}

void PhysicsWorld::syncMover(Mover& m) {
  btCollisionObject& body = *m.collider->body();
  if (!m.collider->syncPose() && m.placed) return;
  btVector3 lo, hi;
  body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
  // Bullet's own limit for a moving body's bounds; past it (or at no number at all) the
  // broadphase keeps the last good bounds and the body touches nothing until it is back.
  const bool usable = finite(gl(lo)) && finite(gl(hi)) && (hi - lo).length2() < 1e12f;
  if (!usable) {
    if (!m.lost)
      Log::warning("Collider on \"" + m.collider->object().path() +
                   "\" is at no usable place: it touches nothing until it is back");
    m.lost = true;
    return;
  }
  m.lost = false;
  m.lo = gl(lo);
  m.hi = gl(hi);
  if (m.placed && glm::all(glm::greaterThanEqual(m.lo, m.reachLo)) &&
      glm::all(glm::lessThanEqual(m.hi, m.reachHi)))
    return;
  m.reachLo = m.lo - kReach;
  m.reachHi = m.hi + kReach;
  m.placed = true;
  broadphase_->setAabb(body.getBroadphaseHandle(), bt(m.reachLo), bt(m.reachHi), dispatcher_.get());
  boundsMoved_ = true;
}

void PhysicsWorld::step() {
  syncKinematic();
  // Pairs are made as bounds move; the pass only drops those that parted and settles pieces
  // that stopped, so it has nothing to do while no bounds moved.
  if (boundsMoved_) {
    broadphase_->calculateOverlappingPairs(dispatcher_.get());
    boundsMoved_ = false;
  }
  findContacts();
  // Callbacks may add or remove colliders: they run once the world is no longer being read.
  for (std::size_t i = 0; i < pending_.size(); ++i) deliver(pending_[i]);
  pending_.clear();
}

void PhysicsWorld::findContacts() {
  ++stamp_;
  pending_.clear();
  for (const Mover& m : movers_) {
    Collider* body = m.collider;
    // A kinematic trigger has no pair cache: its pairs are found from the bodies' side.
    if (body->isTrigger || m.lost) continue;
    auto* ghost = static_cast<btPairCachingGhostObject*>(body->body());
    btBroadphasePairArray& near = ghost->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < near.size(); ++i) {
      auto* a = static_cast<btCollisionObject*>(near[i].m_pProxy0->m_clientObject);
      auto* b = static_cast<btCollisionObject*>(near[i].m_pProxy1->m_clientObject);
      btCollisionObject* other = a == ghost ? b : a;
      auto* trigger = static_cast<Collider*>(other->getUserPointer());
      if (!trigger || !trigger->isTrigger) continue;
      // The broadphase's bounds of a zone hold its shape: clear of them, it cannot touch.
      const btBroadphaseProxy& zone = *other->getBroadphaseHandle();
      if (glm::any(glm::lessThan(m.hi, gl(zone.m_aabbMin))) ||
          glm::any(glm::greaterThan(m.lo, gl(zone.m_aabbMax))))
        continue;
      if (!touches(*ghost, *other)) continue;
      if (const std::size_t at = pairIndex_.find(body, trigger); at != TriggerPairIndex::npos) {
        Pair& known = pairs_[at];
        known.seen = stamp_;
        pending_.push_back({known.body, known.trigger, Event::Stay});
      } else {
        pairIndex_.insert(body, trigger, pairs_.size());
        pairs_.push_back({Ref<Collider>(body), Ref<Collider>(trigger), stamp_, body, trigger});
        pending_.push_back({pairs_.back().body, pairs_.back().trigger, Event::Enter});
      }
    }
  }
  for (const Pair& p : pairs_)
    if (p.seen != stamp_) pending_.push_back({p.body, p.trigger, Event::Exit});
  if (std::erase_if(pairs_, [&](const Pair& p) { return p.seen != stamp_; }) != 0) reindexPairs();
}

bool PhysicsWorld::touches(btCollisionObject& body, btCollisionObject& trigger) {
  switch (shapesTouch(body, trigger)) {
    case ShapeTouch::Apart:
      return false;
    case ShapeTouch::Touching:
      return true;
    case ShapeTouch::Unknown:
      break;
  }
  TouchTest touch;
  world_->contactPairTest(&body, &trigger, touch);
  return touch.touching;
}

void PhysicsWorld::reindexPairs() {
  pairIndex_.clear();
  for (std::size_t i = 0; i < pairs_.size(); ++i)
    pairIndex_.insert(pairs_[i].bodyKey, pairs_[i].triggerKey, i);
}

void PhysicsWorld::deliver(const Pending& p) {
  Collider* body = p.body.get();
  Collider* trigger = p.trigger.get();
  // An exit is still told after a move apart; anything else needs both still in the world.
  if (!body || !trigger || !body->inWorld() || !trigger->inWorld()) return;
  // The body's side hears first. Its handlers may disable or destroy either collider, so both
  // references are read again before the trigger's side is told.
  tell(*body, *trigger, p.event);
  body = p.body.get();
  trigger = p.trigger.get();
  if (!body || !trigger || !body->inWorld() || !trigger->inWorld()) return;
  tell(*trigger, *body, p.event);
}

void PhysicsWorld::tell(Collider& self, Collider& other, Event event) {
  const Ref<Collider> selfRef(&self), otherRef(&other);
  Object& object = self.object();
  // Indexed by the event's number, so the order must follow the enum.
  static constexpr const char* names[] = {"onTriggerEnter", "onTriggerStay", "onTriggerExit"};
  // A handler may add components or destroy the object. The index and the fresh size cope with a
  // list that grows, and selfRef is tested before the object is touched again.
  for (std::size_t i = 0; selfRef && otherRef && i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    Engine::guarded(names[static_cast<int>(event)], {}, c, [&] {
      switch (event) {
        case Event::Enter:
          c->onTriggerEnter(other);
          break;
        case Event::Stay:
          c->onTriggerStay(other);
          break;
        case Event::Exit:
          c->onTriggerExit(other);
          break;
      }
    });
  }
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, bool hitTriggers) const {
  const float len = glm::length(direction);
  // A zero direction is refused before the division below. The negated comparison also refuses a
  // NaN distance, while an infinite one passes and is cut to the world's size.
  if (!finite(origin) || !std::isfinite(len) || len <= 0.0f || !(maxDistance > 0.0f)) return false;
  const glm::vec3 dir = direction / len;
  // An unlimited ray stops just past the far corner of everything in the world: far enough to
  // reach all of it, near enough to keep Bullet's hit fraction precise.
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  const glm::vec3 far = glm::max(glm::abs(gl(lo) - origin), glm::abs(gl(hi) - origin));
  // With the origin at zero and bounds from (-3, -4, 0) to (3, 4, 0), the far corner is 5 away and
  // the reach is 6; a maxDistance of 2 would give 2.
  const float reach = std::min(maxDistance, glm::length(far) + 1.0f);
  if (!std::isfinite(reach)) return false;
  const btVector3 from = bt(origin), to = bt(origin + dir * reach);
  ClosestRay ray(from, to);
  ray.m_collisionFilterGroup = collision::kQuery;
  ray.m_collisionFilterMask = collision::kSolid | (hitTriggers ? collision::kTrigger : 0);
  world_->rayTest(from, to, ray);
  // On a miss hit is left as the caller passed it.
  if (!ray.hasHit()) return false;
  auto* c = static_cast<Collider*>(ray.m_collisionObject->getUserPointer());
  hit.point = gl(ray.m_hitPointWorld);
  hit.normal = glm::normalize(gl(ray.m_hitNormalWorld));
  // The fraction runs along the shortened ray, so it is scaled by reach and not by maxDistance:
  // 0.25 of a reach of 6 is 1.5.
  hit.distance = ray.m_closestHitFraction * reach;
  hit.collider = c;
  hit.object = c ? &c->object() : nullptr;
  return true;
}

bool PhysicsWorld::sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to,
                         const btCollisionObject* ignore, SweepHit& hit) const {
  return sweep(shape, from, to, ignore, nullptr, hit);
}

bool PhysicsWorld::sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to,
                         const btCollisionObject* ignore, const btCollisionObject* alsoIgnore,
                         SweepHit& hit) const {
  btTransform a, b;
  a.setIdentity();
  b.setIdentity();
  a.setOrigin(bt(from));
  b.setOrigin(bt(to));
  ClosestSweep cb(a.getOrigin(), b.getOrigin(), ignore, alsoIgnore);
  world_->convexSweepTest(&shape, a, b, cb, 0.0f);
  if (!cb.hasHit()) return false;
  hit.fraction = cb.m_closestHitFraction;
  hit.point = gl(cb.m_hitPointWorld);
  hit.normal = glm::normalize(gl(cb.m_hitNormalWorld));
  hit.collider = static_cast<const Collider*>(cb.m_hitCollisionObject->getUserPointer());
  return true;
}

glm::vec3 PhysicsWorld::pushOut(const btConvexShape& shape, const glm::vec3& at,
                                const btCollisionObject* ignore, float tolerance) const {
  if (!finite(at)) return glm::vec3(0.0f);
  // The probe is a temporary that is never added to the world, so other queries do not meet it.
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  btTransform pose;
  pose.setIdentity();
  glm::vec3 total{0.0f};
  // One round clears only the deepest overlap, and that move may leave or cause another. In a
  // corner 0.2 deep in the floor and 0.1 in the wall, the first round lifts by 0.2, the second
  // shifts by 0.1 and the third finds nothing and stops. After four rounds some overlap may
  // remain.
  for (int round = 0; round < 4; ++round) {
    pose.setOrigin(bt(at + total));
    probe.setWorldTransform(pose);
    DeepestOverlap cb(&probe, ignore, tolerance);
    world_->contactTest(&probe, cb);
    if (cb.depth <= tolerance) break;
    total += gl(cb.push);
  }
  return total;
}

}  // namespace pk
