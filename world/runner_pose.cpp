#include "world/runner_pose.h"

#include <cmath>
#include <string_view>

#include "platform/core/time.h"

namespace pk {

namespace {
constexpr float kTau = 6.2831853f;

glm::quat pitch(float deg) { return glm::angleAxis(glm::radians(deg), glm::vec3(1, 0, 0)); }
glm::quat roll(float deg) { return glm::angleAxis(glm::radians(deg), glm::vec3(0, 0, 1)); }
glm::quat yaw(float deg) { return glm::angleAxis(glm::radians(deg), glm::vec3(0, 1, 0)); }

// 0 before `from`, 1 after `to`, easing in and out between.
float ease(float t, float from, float to) {
  const float u = std::fmin(std::fmax((t - from) / (to - from), 0.0f), 1.0f);
  return u * u * (3.0f - 2.0f * u);
}

// The largest angle by which one pose's joints differ from another's, in degrees.
float largestTurn(const RunnerJoints& a, const RunnerJoints& b) {
  const float turns[] = {a.armL - b.armL,          a.armR - b.armR,   a.armOutL - b.armOutL,
                         a.armOutR - b.armOutR,    a.legL - b.legL,   a.legR - b.legR,
                         a.lean - b.lean,          a.twist - b.twist, a.roll - b.roll,
                         a.bodyPitch - b.bodyPitch};
  float most = 0.0f;
  for (float t : turns) most = std::fmax(most, std::fabs(t));
  return most;
}

// Breathing all the time (a breath every 4 s, so the cycle joins up), and in each half of the
// cycle a shift of weight onto one foot and back, then a glance over that shoulder and back.
void idleMotion(RunnerJoints& j, float cycle) {
  const float t = cycle * RunnerPose::kIdleCycleSeconds;
  const float half = RunnerPose::kIdleCycleSeconds / 2.0f;
  const float side = t < half ? 1.0f : -1.0f;
  const float u = t < half ? t : t - half;
  const float breath = std::sin(t * kTau / 4.0f);
  j.lean = -1.2f * breath;  // the chest lifts a little on the breath in
  j.armOutL = j.armOutR = 3.0f + 1.5f * breath;
  j.roll = 2.2f * side * (ease(u, 1.0f, 2.2f) - ease(u, 4.5f, 5.7f));
  j.twist = 22.0f * side * (ease(u, 6.0f, 6.6f) - ease(u, 8.0f, 8.7f));
}

int partOf(std::string_view name) {
  if (name == "ArmL") return 0;
  if (name == "ArmR") return 1;
  if (name == "LegL") return 2;
  if (name == "LegR") return 3;
  if (name == "ShoeL") return 4;
  if (name == "ShoeR") return 5;
  return 6;
}
}  // namespace

RunnerMove RunnerPose::moveOf(std::string_view s) {
  struct Entry {
    std::string_view name;
    RunnerMove move;
  };
  static constexpr Entry kMoves[] = {
      {"Run", RunnerMove::Run},
      {"Walk", RunnerMove::Run},
      {"Jump", RunnerMove::Jump},
      {"Fall", RunnerMove::Fall},
      {"Land", RunnerMove::Land},
      {"CrouchWalk", RunnerMove::CrouchWalk},
      {"Crouch", RunnerMove::CrouchWalk},
      {"Climb", RunnerMove::Climb},
      {"Ladder", RunnerMove::Ladder},
      {"Rope", RunnerMove::Rope},
      {"MonkeyBars", RunnerMove::MonkeyBars},
      {"Hang", RunnerMove::MonkeyBars},
      {"Balance", RunnerMove::Balance},
      {"Crawl", RunnerMove::Crawl},
      {"Hurt", RunnerMove::Hurt},
  };
  for (const Entry& e : kMoves)
    if (e.name == s) return e.move;
  return RunnerMove::Idle;
}

void RunnerPose::start() {
  if (!animator) animator = object().getComponent<Animator>();
  if (Animator* a = animator.get()) {
    speedId_ = a->floatId("Speed");
    monkeyId_ = a->floatId("monkeyMove");
    unbalancedId_ = a->boolId("unbalanced");
  }
  rest_.clear();
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    Object* c = object().child(i);
    rest_.push_back(Rest{c, c->localPosition(), c->localRotation(), partOf(c->name())});
    // Limb primitives reach one scale unit either side of their centre: the leg's top is the
    // hip, and the shoulder sits a little below the arm's top.
    if (rest_.back().part == LegL) hipY_ = c->localPosition().y + c->localScale().y;
    if (rest_.back().part == ArmL) shoulderY_ = c->localPosition().y + c->localScale().y * 0.85f;
  }
}

