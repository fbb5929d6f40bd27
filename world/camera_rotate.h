#pragma once
// CameraRotate: the level camera. It orbits a target object; drags on the scene's drag area and
// the gamepad's right stick turn the wanted yaw and pitch, and each frame (after the updates) the
// camera blends toward that view and toward the wanted distance. The blend fractions are fixed
// per frame, not per second.
//
// Following a runner (all off by default; the level scenes turn them on, see CameraFollow):
// `lookAhead` leads the orbit centre along the target's travel, `airPitch` tips the view down
// over a drop, `recentreRate` swings the yaw back behind the running target `recentreDelay`
// seconds after a drag, `clearance` keeps a sphere of that radius round the camera out of the
// solids behind the target, and `fadeOccluders` fades what stands between the camera and the
// target to `occluderAlpha`.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "world/camera_follow.h"
#include "world/occluder_fade.h"

namespace pk {

class CameraRotate : public Component {
 public:
  Ref<Object> targetObject;
  glm::vec3 targetOffset{0.0f};
  float averageDistance = 5.0f;
  float maxDistance = 20.0f;
  float minDistance = 0.6f;
  float xSpeed = 200.0f;
  float ySpeed = 200.0f;
  int yMinLimit = -80;
  int yMaxLimit = 80;
  float zoomDampening = 5.0f;
  float xDeg = 0.0f;
  float yDeg = 0.0f;
  float currentDistance = 0.0f;
  float desiredDistance = 0.0f;
  glm::quat currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat desiredRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 position{0.0f};
  bool isDragging = false;
  float lookAhead = 0.0f;
  float airPitch = 0.0f;
  float recentreRate = 0.0f;
  float recentreDelay = 0.8f;
  float clearance = 0.0f;
  bool fadeOccluders = false;
  float occluderAlpha = 0.3f;

  void start() override { Init(); }
  void onEnable() override { Init(); }
  void onDisable() override;
  void lateUpdate() override;

  void Init();
  void OnBeginDrag() { isDragging = true; }
  void OnEndrag();
  void OnDrag() {}
  float ClampAngle(float angle, float min, float max) const;
  // Starts the 20-frame move of the wanted view toward (x, y) and distance dd.
  void SetPos(float x, float y, float dd);
  // True while a SetPos move is under way (scripts wait on it).
  bool moving = false;
  // From now on the orbit follows the target across but not down below where it is now (a
  // runner who fell into the water sinks on; the view stays over the splash instead of following
  // her under it). A new target, or the camera enabled again, lets it follow down again.
  void HoldHeight();
  bool heightHeld() const { return holding_; }

  static void describe(TypeBuilder<CameraRotate>& t);

 private:
  Routine setPosRoutine(float x, float y, float dd);
  void blendToward(float t);
  bool following() const;
  // Where the camera goes this frame: the orbit's place, then the follow's lead and clearance.
  glm::vec3 placeCamera(const glm::vec3& centre);

  CameraFollow follow_;
  OccluderFade fader_;
  // The follow's extra pitch put on the camera last frame: taken off again before the orbit's
  // blend reads the camera's rotation, so the orbit blends its own view.
  glm::quat viewTilt_{1.0f, 0.0f, 0.0f, 0.0f};
  bool stickTurning_ = false;  // the right stick was past its dead zone last frame
  bool holding_ = false;       // HoldHeight: the orbit centre stays at heldY_ or above
  float heldY_ = 0.0f;
  const Object* heldFor_ = nullptr;  // the target the hold was made for
};

}  // namespace pk
