#pragma once
// RunnerPose: poses a primitive-built runner each frame from its Animator: the state of layer 0
// picks the movement (idle, run, jump, fall, land, crouch-walk, climb, monkey bars, balance,
// ladder, rope, crawl, hurt) and the float "Speed" (0..1) sets stride and arm swing; the float
// "monkeyMove" beyond 0.3 (moving along the bars) and the bool "unbalanced" (fighting for
// balance) make the bars' and the beam's movement bigger. Limbs turn about their shoulder and hip
// joints, measured from the pose the figure was built in. The state and the parameters are
// resolved once: a state is looked up again only when the animator enters one.
// Standing idle, a runner whose animator is enabled breathes, shifts its weight and glances aside
// now and then. Each new pose redraws a screen showing it, so it is posed anew only when a joint
// has turned `kIdleStepDegrees` since the last pose, and at most `kIdlePosesPerSecond` times a
// second. With its animator disabled (the main menu's copy) it stands still.
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace pk {

// The angles of one pose, in degrees (pitch: positive swings a limb forward).
struct RunnerJoints {
  float armL = 0, armR = 0;        // shoulder pitch
  float armOutL = 0, armOutR = 0;  // shoulder roll away from the body
  float legL = 0, legR = 0;        // hip pitch
  float lean = 0;                  // upper body pitch forward, about the hips
  float twist = 0;                 // upper body turn about the vertical, at the hips (a glance)
  float roll = 0;                  // whole body sideways tilt (balance wobble, hurt)
  float bodyPitch = 0;             // whole body pitch about the feet (crawl)
  float drop = 0;                  // body lowered, world units, beyond what the legs ask
  bool onGround = false;           // standing: lowered until the lower foot meets the ground

  friend bool operator==(const RunnerJoints&, const RunnerJoints&) = default;
};

// The movements a pose knows; any other state stands idle.
enum class RunnerMove : unsigned char {
  Idle,
  Run,
  Jump,
  Fall,
  Land,
  CrouchWalk,
  Climb,
  Ladder,
  Rope,
  MonkeyBars,
  Balance,
  Crawl,
  Hurt,
  Aim  // the range's shooter: both arms out toward the pistol held before the face
};

class RunnerPose : public Component {
 public:
  Ref<Animator> animator;  // the runner's own when empty
  bool aiming = false;     // holds the aim whatever the animator's state (the range's shooter)
  int poses = 0;           // times the limbs were moved (each one a picture that changed)

  void start() override;
  void lateUpdate() override;

  // One idle cycle: a weight shift and a glance to one side, then the same to the other.
  static constexpr float kIdleCycleSeconds = 20.0f;
  static constexpr float kIdlePosesPerSecond = 30.0f;
  static constexpr float kIdleStepDegrees = 0.4f;  // the least turn of a joint worth a new pose

  // The joints for `state` at phase `cycle` (0..1 through one stride; through one idle cycle when
  // standing) and speed 0..1. `flag`: moving along the bars, unbalanced on the beam, or, standing
  // idle, the idle motion.
  static RunnerJoints jointsFor(const std::string& state, float cycle, float speed, bool flag) {
    return jointsFor(moveOf(state), cycle, speed, flag);
  }
  static RunnerJoints jointsFor(RunnerMove move, float cycle, float speed, bool flag);
  static RunnerMove moveOf(std::string_view state);

  static void describe(TypeBuilder<RunnerPose>& t) {
    t.field("animator", &RunnerPose::animator)
        .field("aiming", &RunnerPose::aiming)
        .field("poses", &RunnerPose::poses);
  }

 private:
  enum Part { ArmL, ArmR, LegL, LegR, ShoeL, ShoeR, Upper, kParts };
  struct Rest {
    Object* object = nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int part = Upper;
  };
  std::vector<Rest> rest_;
  RunnerMove move_ = RunnerMove::Idle;
  int plays_ = -1;  // the layer's play count when move_ was resolved
  int speedId_ = -1, monkeyId_ = -1, unbalancedId_ = -1;
  float cycle_ = 0.0f;
  RunnerJoints last_;
  RunnerMove posedMove_ = RunnerMove::Idle;  // the movement of that pose
  float sincePose_ = 0.0f;                   // seconds since the transforms were last set
  bool posed_ = false;
  float hipY_ = 0.87f;
  float shoulderY_ = 1.43f;
};

}  // namespace pk