RunnerJoints RunnerPose::jointsFor(RunnerMove s, float cycle, float speed, bool flag) {
  using enum RunnerMove;
  RunnerJoints j;
  const float w = std::sin(cycle * kTau);
  const float w2 = std::sin(cycle * kTau * 2.0f);
  if (s == Run) {
    const float stride = 15.0f + 30.0f * speed;
    j.legL = stride * w;
    j.legR = -stride * w;
    j.armL = -stride * 1.1f * w;
    j.armR = stride * 1.1f * w;
    j.lean = 4.0f + 10.0f * speed;
    j.onGround = true;
  } else if (s == Jump) {
    j.legL = 35.0f;
    j.legR = -10.0f;
    j.armL = j.armR = 150.0f;
    j.armOutL = j.armOutR = 25.0f;  // up and apart, clear of the head
    j.lean = -4.0f;
  } else if (s == Fall) {
    j.legL = 15.0f + 8.0f * w;
    j.legR = -5.0f - 8.0f * w;
    j.armOutL = j.armOutR = 60.0f + 10.0f * w2;
  } else if (s == Land) {
    // Feet apart front and back, the hips low and the arms out in front to take the landing.
    j.legL = 30.0f;
    j.legR = -20.0f;
    j.drop = 0.05f;
    j.lean = 25.0f;
    j.armL = j.armR = 40.0f;
    j.armOutL = j.armOutR = 20.0f;
    j.onGround = true;
  } else if (s == CrouchWalk) {
    // Straight legs make the crouch a low, wide stance that scissors as it steps; the lean
    // brings the head down to the crouched height.
    const float stride = 12.0f * speed;
    j.lean = 50.0f;
    j.legL = 42.0f + stride * w;
    j.legR = -42.0f - stride * w;
    j.armL = 45.0f - 2.0f * stride * w;
    j.armR = 45.0f + 2.0f * stride * w;
    j.onGround = true;
  } else if (s == Climb || s == Ladder) {
    const float reach = s == Ladder ? 25.0f : 35.0f;
    j.armL = 150.0f + reach * w;
    j.armR = 150.0f - reach * w;
    // Feet step up under the body: a straight leg swung far forward would be in the wall.
    j.legL = 10.0f - 0.4f * reach * w;
    j.legR = 10.0f + 0.4f * reach * w;
    j.lean = -5.0f;
  } else if (s == Rope) {
    j.armL = 170.0f + 15.0f * w;
    j.armR = 160.0f - 15.0f * w;
    j.legL = j.legR = 20.0f;  // together, gripping the rope
    j.roll = 3.0f * w;
  } else if (s == MonkeyBars) {
    const float swing = flag ? 25.0f : 4.0f;  // moving along the bars or hanging still
    j.armL = 175.0f + swing * w;
    j.armR = 175.0f - swing * w;
    j.legL = 15.0f + swing * 0.8f * w;
    j.legR = 15.0f - swing * 0.8f * w;
  } else if (s == Balance) {
    const float wobble = flag ? 14.0f : 3.0f;  // "unbalanced": the arms fight for it
    j.armOutL = 80.0f + wobble * w;
    j.armOutR = 80.0f - wobble * w;
    j.roll = wobble * 0.6f * std::sin(cycle * kTau * 0.5f);
    j.legL = 12.0f * speed * w;
    j.legR = -12.0f * speed * w;
    j.onGround = true;
  } else if (s == Crawl) {
    j.bodyPitch = 78.0f;
    j.armL = 95.0f + 25.0f * w;
    j.armR = 95.0f - 25.0f * w;
    j.legL = -25.0f * w;
    j.legR = 25.0f * w;
  } else if (s == Aim) {
    // Both arms raised before the shoulders and brought in toward the left, where the pistol is.
    j.armL = 80.0f;
    j.armR = 60.0f;
    j.armOutL = 5.0f;
    j.armOutR = -60.0f;
    j.onGround = true;
  } else if (s == Hurt) {
    j.lean = -18.0f;
    j.roll = 6.0f * w2;
    j.armOutL = j.armOutR = 35.0f;
    j.legL = -10.0f;
    j.onGround = true;
  } else {  // Idle: relaxed; still unless asked to breathe and look about
    j.armOutL = j.armOutR = 3.0f;
    j.onGround = true;
    if (flag) idleMotion(j, cycle);
  }
  return j;
}

