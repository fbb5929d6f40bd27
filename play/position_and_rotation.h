#pragma once
// PositionAndRotation: on zones and targets of a level. The scene's events call it to turn the
// selected player to a target (at once or gradually), to line it up with a target, and to pass
// balance and speed changes to the player's script; a runner entering the zone shows the
// level's action button when `ShowActionBtn` is set, and leaving it hides the button unless an
// action zone the runner still stands in offers its action.
#include "platform/controller/third_person_controller.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "play/player_script.h"

class PositionAndRotation : public pk::Component {
 public:
  // --- fields, in declaration order
  pk::Ref<pk::ThirdPersonController> player;
  pk::Ref<PlayerScript> playerScript;
  bool ShowActionBtn = false;

  void start() override;
  void onTriggerEnter(pk::Collider& other) override;
  void onTriggerExit(pk::Collider& other) override;

  void ForceRotationToTarget(pk::Object* target);
  void RotationToTransform(pk::Object* target);
  void PositionToTransform(pk::Object* target);
  void UnbalancedState(bool status);
  void changeFreeSpeed(float speed);

  static void describe(pk::TypeBuilder<PositionAndRotation>& t);
};
