#include "play/pistol.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "play/score_script.h"
#include "play/shooting_handler.h"

void Pistol::Shoot() {
  if (p1) p1->Play();
  if (p2) p2->Play();
  lastHitName.clear();
  if (!startPoint) {
    pk::Log::warning("Pistol: no startPoint; the shot goes nowhere");
    return;
  }
  pk::PhysicsWorld* world = pk::PhysicsWorld::current();
  if (!world) return;
  // Moving targets were moved in update(), after this frame's physics step: the ray must meet
  // them where the player sees them.
  world->syncKinematic();
  pk::RaycastHit hit;
  if (!world->raycast(startPoint->position(), startPoint->forward(), hit)) return;
  if (!hit.object) return;
  shootingHandler* handler = shootingHandler::instance.get();
  pk::Object& o = *hit.object;
  lastHitPoint = hit.point;
  lastHitName = o.name();
  if (o.compareTag("Target") || o.compareTag("TargetDrone")) {
    if (handler) handler->WoodEffectFun(hit.point);
    HitFun(hit);
  } else if (o.compareTag("TargetBottle")) {
    if (handler) handler->GlassEffectFun(hit.point);
    HitFun(hit);
  } else if (o.compareTag("Dirt")) {
    if (handler) handler->DirtEffectFun(hit.point);
  }
}

void Pistol::HitFun(const pk::RaycastHit& hit) {
  pk::Object& o = *hit.object;
  ScoreScript* s = o.getComponent<ScoreScript>();
  pk::Engine& engine = *pk::Engine::current();
  if (!s) {
    // A target without its points: counted as nothing, and taken away so it cannot be hit again.
    pk::Log::warning("Pistol: target \"" + o.name() + "\" has no ScoreScript; it scores nothing");
    if (hit.collider) hit.collider->setEnabled(false);
    return;
  }
  s->hit = true;
  if (shootingHandler* handler = shootingHandler::instance.get())
    handler->Points(s->Score, hit.point);
  pk::Object* broken = s->BrokenObj.get();
  pk::Object* intact = s->parent.get();
  if (broken) {
    broken->setParent(nullptr, true);
    broken->setActive(true);
    engine.destroy(broken, shootingHandler::kBrokenSeconds);
  } else {
    pk::Log::warning("Pistol: target \"" + o.name() + "\" has no BrokenObj; nothing broken shown");
  }
  if (intact) {
    engine.destroy(intact);
  } else {
    pk::Log::warning("Pistol: target \"" + o.name() + "\" has no parent; removing the hit object");
    engine.destroy(&o);
  }
  // Removal is at the end of the frame: a second shot this frame must not find it again.
  if (hit.collider) hit.collider->setEnabled(false);
}

void Pistol::AimAt(glm::vec3 target) {
  if (!startPoint) return;
  const glm::vec3 d = target - startPoint->position();
  if (glm::dot(d, d) < 1e-8f) return;
  const glm::vec3 dir = glm::normalize(d);
  // Yaw about the vertical, then pitch about the side axis: +z turns onto `dir`, no roll.
  const float yaw = std::atan2(dir.x, dir.z);
  const float pitch = -std::asin(glm::clamp(dir.y, -1.0f, 1.0f));
  startPoint->setRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)) *
                          glm::angleAxis(pitch, glm::vec3(1.0f, 0.0f, 0.0f)));
}

void Pistol::describe(pk::TypeBuilder<Pistol>& t) {
  t.field("p1", &Pistol::p1)
      .field("p2", &Pistol::p2)
      .field("startPoint", &Pistol::startPoint)
      .field("lastHitPoint", &Pistol::lastHitPoint)
      .field("lastHitName", &Pistol::lastHitName)
      .op("Shoot", &Pistol::Shoot)
      .op("AimAt", &Pistol::AimAt);
}