void RunnerPose::lateUpdate() {
  Animator* a = animator.get();
  if (!a || rest_.empty() || speedId_ < 0) return;
  if (a->layers.empty()) {
    move_ = RunnerMove::Idle;
  } else if (a->layers[0].plays != plays_) {  // a state was entered since the last look
    plays_ = a->layers[0].plays;
    const RunnerMove was = move_;
    move_ = moveOf(a->layers[0].state);
    if (move_ == RunnerMove::Idle && was != RunnerMove::Idle) cycle_ = 0.0f;  // from the rest pose
  }
  if (aiming) move_ = RunnerMove::Aim;
  const float speed = std::fmin(std::fmax(a->getFloat(speedId_), 0.0f), 1.0f);
  const bool idle = move_ == RunnerMove::Idle;
  const bool flag =
      idle ? a->enabled() : a->getFloat(monkeyId_) > 0.3f || a->getBool(unbalancedId_);
  // Strides come faster with speed; other movements keep a steady beat, idling a slow one.
  const float rate = move_ == RunnerMove::Run ? 0.9f + 1.1f * speed
                     : idle                   ? 1.0f / kIdleCycleSeconds
                                              : 0.8f;
  cycle_ = std::fmod(cycle_ + Time::deltaTime() * rate, 1.0f);
  const RunnerJoints j = jointsFor(move_, cycle_, speed, flag);
  if (posed_ && j == last_) return;  // nothing moved: leave the transforms untouched
  sincePose_ += Time::deltaTime();
  // Idling, a new pose only once it shows (a breath is a few of them) and never more often than
  // kIdlePosesPerSecond: each one is a redrawn screen.
  if (posed_ && idle && flag && posedMove_ == RunnerMove::Idle &&
      (largestTurn(j, last_) < kIdleStepDegrees || sincePose_ < 1.0f / kIdlePosesPerSecond))
    return;
  posed_ = true;
  last_ = j;
  posedMove_ = move_;
  sincePose_ = 0.0f;
  ++poses;

  const glm::vec3 hip(0.0f, hipY_, 0.0f);
  const glm::quat whole = roll(j.roll) * pitch(j.bodyPitch);
  const glm::quat lean = pitch(j.lean) * yaw(j.twist);
  // A straight leg turned by a from the vertical lifts its foot by hip height x (1 - cos a):
  // standing, the whole figure comes down by that much for the lower foot to stay on the ground.
  float drop = j.drop;
  if (j.onGround)
    drop +=
        hipY_ * (1.0f - std::cos(glm::radians(std::fmax(std::fabs(j.legL), std::fabs(j.legR)))));
  const glm::vec3 dropBy(0.0f, -drop, 0.0f);
  for (Rest& r : rest_) {
    if (r.object->pendingRemoval()) continue;
    glm::vec3 p = r.position;
    glm::quat q = r.rotation;
    // Limb about its joint (pitch is about x, negated so a positive angle swings forward).
    if (r.part == ArmL || r.part == ArmR) {
      const bool left = r.part == ArmL;
      const glm::vec3 joint(r.position.x, shoulderY_, 0.0f);
      // Rolling about z by a positive angle carries a hanging arm toward +x.
      const glm::quat limb = roll(left ? -j.armOutL : j.armOutR) * pitch(-(left ? j.armL : j.armR));
      p = joint + limb * (p - joint);
      q = limb * q;
    } else if (r.part != Upper) {
      const glm::vec3 joint(r.position.x, hipY_, 0.0f);
      const bool left = r.part == LegL || r.part == ShoeL;
      const glm::quat limb = pitch(-(left ? j.legL : j.legR));
      p = joint + limb * (p - joint);
      q = limb * q;
    }
    // The upper body (arms with it) leans about the hips; the whole figure drops together.
    if (r.part == ArmL || r.part == ArmR || r.part == Upper) {
      p = hip + lean * (p - hip);
      q = lean * q;
    }
    p += dropBy;
    p = whole * p + glm::vec3(0.0f, j.bodyPitch > 45.0f ? 0.15f : 0.0f, 0.0f);
    q = whole * q;
    r.object->setLocalPosition(p);
    r.object->setLocalRotation(q);
  }
}

}  // namespace pk
