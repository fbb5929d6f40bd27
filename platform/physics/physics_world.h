#pragma once
// PhysicsWorld: the collision world of the running game, over Bullet. One exists per engine
// (current() is the one of the engine being run); it hooks the engine's physics step and every
// enabled Collider of that engine joins it.
//
// A FIXED STEP (engine.h step 2: after the fixedUpdate()s of that step)
//   1. kinematic colliders take their objects' poses (what fixedUpdate moved);
//   2. the broadphase finds which kinematic bodies come near which triggers, and an exact
//      contact test on each such pair decides whether they touch (padded bounds never count).
//      Static colliders cost a step nothing: they are never updated, and only the movers'
//      pair lists are walked;
//   3. callbacks, on every enabled component of both objects (the body's object is told about
//      the trigger's collider and the trigger's object about the body's collider):
//        onTriggerEnter  the first step a pair touches (again after it has left),
//        onTriggerStay   each later step it still touches,
//        onTriggerExit   the first step it no longer touches;
//      enters and stays in the order the pairs were found, then the exits.
//   A collider disabled, deactivated or destroyed (even from inside a callback) leaves the world
//   at once and its pairs are dropped without an exit; callbacks still due to it are skipped.
//   Enabled again while touching, it enters again.
//
// Queries (raycast, sweeps) see static and kinematic solids; triggers only when asked.
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/trigger_pair_index.h"

class btCollisionWorld;
class btCollisionObject;
class btConvexShape;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btGhostPairCallback;

namespace pk {

class Collider;
class Engine;
class EngineContext;

struct SweepHit {
  float fraction = 1.0f;  // of the way from start to end where the shape first touches
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  const Collider* collider = nullptr;
};

class PhysicsWorld {
 public:
  // Hooks `engine`'s physics step (when given) and becomes the world of its context (of the
  // active context without an engine).
  explicit PhysicsWorld(Engine* engine = nullptr);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* current();
  // The world the colliders made in `context` join.
  static PhysicsWorld* of(const EngineContext& context);

  // One fixed step: poses, overlaps, trigger callbacks (see above).
  void step();

  // Moves every kinematic collider to its object's pose now, as a step does first. Objects moved
  // in update() are otherwise seen by queries only after the next fixed step: call this before
  // a query that must hit a mover where it is drawn (a shot at a moving target).
  void syncKinematic();

  // Closest solid hit along `direction` from `origin` within `maxDistance` (unlimited by
  // default: the ray runs through the whole world). False when nothing is hit or the ray is
  // degenerate (zero or non-finite direction, non-finite origin).
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(),
               bool hitTriggers = false) const;

  // Sweeps `shape` (unrotated) from `from` to `to` against solids, ignoring `ignore`.
  bool sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to,
             const btCollisionObject* ignore, SweepHit& hit) const;
  // The same, ignoring a second object too (null: none).
  bool sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to,
             const btCollisionObject* ignore, const btCollisionObject* alsoIgnore,
             SweepHit& hit) const;

  // How far `shape` (unrotated) standing at `at` must move to be clear of the solids it
  // overlaps deeper than `tolerance`, ignoring `ignore`: the deepest overlap is resolved first,
  // for a few rounds. Zero when it overlaps nothing.
  glm::vec3 pushOut(const btConvexShape& shape, const glm::vec3& at,
                    const btCollisionObject* ignore, float tolerance) const;

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t touchingPairCount() const { return pairs_.size(); }
  btCollisionWorld& bullet() { return *world_; }

 private:
  friend class Collider;
  void add(Collider& c);
  void remove(Collider& c);

  struct Pair {
    Ref<Collider> body, trigger;
    std::uint32_t seen = 0;
    // The pair's key in pairIndex_: a collider leaving the world drops its pairs first, so an
    // address here never outlives its collider.
    const Collider* bodyKey = nullptr;
    const Collider* triggerKey = nullptr;
  };
  enum class Event : unsigned char { Enter, Stay, Exit };
  struct Pending {
    Ref<Collider> body, trigger;
    Event event;
  };
  void findContacts();
  // The exact contact test of a pair the broadphase found near (padded bounds never count).
  bool touches(btCollisionObject& body, btCollisionObject& trigger);
  void reindexPairs();
  void deliver(const Pending& p);
  static void tell(Collider& self, Collider& other, Event event);

  Engine* engine_ = nullptr;
  EngineContext* context_ = nullptr;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btGhostPairCallback> ghostCallback_;
  std::unique_ptr<btCollisionWorld> world_;
  std::vector<Collider*> colliders_;
  // A kinematic collider, synced each step. The broadphase holds it by its bounds grown by
  // kReach and is told again only once the shape leaves them: a runner crossing a course
  // updates the broadphase every few steps, and a mover standing still never.
  struct Mover {
    Collider* collider = nullptr;
    glm::vec3 lo{0.0f}, hi{0.0f};            // the shape's bounds at the last sync
    glm::vec3 reachLo{0.0f}, reachHi{0.0f};  // what the broadphase holds
    bool placed = false;                     // reachLo/Hi are in the broadphase
    bool lost = false;                       // at no usable place (told once)
  };
  static constexpr float kReach = 0.6f;
  void syncMover(Mover& m);
  std::vector<Mover> movers_;
  bool boundsMoved_ = false;  // a mover's bounds changed in the broadphase since its last pass
  std::vector<Pair> pairs_;
  TriggerPairIndex pairIndex_;
  std::vector<Pending> pending_;
  std::uint32_t stamp_ = 0;
};

}  // namespace pk
