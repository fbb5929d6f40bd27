#pragma once
// RunnerSounds: what a runner's feet and hands sound like, from the controller beside it each
// frame: a footstep every `strideLength` metres run or walked on the ground (none in the air, on
// bars, walls or a zone's move), a landing after `landAfter` seconds or more in the air, and the
// action sound when a zone's move (ladder, rope, crawl) starts. Game time: a paused level is
// silent. Silent without a sound manager.
#include "platform/controller/third_person_controller.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

class RunnerSounds : public pk::Component {
 public:
  float strideLength = 1.1f;  // metres between footsteps
  float landAfter = 0.3f;     // seconds in the air before a touch-down is a landing
  int steps = 0;              // footsteps sounded so far (also read by scripts)
  int landings = 0;
  int actions = 0;

  void start() override;
  void update() override;

  static void describe(pk::TypeBuilder<RunnerSounds>& t) {
    t.field("strideLength", &RunnerSounds::strideLength)
        .field("landAfter", &RunnerSounds::landAfter)
        .field("steps", &RunnerSounds::steps)
        .field("landings", &RunnerSounds::landings)
        .field("actions", &RunnerSounds::actions);
  }

 private:
  pk::Ref<pk::ThirdPersonController> runner_;
  float strideLeft_ = 0.0f;
  float airTime_ = 0.0f;
  bool wasOnAction_ = false;
};
