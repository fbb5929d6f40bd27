#include "world/course_movers.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/time.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"

namespace pk {
namespace {

bool isRunner(const Collider& other) { return other.object().compareTag("Player"); }

Object* deckOf(Ref<Object>& deck, Object& self) {
  if (!deck) deck = self.parent();
  return deck.get();
}

}  // namespace

void SlidingMover::start() { home_ = object().localPosition(); }

glm::vec3 SlidingMover::OffsetAt(float seconds) const {
  if (!(period > 0.0f)) return glm::vec3(0.0f);
  const float cycle = seconds / period + phase;
  // 0 at the start place, 1 at the far end: half a cosine each way, so it eases at both ends.
  const float along = 0.5f - 0.5f * std::cos(cycle * 2.0f * glm::pi<float>());
  return travel * along;
}

void SlidingMover::update() {
  const float dt = Time::deltaTime();
  if (dt <= 0.0f) return;
  age_ += dt;
  object().setLocalPosition(home_ + OffsetAt(age_));
}

void SinkingPlatform::start() {
  if (Object* d = deckOf(deck, object())) home_ = d->localPosition();
}

void SinkingPlatform::update() {
  Object* d = deck.get();
  const float dt = Time::deltaTime();
  if (!d || dt <= 0.0f) return;
  const float before = sunk;
  sunk = stoodOn ? std::min(depth, sunk + sinkSpeed * dt) : std::max(0.0f, sunk - riseSpeed * dt);
  if (sunk != before) d->setLocalPosition(home_ - glm::vec3(0.0f, sunk, 0.0f));
}

void SinkingPlatform::onTriggerEnter(Collider& other) {
  if (isRunner(other)) stoodOn = true;
}
void SinkingPlatform::onTriggerExit(Collider& other) {
  if (isRunner(other)) stoodOn = false;
}

void CrumblingPlatform::start() {
  if (Object* d = deckOf(deck, object())) home_ = d->localPosition();
}

void CrumblingPlatform::onTriggerEnter(Collider& other) {
  if (!isRunner(other) || shaking || crumbled) return;
  shaking = true;
  left_ = delay;
}

void CrumblingPlatform::setSolid(bool on) {
  Object* d = deck.get();
  if (!d) return;
  // The deck's collider and what it looks like (its marks are children: they go with it); this
  // sensor, a child too, keeps counting while the deck is gone.
  if (Collider* c = d->getComponent<Collider>()) c->setEnabled(on);
  if (MeshRenderer* m = d->getComponent<MeshRenderer>()) m->setEnabled(on);
  for (std::size_t i = 0; i < d->childCount(); ++i)
    if (MeshRenderer* m = d->child(i)->getComponent<MeshRenderer>()) m->setEnabled(on);
}

void CrumblingPlatform::update() {
  Object* d = deck.get();
  const float dt = Time::deltaTime();
  if (!d || dt <= 0.0f) return;
  left_ -= dt;
  if (shaking) {
    // A tremble a player sees before it goes: a few centimetres side to side.
    const float wobble = 0.03f * std::sin(left_ * 60.0f);
    d->setLocalPosition(home_ + glm::vec3(wobble, 0.0f, 0.0f));
    if (left_ <= 0.0f) {
      shaking = false;
      crumbled = true;
      left_ = returnAfter;
      d->setLocalPosition(home_);
      setSolid(false);
    }
  } else if (crumbled && left_ <= 0.0f) {
    crumbled = false;
    setSolid(true);
  }
}

}  // namespace pk
