/*
 * Turns the controller's state into sounds once a frame, in a fixed order: a zone's move first,
 * then time in the air, then landing, then footsteps by distance covered.
 */
#include "play/runner_sounds.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "shell/sound/sound_manager.h"

namespace {

void play(pk::AudioClip SoundManager::*clip) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->*clip);
}

}  // namespace

void RunnerSounds::start() {
  runner_ = object().getComponent<pk::ThirdPersonController>();
  strideLeft_ = strideLength * 0.5f;  // the first step comes half a stride after setting off
}

void RunnerSounds::update() {
  const pk::ThirdPersonController* c = runner_.get();
  const float dt = pk::Time::deltaTime();
  if (!c || dt <= 0.0f) return;
  const bool onAction = c->onAction();
  if (onAction && !wasOnAction_) {
    ++actions;
    play(&SoundManager::ActionSound);
  }
  wasOnAction_ = onAction;
  // Clearing the air time here keeps a fall before the grab from counting towards a later landing.
  if (onAction || c->hanging || c->isClimbing || c->isDead) {
    airTime_ = 0.0f;
    return;
  }
  if (!c->isGrounded) {
    airTime_ += dt;
    return;
  }
  if (airTime_ >= landAfter) {
    ++landings;
    play(&SoundManager::LandSound);
    strideLeft_ = strideLength;  // the landing was the step
  }
  airTime_ = 0.0f;
  const float speed = std::hypot(c->velocity.x, c->velocity.z);
  if (speed < 0.3f || !(strideLength > 0.0f)) return;
  strideLeft_ -= speed * dt;
  if (strideLeft_ <= 0.0f) {
    strideLeft_ += strideLength;
    // One frame sounds one step at most: 2.5 m covered with 0.1 m left and a 1.1 m stride leaves
    // -1.3, so a full stride starts afresh.
    if (strideLeft_ <= 0.0f) strideLeft_ = strideLength;
    ++steps;
    play(&SoundManager::StepSound);
  }
}
