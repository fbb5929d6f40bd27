#pragma once
// CameraFollow: what the level camera adds to its orbit so a player sees where the runner goes.
// Each frame it is told where the target stands and reports:
//   - lead: a point ahead of the target along its recent ground travel (`lookAhead` seconds of
//     it, at most kMaxLead metres), the centre the orbit uses instead of the target itself;
//   - extraPitch: degrees the view tips down while the ground under the target or ahead of it
//     falls away (a jump, an edge coming up), so the landing shows over the runner's head;
//   - recentreYaw: a change of the wanted yaw that swings the view back behind the running
//     target some time after a drag, stopping once it is behind;
//   - clearDistance: how far the camera may stand from the target's chest before a sphere of
//     `clearance` metres swept back from there would touch a solid (a ledge, a roof, a rope).
// All of it runs on game time: a paused level holds the camera where it is.
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/ref.h"

class btSphereShape;

namespace pk {

class Collider;
class Object;

struct CameraFollowSettings {
  float lookAhead = 0.0f;      // seconds of travel the orbit centre leads by (0: none)
  float airPitch = 0.0f;       // degrees tipped down over a drop (0: never)
  float recentreRate = 0.0f;   // degrees per second the yaw swings back (0: never)
  float recentreDelay = 0.8f;  // seconds after a drag before it does
  float clearance = 0.0f;      // radius of the camera's sphere against solids (0: no test)
};

class CameraFollow {
 public:
  static constexpr float kMaxLead = 3.0f;         // metres
  static constexpr float kChestHeight = 1.2f;     // where the clearance sweep starts
  static constexpr float kRunningSpeed = 1.5f;    // m/s: slower than this is not running
  static constexpr float kDropDepth = 0.7f;       // ground this far below the feet is a drop
  static constexpr float kRecentreAgain = 35.0f;  // degrees off behind that re-arm the swing

  CameraFollow();
  ~CameraFollow();
  CameraFollow(const CameraFollow&) = delete;
  CameraFollow& operator=(const CameraFollow&) = delete;

  // Forgets the target's travel (a new target, an enable).
  void reset();
  // A drag ended: the swing behind may follow after the delay.
  void dragEnded() { sinceDrag_ = 0.0f, recentring_ = true; }

  // One frame of the target's travel; `yawDeg` is the wanted yaw; `dragging` whether the player
  // drags the view now.
  void step(const CameraFollowSettings& s, const Object& target, float yawDeg, bool dragging,
            float dt);

  glm::vec3 lead() const { return lead_; }
  float extraPitch() const { return extraPitch_; }
  float recentreYaw() const { return recentreYaw_; }
  glm::vec3 groundVelocity() const { return velocity_; }

  // How far from `pivot` toward `wanted` the camera may go; the whole way when nothing is hit.
  float clearDistance(const CameraFollowSettings& s, const Object& target, const glm::vec3& pivot,
                      const glm::vec3& wanted);

 private:
  // No ground within kDropDepth under the feet at the points ahead along `dir`.
  bool dropAround(const Object& target, const glm::vec3& dir) const;

  bool hasLast_ = false;
  glm::vec3 last_{0.0f};
  glm::vec3 velocity_{0.0f};  // smoothed ground travel, m/s
  glm::vec3 lead_{0.0f};
  float extraPitch_ = 0.0f;
  float recentreYaw_ = 0.0f;
  float sinceDrag_ = 0.0f;
  bool recentring_ = false;
  float clear_ = -1.0f;          // the distance allowed last frame; eases out, snaps in
  Ref<const Collider> passing_;  // a solid the chest was under or against, looked past
  std::unique_ptr<btSphereShape> sphere_;
  float sphereRadius_ = 0.0f;
};

}  // namespace pk
