#pragma once
// PlayerScript: the game's layer on the runner, beside the controller's components. It collects
// "point" pick-ups (50 points, a floating points effect at the pick-up, the pick-up gone, its
// sound), moves the runner along monkey bars ("monkeyMove" zones) by the forward stick, and
// offers the scene's events the runner's operations: free-climb activation (2 s after start),
// free-movement speed, the balance wobble, a snap to a reference, and death.
#include "platform/anim/animator.h"
#include "platform/controller/third_person_controller.h"
#include "platform/controller/third_person_input.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

class PlayerScript : public pk::Component {
 public:
  // --- fields, in declaration order
  pk::Ref<pk::Animator> anim;
  pk::Ref<pk::ThirdPersonController> controllerMotor;
  pk::Ref<pk::ThirdPersonInput> tpInput;
  pk::Ref<pk::Object> PointsTemplate;
  float val = 0.0f;

  static constexpr int kPickUpPoints = 50;
  static constexpr float kEffectSeconds = 1.3f;
  static constexpr float kFreeClimbDelay = 2.0f;
  static constexpr float kBarsThreshold = 0.3f;  // the stick must be strictly beyond it
  // World units per second at full stick: a brisk hand-over-hand (3.5 m of bars in under 3 s).
  static constexpr float kBarsRate = 1.5f;
  static constexpr float kRunOverWalk = 0.3f;  // running speed = walking speed + this

  void start() override;
  void onTriggerEnter(pk::Collider& other) override;
  void onTriggerStay(pk::Collider& other) override;

  void ActiveFreeClimb();
  void changeFreeSpeed(float speed);
  void UnbalancedState(bool status);
  void PositionWithAnotherTransform(pk::Object* referenceTransform);
  void PlayerDead();

  static void describe(pk::TypeBuilder<PlayerScript>& t);

 private:
  void pickUp(pk::Object& zone);
  pk::Animator* controllerAnimator();

  int monkeyMoveId_ = -1;  // "monkeyMove" on the controller's animator, resolved once
  pk::Ref<pk::Animator> monkeyAnim_;
};
