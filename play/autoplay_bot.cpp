#include "play/autoplay_bot.h"

#include <cmath>

#include "platform/controller/third_person_controller.h"
#include "platform/controller/third_person_input.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "play/course_route.h"

namespace {

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

// A stick component a worn-stick dead zone would swallow is pushed just past it, as a player
// leans a little harder to correct a small drift; tiny ones stay at rest.
float pastDeadZone(float v) {
  const float edge = pk::InputState::kStickDeadZone + 0.02f;
  if (std::fabs(v) < 0.04f) return 0.0f;
  if (std::fabs(v) < edge) return v < 0.0f ? -edge : edge;
  return v;
}

}  // namespace

AutoplayBot::~AutoplayBot() { end(); }

std::size_t AutoplayBot::pointCount() const { return route_ ? route_->points.size() : 0; }
bool AutoplayBot::routeDone() const { return !route_ || index_ >= route_->points.size(); }

bool AutoplayBot::begin(CourseRoute& route, pk::ThirdPersonController& cc, std::string& error) {
  end();
  if (route.points.empty()) {
    error = "the course \"" + route.object().path() + "\" has no route points";
    return false;
  }
  route_ = &route;
  cc_ = &cc;
  index_ = 0;
  phase_ = Phase::Moving;
  crouch_ = pressJump_ = pressAction_ = stuck_ = false;
  sinceProgress_ = sinceActionPress_ = 0.0f;
  from_ = runnerPosition();
  input_ = pk::InputState{};
  hands_ = Hands{};
  if (!handsOnly) pk::Input::install(&input_);
  installed_ = true;
  return true;
}

void AutoplayBot::end() {
  if (!installed_) return;
  if (!handsOnly) pk::Input::install(nullptr);
  hands_ = Hands{};
  installed_ = false;
}

glm::vec3 AutoplayBot::runnerPosition() const {
  return cc_ ? cc_->object().position() : glm::vec3(0.0f);
}

// Close enough, or past the point along the leg toward it (a run-up does not stop dead).
bool AutoplayBot::reached(std::size_t i) const {
  const glm::vec2 p = flat(runnerPosition()), target = flat(route_->worldPoint(i));
  const glm::vec2 toTarget = target - p;
  if (glm::length(toTarget) < arriveRadius) return true;
  const glm::vec2 leg = target - flat(from_);
  if (glm::length(leg) < 1e-3f) return true;
  const glm::vec2 along = glm::normalize(leg);
  const float past = -glm::dot(toTarget, along);
  const float aside = std::fabs(along.x * toTarget.y - along.y * toTarget.x);
  return past >= 0.0f && aside < 1.2f;
}

void AutoplayBot::arrive() {
  const RouteAction action = route_->points[index_].action;
  from_ = route_->worldPoint(index_);
  crouch_ = false;
  switch (action) {
    case RouteAction::Run:
    case RouteAction::Climb:  // the next point is over the wall: keep pushing toward it
      break;
    case RouteAction::Jump:
      pressJump_ = true;
      break;
    case RouteAction::Crouch:
      crouch_ = true;
      break;
    case RouteAction::Action:
      phase_ = Phase::StartingAction;
      pressAction_ = true;
      sinceActionPress_ = 0.0f;
      return;  // the index moves on when the ride has ended
  }
  ++index_;
  sinceProgress_ = 0.0f;
}

void AutoplayBot::push(glm::vec3 worldDirection) {
  glm::vec2 d = flat(worldDirection);
  if (glm::length(d) < 1e-4f) {
    stick_ = glm::vec2(0.0f);
    return;
  }
  d = glm::normalize(d);
  // The stick is read relative to the camera the player looks through.
  glm::vec2 forward{0.0f, 1.0f};
  if (auto* in = cc_->object().getComponent<pk::ThirdPersonInput>())
    if (const pk::Object* cam = in->cameraTransform.get()) {
      const glm::vec2 f = flat(cam->forward());
      if (glm::length(f) > 1e-4f) forward = glm::normalize(f);
    }
  const glm::vec2 right{-forward.y, forward.x};  // the viewer's right (forward x up), on the ground
  stick_ = {pastDeadZone(glm::dot(d, right)), pastDeadZone(glm::dot(d, forward))};
}

void AutoplayBot::apply(bool handsOn) {
  const glm::vec2 stick = handsOn ? stick_ : glm::vec2(0.0f);
  const bool jump = handsOn && pressJump_, action = handsOn && pressAction_,
             crouch = handsOn && crouch_;
  hands_ = Hands{stick, jump, crouch, action};
  if (keyboard) {
    // Keys are all or nothing: a direction counts once it leans past 22.5 degrees off the
    // other axis, so the eight directions of WASD cover the stick's circle.
    constexpr float kLean = 0.38f;
    input_.key(pk::Key::D, stick.x > kLean);
    input_.key(pk::Key::A, stick.x < -kLean);
    input_.key(pk::Key::W, stick.y > kLean);
    input_.key(pk::Key::S, stick.y < -kLean);
    input_.key(pk::Key::Space, jump);
    input_.key(pk::Key::E, action);
    input_.key(pk::Key::C, crouch);
  } else {
    input_.gamepadStick(stick);
    input_.gamepadButton(pk::GamepadButton::South, jump);
    input_.gamepadButton(pk::GamepadButton::West, action);
    input_.gamepadButton(pk::GamepadButton::North, crouch);
  }
}

void AutoplayBot::steer(float dt) {
  if (!installed_) return;
  input_.beginFrame();
  stick_ = glm::vec2(0.0f);
  apply(decide(dt));
  pressJump_ = pressAction_ = false;
}

bool AutoplayBot::decide(float dt) {
  pk::ThirdPersonController* cc = cc_.get();
  if (!cc || !route_ || stuck_ || cc->isDead || routeDone()) return false;

  sinceProgress_ += dt;
  if (sinceProgress_ > patience) {
    stuck_ = true;
    return false;
  }

  if (phase_ == Phase::StartingAction) {
    if (cc->onAction()) {
      phase_ = Phase::OnAction;
    } else {
      // Not in the zone yet (its trigger reports at the next physics step): stand and press
      // again now and then, as a player taps the button.
      sinceActionPress_ += dt;
      if (sinceActionPress_ > 0.25f) {
        pressAction_ = true;
        sinceActionPress_ = 0.0f;
      }
    }
  }
  if (phase_ == Phase::OnAction) {
    if (cc->onAction()) return false;  // riding: hands off
    phase_ = Phase::Moving;
    ++index_;
    sinceProgress_ = 0.0f;
    if (routeDone()) return false;
  }

  if (phase_ == Phase::Moving) {
    while (!routeDone() && phase_ == Phase::Moving && reached(index_)) arrive();
    if (cc->isClimbing)
      stick_ = {0.0f, 1.0f};  // on a wall the stick's up is up, whatever the camera
    else if (!routeDone())
      push(route_->worldPoint(index_) - runnerPosition());
  }
  return true;
}
