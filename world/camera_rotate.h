#pragma once
// CameraRotate: the level camera. It orbits a target object; drags on the scene's drag area turn
// the wanted yaw and pitch, and each frame (after the updates) the camera blends toward that view
// and toward the wanted distance. The blend fractions are fixed per frame, not per second.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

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

  void start() override { Init(); }
  void onEnable() override { Init(); }
  void lateUpdate() override;

  void Init();
  void OnBeginDrag() { isDragging = true; }
  void OnEndrag() { isDragging = false; }
  void OnDrag() {}
  float ClampAngle(float angle, float min, float max) const;
  // Starts the 20-frame move of the wanted view toward (x, y) and distance dd.
  void SetPos(float x, float y, float dd);
  // True while a SetPos move is under way (scripts wait on it).
  bool moving = false;

  static void describe(TypeBuilder<CameraRotate>& t);

 private:
  Routine setPosRoutine(float x, float y, float dd);
  void blendToward(float t);
};

}  // namespace pk
