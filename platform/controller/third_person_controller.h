#pragma once
// ThirdPersonController: the runner's motor, a kinematic capsule moved by Bullet sweeps.
//
// The object needs a kinematic capsule Collider (the one the trigger zones see); the object's
// origin is the runner's feet and the capsule's `center` sits at half its height. Input comes
// from a ThirdPersonInput on the same object.
//
// EACH FIXED STEP (fixedUpdate, before the physics world reports triggers)
//   - on an action (ladder, rope, crawl, generic): moves along the zone to its end, nothing else;
//   - climbing (FreeClimb enabled, facing a climbable surface with the stick forward): the stick
//     moves the runner up, down and sideways on the wall; reaching the top climbs over it;
//     jump or crouch lets go;
//   - otherwise: camera-relative input at a speed set by the stick's magnitude (walk up to half
//     way, run at full; crouch speed while crouched), turning toward the direction of travel,
//     gravity, and a jump that still counts when pressed up to `jumpBuffer` s before landing or
//     up to `coyoteTime` s after walking off an edge.
//   Moves are swept (continuous, not sampled) and slid along what they hit, in pieces no longer
//   than the capsule's radius, so no step lets the runner pass through thin geometry. On the
//   ground, a ledge up to `stepHeight` high is stepped onto rather than stopping the runner.
//   First of all, a solid that has moved into the runner (a kinematic platform) pushes it out.
//   Standing on a solid that moves (a kinematic mover) or runs (its `surfaceVelocity`: a belt),
//   the runner goes along with it.
//
// Health: ChangeHealth raises it (capped at maxHealth), TakeDamage lowers it and runs `onHurt`;
// reaching 0 runs `onDead` once. Bindings run in the order they are listed.
//
// Hanging (monkey bars): while `hanging` is set the runner neither falls nor walks; whoever set
// it moves the runner along the bars. A jump lets go.
//
// The animator (the runner's own when `animator` is empty) is driven at the end of each step:
// layer 0's state is one of Idle, Run, Jump, Fall, Land, CrouchWalk, Climb, MonkeyBars, Balance
// (while its bool "unbalanced" is set), Ladder, Rope, Crawl, Hurt, entered only when it changes;
// the float "Speed" is the walking speed as a fraction of the running speed (0..1; 0 on an action,
// the bars or a wall).
//
// The game hears of jumps and hits through the engine's events RunnerJumped and RunnerHurt
// (runner_events.h).
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/controller/action_reach.h"
#include "platform/controller/movement_speed.h"
#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

class btCapsuleShape;

namespace pk {

class ActionZone;
class Animator;
class Collider;
class FreeClimb;
class ThirdPersonInput;

class ThirdPersonController : public Component {
 public:
  MovementSpeed freeSpeed;                                  // free (not strafing) movement
  MovementSpeed strafeSpeed{2.0f, 3.5f, 4.5f, 1.2f, 8.0f};  // its rotationSpeed aligns the runner
  float gravity = 20.0f;                                    // downward acceleration
  float jumpHeight = 1.2f;                                  // apex above the take-off point
  float coyoteTime = 0.12f;   // a jump this long after leaving an edge still counts
  float jumpBuffer = 0.15f;   // a jump pressed this long before landing still counts
  float actionGrace = 0.3f;   // an action pressed this long before reaching or after leaving a
                              // zone still starts its move
  float crouchHeight = 1.0f;  // capsule height while crouched
  float climbSpeed = 1.5f;
  float maxSlope = 50.0f;   // degrees; steeper surfaces are walls
  float stepHeight = 0.3f;  // ledges up to this high are walked onto
  int maxHealth = 100;
  int currentHealth = 100;
  std::vector<Binding> onJump;  // after a jump starts
  std::vector<Binding> onHurt;  // after health was lowered by damage
  std::vector<Binding> onDead;  // once, when health reaches 0
  Ref<Animator> animator;       // driven each step; the runner's own when empty

