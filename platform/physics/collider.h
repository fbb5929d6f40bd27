#pragma once
// Collider: a box, sphere, capsule or cylinder attached to its object, read from scene data.
//
//   {"type": "Collider", "shape": "box", "size": [4, 0.2, 4]}
//   {"type": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8, "kinematic": true}
//   {"type": "Collider", "shape": "sphere", "radius": 1, "isTrigger": true}
//
// Sizes are in the object's local units and follow its world scale (taken when the collider is
// enabled). Capsules and cylinders stand along the local y axis; `height` is the full height
// (a capsule's includes its caps). `center` offsets the shape from the object's origin.
//
// Static colliders (the default) are placed once, when enabled: they do not follow their object
// afterwards. Kinematic ones follow their object at every fixed step. A trigger blocks nothing
// and reports overlaps with kinematic bodies (the runner) through onTriggerEnter/Stay/Exit; see
// physics_world.h for when and in what order. `climbable` marks a surface the runner may climb;
// `surfaceVelocity` (world units per second) is how fast its top carries what stands on it (a
// conveyor belt).
//
// A collider of zero, negative or non-finite size, or on an object at a non-finite place, is
// refused with a warning naming the object and takes no part in physics.
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class btCollisionObject;
class btCollisionShape;

namespace pk {

enum class ColliderShape : unsigned char { Box, Sphere, Capsule, Cylinder };
template <>
struct EnumNames<ColliderShape> {
  static constexpr EnumName<ColliderShape> table[] = {
      {ColliderShape::Box, "box"},
      {ColliderShape::Sphere, "sphere"},
      {ColliderShape::Capsule, "capsule"},
      {ColliderShape::Cylinder, "cylinder"},
  };
};

class PhysicsWorld;

class Collider : public Component {
 public:
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box: full extents
  float radius = 0.5f;   // sphere, capsule, cylinder
  float height = 2.0f;   // capsule, cylinder
  bool isTrigger = false;
  bool kinematic = false;
  bool climbable = false;
  glm::vec3 surfaceVelocity{0.0f};

  Collider();
  ~Collider() override;

  void onEnable() override;
  void onDisable() override;

  // In the physics world now (enabled, valid, and a world exists).
  bool inWorld() const { return body_ != nullptr; }
  // Why the collider was refused at its last enable; empty when it was accepted.
  const std::string& refusal() const { return refusal_; }
  btCollisionObject* body() const { return body_.get(); }
  // The world pose of the shape (object pose plus `center`).
  glm::vec3 shapeCenter() const;

  static void describe(TypeBuilder<Collider>& t) {
    t.field("shape", &Collider::shape)
        .field("center", &Collider::center)
        .field("size", &Collider::size)
        .field("radius", &Collider::radius)
        .field("height", &Collider::height)
        .field("isTrigger", &Collider::isTrigger)
        .field("kinematic", &Collider::kinematic)
        .field("climbable", &Collider::climbable)
        .field("surfaceVelocity", &Collider::surfaceVelocity);
  }

 private:
  friend class PhysicsWorld;
  // Builds the shape and body; false with refusal_ set when the data is unusable.
  bool build();
  void release();
  // Copies the object's pose into the body; false when it was there already.
  bool syncPose();

  std::unique_ptr<btCollisionShape> bulletShape_;
  std::unique_ptr<btCollisionObject> body_;
  PhysicsWorld* world_ = nullptr;
  std::string refusal_;
};

}  // namespace pk
