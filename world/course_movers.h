#pragma once
// The moving pieces of the courses, each on a deck whose collider is kinematic (so it follows its
// object and a runner standing on it is carried along):
//
// SlidingMover: moves its object to and fro along `travel` (from where it stood at the start to
//   start + travel and back) every `period` seconds, easing at the ends; `phase` (0..1) shifts
//   where in the cycle it starts. Game time: it holds while the game is paused.
//
// SinkingPlatform and CrumblingPlatform sit on a trigger just over a deck's top (a child of the
//   deck) and act on `deck` (its parent when empty) while a "Player" stands on it:
//   - sinking: the deck goes down at `sinkSpeed` to at most `depth` below where it began, and rises
//     back at `riseSpeed` once the runner is off;
//   - crumbling: `delay` seconds after the runner first stands on it the deck gives way (its
//     collider and its meshes, its children's included, off; `crumbled` set) and `returnAfter`
//     seconds later it is back.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace pk {

class SlidingMover : public Component {
 public:
  glm::vec3 travel{0.0f};
  float period = 3.0f;
  float phase = 0.0f;

  void start() override;
  void update() override;
  // The offset from the start place at game time `seconds` since the mover started.
  glm::vec3 OffsetAt(float seconds) const;

  static void describe(TypeBuilder<SlidingMover>& t) {
    t.field("travel", &SlidingMover::travel)
        .field("period", &SlidingMover::period)
        .field("phase", &SlidingMover::phase)
        .op("OffsetAt", &SlidingMover::OffsetAt);
  }

 private:
  glm::vec3 home_{0.0f};
  float age_ = 0.0f;
};

class SinkingPlatform : public Component {
 public:
  Ref<Object> deck;
  float sinkSpeed = 0.35f;  // m/s while stood on
  float riseSpeed = 0.5f;   // m/s once left
  float depth = 0.6f;       // the deepest it goes, metres under its start
  float sunk = 0.0f;        // how far under its start it is now
  bool stoodOn = false;

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  static void describe(TypeBuilder<SinkingPlatform>& t) {
    t.field("deck", &SinkingPlatform::deck)
        .field("sinkSpeed", &SinkingPlatform::sinkSpeed)
        .field("riseSpeed", &SinkingPlatform::riseSpeed)
        .field("depth", &SinkingPlatform::depth)
        .field("sunk", &SinkingPlatform::sunk)
        .field("stoodOn", &SinkingPlatform::stoodOn);
  }

 private:
  glm::vec3 home_{0.0f};
};

class CrumblingPlatform : public Component {
 public:
  Ref<Object> deck;
  float delay = 0.9f;        // seconds from the first step on it until it gives way
  float returnAfter = 3.0f;  // seconds it stays gone
  bool crumbled = false;
  bool shaking = false;  // counting down to giving way

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;

  static void describe(TypeBuilder<CrumblingPlatform>& t) {
    t.field("deck", &CrumblingPlatform::deck)
        .field("delay", &CrumblingPlatform::delay)
        .field("returnAfter", &CrumblingPlatform::returnAfter)
        .field("crumbled", &CrumblingPlatform::crumbled)
        .field("shaking", &CrumblingPlatform::shaking);
  }

 private:
  void setSolid(bool on);
  float left_ = 0.0f;
  glm::vec3 home_{0.0f};
};

}  // namespace pk