  // --- state (read by the game and the animator) ---
  bool isGrounded = false;
  bool isCrouching = false;
  bool inCrouchArea = false;  // inside a crouch-only area: cannot stand
  bool isClimbing = false;
  bool isDead = false;
  bool hanging = false;  // on monkey bars: no gravity, no walking
  glm::vec3 velocity{0.0f};

  ThirdPersonController();
  ~ThirdPersonController() override;

  void start() override;
  void fixedUpdate() override;

  // A jump request (ThirdPersonInput makes one per press); kept for `jumpBuffer` seconds.
  void requestJump() { jumpBufferLeft_ = jumpBuffer; }

  // --- operations ---
  void ChangeHealth(int amount);  // raises health, never above maxHealth; not once dead
  void TakeDamage(int amount);    // one damage step
  // Blends the yaw toward `target`'s yaw by t = strafeSpeed.rotationSpeed x frame time.
  void AlignRotation(Object* target);
  // Moves toward (target x, own y, own z) by at most 20 x frame time.
  void AlignPosition(Object* target);
  // Stands up at once: clears crouching and the crouch-only area flag.
  void LeaveCrouch();

  // Zones tell the runner when it enters and leaves them.
  void enterZone(ActionZone& zone);
  void leaveZone(ActionZone& zone);
  // The zone whose move runs, else the latest zone entered that the runner still stands in.
  ActionZone* currentZone() const;
  // Starts the move of the zone in reach (the action button; see ActionReach): false when there
  // is none to start now, in which case the press is kept for `actionGrace` seconds.
  bool startAction();
  bool onAction() const { return actionActive_; }
  // No move runs and the runner stands in a zone whose action a press would start.
  bool actionInReach() const { return !actionActive_ && reach_.insideOffering(); }

  float standingHeight() const { return standHeight_; }
  float radius() const { return radius_; }

  static void describe(TypeBuilder<ThirdPersonController>& t);

 private:
  void readBody();
  void die();
  bool beginAction(ActionZone& zone);
  // The ground under the feet and where it stood at the last step, to carry the runner with it.
  void standOn(const Collider* ground);
  void rideGround(float dt);
  // Collision moves (third_person_sweeps.cpp).
  void move(const glm::vec3& displacement);
  // One swept, sliding move; returns what was done of `displacement`.
  glm::vec3 slide(const glm::vec3& displacement, bool vertical);
  bool headroom() const;
  void pushOutOfSolids();
  bool stepUp(const glm::vec3& rest);
  bool probeClimbable(glm::vec3& wallNormal) const;
  glm::vec3 capsuleCenter() const;
  // Movement modes (third_person_moves.cpp).
  void freeMove(float dt);
  void climbMove(float dt);
  void actionMove(float dt);
  void hangStep(float dt);
  void startJump(const glm::vec3& launch);
  // The animator drive (third_person_animation.cpp).
  void animate(float dt);

  Ref<Collider> body_;
  Ref<ThirdPersonInput> input_;
  Ref<FreeClimb> freeClimb_;
  Ref<Collider> ground_;
  glm::vec3 groundAt_{0.0f};
  Ref<ActionZone> zone_;  // the zone whose move runs
  ActionReach reach_;
  // The move first comes level to the zone's own place when that lies ahead of the runner (a grab
  // from a step or two back, or from aside), then goes to the zone's end.
  bool toGrab_ = false;
  std::unique_ptr<btCapsuleShape> standShape_, crouchShape_;
  float radius_ = 0.3f, standHeight_ = 1.8f;
  float jumpBufferLeft_ = 0.0f, coyoteLeft_ = 0.0f;
  bool actionActive_ = false;
  glm::vec3 wallNormal_{0.0f};
  bool ready_ = false;
  // Animation: the state last entered, how long the runner has been in the air, and the time
  // left of the landing and the hurt flinch.
  const char* animState_ = nullptr;
  float airTime_ = 0.0f, landLeft_ = 0.0f, hurtLeft_ = 0.0f;
  int speedId_ = -1, unbalancedId_ = -1;
};

}  // namespace pk
