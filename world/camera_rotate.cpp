/*
 * Orbits the camera round a target from a wanted yaw (xDeg), pitch (yDeg) and distance. Each
 * lateUpdate() turns input into angles, eases rotation and distance toward them, and lets
 * placeCamera() work out the position, with CameraFollow adding lead, tilt, recentring and
 * clearance. The follow's tilt is kept apart in viewTilt_: it is multiplied onto the object's
 * rotation and divided out again before the next blend. Init() takes the starting rotation from
 * the camera itself, and SetPos() moves the same wanted values over several frames.
 */
#include "world/camera_rotate.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace pk {

namespace {
// Shared by drag turning, the rotation blend and the zoom easing, so a change here alters all
// three.
constexpr float kDragFactor = 0.02f;
constexpr int kSetPosSteps = 20;

// Normalised linear blend, taking the short way round so the camera never swings the long way.
glm::quat nlerp(const glm::quat& from, glm::quat to, float t) {
  // A quaternion and its negative are the same rotation. Flipping on a negative dot product picks
  // the nearer one, and keeps the blended sum from shrinking to zero before it is normalised.
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - t) + to * t);
}

glm::quat yawPitch(float pitchDeg, float yawDeg) {
  // Pitch turns about the camera's own side axis, then yaw about the world's up axis, so the view
  // never rolls.
  return glm::angleAxis(glm::radians(yawDeg), glm::vec3(0.0f, 1.0f, 0.0f)) *
         glm::angleAxis(glm::radians(pitchDeg), glm::vec3(1.0f, 0.0f, 0.0f));
}

float moveToward(float current, float target, float maxStep) {
  if (std::fabs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}
}  // namespace

void CameraRotate::Init() {
  holding_ = false;
  Object& cam = object();
  if (!targetObject) {
    auto made = std::make_unique<Object>("Cam Target");
    made->setLocalPosition(cam.position() + cam.forward() * averageDistance);
    // With no engine to own it, the new object is destroyed at the end of this block and the orbit
    // centre falls back to the camera's own position.
    Engine* engine = Engine::current();
    if (engine) targetObject = engine->adopt(std::move(made));
  }
  currentDistance = desiredDistance = averageDistance;
  follow_.reset();
  stickTurning_ = false;
  viewTilt_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // xDeg and yDeg are left alone, so the first frames ease from the camera's present rotation
  // toward those angles.
  rotation = currentRotation = desiredRotation = cam.rotation();
  const glm::vec3 centre = targetObject ? targetObject->position() : cam.position();
  position = centre - rotation * glm::vec3(0.0f, 0.0f, 1.0f) * currentDistance - targetOffset;
}

float CameraRotate::ClampAngle(float angle, float min, float max) const {
  // Takes off one full turn at most: 370 becomes 10, while exactly 360 stays. With limits of -360
  // and 360 the yaw can turn on without end.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void CameraRotate::onDisable() {
  if (fadeOccluders) OccluderFade::clearAll();
}

void CameraRotate::OnEndrag() {
  isDragging = false;
  // CameraFollow::step() disarms recentring during a drag; this call arms it again and restarts
  // the delay.
  follow_.dragEnded();
}

bool CameraRotate::following() const {
  return lookAhead > 0.0f || airPitch > 0.0f || recentreRate > 0.0f || clearance > 0.0f ||
         fadeOccluders;
}

void CameraRotate::blendToward(float t) {
  desiredRotation = yawPitch(yDeg, xDeg);
  // Takes out the tilt applied last frame. Otherwise it would be blended as part of the orbit and
  // then added a second time.
  currentRotation = object().rotation() * glm::inverse(viewTilt_);
  rotation = nlerp(currentRotation, desiredRotation, t);
  object().setRotation(rotation * viewTilt_);
}

