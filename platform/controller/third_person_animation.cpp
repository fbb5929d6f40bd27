// The runner's animator drive: picks layer 0's state from the motor's state at the end of each
// step and feeds the "Speed" float.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/anim/animator.h"
#include "platform/controller/action_zone.h"
#include "platform/controller/third_person_controller.h"

namespace pk {

void ThirdPersonController::animate(float dt) {
  Animator* a = animator.get();
  if (!a) return;
  if (isGrounded) {
    if (airTime_ > 0.35f) landLeft_ = 0.2f;
    airTime_ = 0.0f;
  } else {
    airTime_ += dt;
  }
  landLeft_ -= dt;
  hurtLeft_ -= dt;
  // Strides only where the runner walks: zero on actions, bars and walls.
  const bool walking = !actionActive_ && !hanging && !isClimbing;
  const float ground = walking ? std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z) : 0;
  const float speed =
      freeSpeed.runningSpeed > 0.0f ? std::clamp(ground / freeSpeed.runningSpeed, 0.0f, 1.0f) : 0;
  const char* state;
  if (isDead || hurtLeft_ > 0.0f)
    state = "Hurt";
  else if (actionActive_ && zone_)
    state = zone_->moveState();
  else if (hanging)
    state = "MonkeyBars";
  else if (isClimbing)
    state = "Climb";
  else if (!isGrounded && (airTime_ > 0.1f || velocity.y > 0.0f))
    state = velocity.y > 0.0f ? "Jump" : "Fall";
  else if (landLeft_ > 0.0f)
    state = "Land";
  else if (isCrouching)
    state = "CrouchWalk";
  else if (a->getBool(unbalancedId_))
    state = "Balance";
  else
    state = speed > 0.02f ? "Run" : "Idle";
  a->setFloat(speedId_, speed);
  // Entered again only when it changes, so a state's clock runs on.
  if (!animState_ || std::strcmp(state, animState_) != 0) {
    animState_ = state;
    a->Play(state, 0, 0.0f);
  }
}

}  // namespace pk
