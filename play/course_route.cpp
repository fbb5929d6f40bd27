/*
 * Checks, when a course starts, that a runner could stand at each point of its route. Every point
 * is turned into world space, tested for being finite, then probed with a small sphere at three
 * heights against the physics world, leaving out the selected character's own body. A point that
 * fails is logged under its number counted from 1 and adds one to the result; nothing is moved or
 * corrected.
 */
#include "play/course_route.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "shell/level/character_manager.h"

namespace {

std::string place(glm::vec3 p) {
  return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
}

}  // namespace

int CourseRoute::warnAboutBlockedPoints() const {
  const pk::PhysicsWorld* world = pk::PhysicsWorld::current();
  // Without a physics world nothing is probed, so 0 here means unchecked.
  if (!world) return 0;
  // The runner itself may stand on a point.
  const pk::Object* runner = CharacterManager::SelectedPlayer.get();
  const pk::Collider* body = runner ? runner->getComponent<pk::Collider>() : nullptr;
  const btCollisionObject* ignore = body ? body->body() : nullptr;
  btSphereShape probe(0.2f);
  int blocked = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec3 p = worldPoint(i);
    const std::string where =
        "CourseRoute \"" + object().path() + "\": route point " + std::to_string(i + 1);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      pk::Log::warning(where + " is not a finite place");
      ++blocked;
      continue;
    }
    // knees, waist and head of a runner standing there
    for (const float lift : {0.3f, 0.9f, 1.5f}) {
      const glm::vec3 at = p + glm::vec3(0.0f, lift, 0.0f);
      // A zero push means this height is free. The first height that is pushed settles the point,
      // and the break below keeps it from counting up to three times.
      if (glm::length(world->pushOut(probe, at, ignore, 0.05f)) <= 0.0f) continue;
      // The solid is the first one met coming down onto the spot from high above.
      pk::RaycastHit hit;
      // Only the name in the message depends on the ray; if it meets nothing, the point still
      // counts.
      std::string solid = "a solid";
      if (world->raycast(at + glm::vec3(0.0f, 200.0f, 0.0f), {0.0f, -1.0f, 0.0f}, hit, 200.0f) &&
          hit.object)
        solid = "\"" + hit.object->path() + "\"";
      pk::Log::warning(where + " (" + place(p) + ") lies inside " + solid +
                       ": a runner cannot stand there");
      ++blocked;
      break;
    }
  }
  return blocked;
}
