#pragma once
// RunnerPose: poses a primitive-built runner each frame from its Animator: the state of layer 0
// picks the movement (idle, run, jump, fall, land, crouch-walk, climb, monkey bars, balance,
// ladder, rope, crawl, hurt) and the float "Speed" (0..1) sets stride and arm swing. Limbs turn
// about their shoulder and hip joints, measured from the pose the figure was built in.
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
  float roll = 0;                  // whole body sideways tilt (balance wobble, hurt)
  float bodyPitch = 0;             // whole body pitch about the feet (crawl)
  float drop = 0;                  // body lowered, world units (crouch, landing)

  friend bool operator==(const RunnerJoints&, const RunnerJoints&) = default;
};

class RunnerPose : public Component {
 public:
  Ref<Animator> animator;  // the runner's own when empty

  void start() override;
  void lateUpdate() override;

  // The joints for `state` at phase `cycle` (0..1 through one stride) and speed 0..1.
  static RunnerJoints jointsFor(const std::string& state, float cycle, float speed, bool flag);

  static void describe(TypeBuilder<RunnerPose>& t) { t.field("animator", &RunnerPose::animator); }

 private:
  enum Part { ArmL, ArmR, LegL, LegR, ShoeL, ShoeR, Upper, kParts };
  struct Rest {
    Object* object = nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int part = Upper;
  };
  std::vector<Rest> rest_;
  float cycle_ = 0.0f;
  RunnerJoints last_;
  bool posed_ = false;
  float hipY_ = 0.87f;
  float shoulderY_ = 1.43f;
};

}  // namespace pk