glm::vec3 CameraRotate::placeCamera(const glm::vec3& centre) {
  const glm::vec3 back = rotation * glm::vec3(0.0f, 0.0f, 1.0f) * currentDistance;
  Object* target = targetObject.get();
  if (!following() || !target) return centre - back - targetOffset;
  const CameraFollowSettings s{lookAhead, airPitch, recentreRate, recentreDelay, clearance};
  follow_.step(s, *target, xDeg, isDragging || stickTurning_, Time::deltaTime());
  // This frame's rotation is already blended, so the recentring shows from the next frame on.
  xDeg = ClampAngle(xDeg + follow_.recentreYaw(), -360.0f, 360.0f);
  // The tilt turns the view about the orbit centre: down over what lies ahead.
  const float tilt = follow_.extraPitch();
  viewTilt_ = glm::angleAxis(glm::radians(tilt), glm::vec3(1.0f, 0.0f, 0.0f));
  // blendToward() set the rotation with the previous tilt; this replaces it with the new one.
  object().setRotation(rotation * viewTilt_);
  const glm::vec3 lead = centre + follow_.lead();
  // Uses the tilted direction so the camera rises as it looks down: from a level view at distance
  // 5, a tilt of 10 degrees lifts it by about 0.87.
  const glm::vec3 tiltedBack =
      (rotation * viewTilt_) * glm::vec3(0.0f, 0.0f, 1.0f) * currentDistance;
  const glm::vec3 wanted = lead - tiltedBack - targetOffset;
  const glm::vec3 pivot = centre + glm::vec3(0.0f, CameraFollow::kChestHeight, 0.0f);
  const float allowed = follow_.clearDistance(s, *target, pivot, wanted);
  const float full = glm::length(wanted - pivot);
  // Keeps the direction and shortens the way: with 6 wanted and 4.5 allowed, the eye stands at 75%
  // of the line from the pivot. The length check avoids dividing by zero.
  const glm::vec3 eye = full > 1e-4f ? pivot + (wanted - pivot) * (allowed / full) : wanted;
  if (fadeOccluders) fader_.step(eye, *target, occluderAlpha, Time::deltaTime());
  return eye;
}

void CameraRotate::lateUpdate() {
  const float yMin = static_cast<float>(yMinLimit);
  const float yMax = static_cast<float>(yMaxLimit);
  // The gamepad's right stick turns the view as a drag does, at a steady rate while held; its
  // release counts as a drag's end, so the follow's recentring waits the same delay after it.
  const glm::vec2 stick = InputState::lookAxes(Input::state().stickLookPixels(Time::deltaTime()));
  const bool stickTurned = stick != glm::vec2(0.0f);
  // True only on the frame the stick is let go, so the delay is started once and not restarted
  // while it rests.
  if (stickTurning_ && !stickTurned) follow_.dragEnded();
  stickTurning_ = stickTurned;
  if (isDragging || stickTurning_) {
    const glm::vec2 turn =
        stick + (isDragging ? glm::vec2(Input::axis(Axis::MouseX), Input::axis(Axis::MouseY))
                            : glm::vec2(0.0f));
    xDeg += turn.x * xSpeed * kDragFactor;
    xDeg = ClampAngle(xDeg, -360.0f, 360.0f);
    // Subtracted because a larger yDeg looks further down, so a positive vertical turn raises the
    // view.
    yDeg -= turn.y * ySpeed * kDragFactor;
    yDeg = ClampAngle(yDeg, yMin, yMax);
    blendToward(zoomDampening * kDragFactor);
  } else {
    // Repeated without a drag because SetPos() may bring yDeg outside the limits. The blend below
    // is twice as fast as during a drag.
    yDeg = ClampAngle(yDeg, yMin, yMax);
    blendToward(zoomDampening * kDragFactor * 2.0f);
  }
  desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
  const float t = std::clamp(zoomDampening * kDragFactor, 0.0f, 1.0f);
  currentDistance += (desiredDistance - currentDistance) * t;
  glm::vec3 centre = targetObject ? targetObject->position() : position;
  // A height held for one target means nothing for another, so a changed or vanished target ends
  // the hold.
  if (holding_ && targetObject.get() != heldFor_) holding_ = false;
  // The held height is a floor: held at 2, a target at 1 is viewed as if at 2, while one at 3 is
  // followed up.
  if (holding_) centre.y = std::max(centre.y, heldY_);
  position = placeCamera(centre);
  object().setPosition(position);
}

void CameraRotate::HoldHeight() {
  const Object* target = targetObject.get();
  if (!target) return;
  holding_ = true;
  heldY_ = target->position().y;
  heldFor_ = target;
}

void CameraRotate::SetPos(float x, float y, float dd) { startRoutine(setPosRoutine(x, y, dd)); }

Routine CameraRotate::setPosRoutine(float x, float y, float dd) {
  moving = true;
  // Steps are sizes without sign, as moveToward() picks the direction. Angles are taken as given,
  // not the short way round: 350 to 10 turns back through 340 degrees, 17 per frame.
  const float stepX = std::fabs(x - xDeg) / kSetPosSteps;
  const float stepY = std::fabs(y - yDeg) / kSetPosSteps;
  const float stepD = std::fabs(dd - desiredDistance) / kSetPosSteps;
  // Nineteen steps here and one after the loop: from 0 to 40 the yaw reaches 38, then 40.
  for (int i = 1; i < kSetPosSteps; ++i) {
    co_await nextFrame();
    xDeg = moveToward(xDeg, x, stepX);
    yDeg = moveToward(yDeg, y, stepY);
    desiredDistance = moveToward(desiredDistance, dd, stepD);
  }
  // The last of the 20 equal steps lands on the target itself, so rounding in the earlier
  // steps never leaves the view a hair short of it.
  co_await nextFrame();
  xDeg = x;
  yDeg = y;
  // Only the wanted distance arrives here; currentDistance goes on easing toward it in
  // lateUpdate().
  desiredDistance = dd;
  moving = false;
}

void CameraRotate::describe(TypeBuilder<CameraRotate>& t) {
  t.field("targetObject", &CameraRotate::targetObject)
      .field("targetOffset", &CameraRotate::targetOffset)
      .field("averageDistance", &CameraRotate::averageDistance)
      .field("maxDistance", &CameraRotate::maxDistance)
      .field("minDistance", &CameraRotate::minDistance)
      .field("xSpeed", &CameraRotate::xSpeed)
      .field("ySpeed", &CameraRotate::ySpeed)
      .field("yMinLimit", &CameraRotate::yMinLimit)
      .field("yMaxLimit", &CameraRotate::yMaxLimit)
      .field("zoomDampening", &CameraRotate::zoomDampening)
      .field("xDeg", &CameraRotate::xDeg)
      .field("yDeg", &CameraRotate::yDeg)
      .field("currentDistance", &CameraRotate::currentDistance)
      .field("desiredDistance", &CameraRotate::desiredDistance)
      .field("position", &CameraRotate::position)
      .field("isDragging", &CameraRotate::isDragging)
      .field("moving", &CameraRotate::moving)
      .field("lookAhead", &CameraRotate::lookAhead)
      .field("airPitch", &CameraRotate::airPitch)
      .field("recentreRate", &CameraRotate::recentreRate)
      .field("recentreDelay", &CameraRotate::recentreDelay)
      .field("clearance", &CameraRotate::clearance)
      .field("fadeOccluders", &CameraRotate::fadeOccluders)
      .field("occluderAlpha", &CameraRotate::occluderAlpha)
      .op("Init", &CameraRotate::Init)
      .op("OnBeginDrag", &CameraRotate::OnBeginDrag)
      .op("OnEndrag", &CameraRotate::OnEndrag)
      .op("OnDrag", &CameraRotate::OnDrag)
      .op("ClampAngle", &CameraRotate::ClampAngle)
      .op("SetPos", &CameraRotate::SetPos)
      .op("HoldHeight", &CameraRotate::HoldHeight)
      .op("heightHeld", &CameraRotate::heightHeld);
}

}  // namespace pk
