#pragma once
// Object: a node of the scene hierarchy with a name, a tag, an active-self flag, a transform
// and components. It is active in the hierarchy when it and all its ancestors are active.
// Parents own their children; scenes own their root objects.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/world_pose.h"

namespace pk {

class Scene;
struct TypeInfo;

class Object : public Tracked {
 public:
  explicit Object(std::string name = "Object");
  ~Object() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating wakes components on first activation and enables them; deactivating disables
  // them and stops their routines. Children follow.
  void setActive(bool active);

  // --- hierarchy ---
  Object* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Object* child(std::size_t i) const { return children_[i].get(); }
  Object* findChild(std::string_view name) const;
  // Path like "Canvas/Panel/Label" relative to this object.
  Object* findPath(std::string_view path);
  std::string path() const;  // from its root: "Root/Child"
  // Moves this object under `parent` (nullptr: a root of its scene). Keeps the world pose
  // when `keepWorld`.
  void setParent(Object* parent, bool keepWorld = true);
  bool isAncestorOf(const Object& other) const;
  // Changes whenever any object anywhere gains or loses a child or a component, moves in the
  // hierarchy or goes: views that keep what they found in the trees compare it to know they
  // must look again.
  static std::uint64_t treeStamp() { return treeStamp_; }
  bool pendingRemoval() const { return pendingRemoval_; }

  // --- transform (local values stored; world values derived) ---
  // The world values are kept until this object or an ancestor moves or is moved elsewhere in
  // the hierarchy: reading them again walks no parent chain, and setting a child's world
  // position inverts only its parent's 3x3 part. An object never read costs nothing for them.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    worldMoved();
  }
  void setLocalRotation(const glm::quat& r) {
    localRotation_ = r;
    worldMoved();
  }
  void setLocalEulerAngles(const glm::vec3& degrees);
  void setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    worldMoved();
  }
  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const { return glm::mat4(world()); }
  glm::vec3 position() const;
  glm::quat rotation() const;
  void setPosition(const glm::vec3& world);
  void setRotation(const glm::quat& world);
  glm::vec3 forward() const;

  // --- components ---
  template <class T>
  T* addComponent();
  Component* addComponent(const TypeInfo& type);
  template <class T>
  T* getComponent() const;
  Component* getComponent(const TypeInfo& type) const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  Component* getComponentInChildren(const TypeInfo& type, bool includeInactive) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class Scene;
  friend class SceneLoader;
  friend class ObjectCopier;
  friend class SceneFileReader;
  void refreshActive(bool parentActive);
  static void treeChanged() { ++treeStamp_; }
  static inline std::uint64_t treeStamp_ = 0;
  // This object's world values (and so its descendants') are stale. A stale object's
  // descendants are all stale, so the walk stops at the first one already stale.
  void worldMoved() {
    if (worldKnown_ != 0) forgetWorld();
  }
  void forgetWorld();
  // The cached world matrix, affine (its last row is not kept).
  const glm::mat4x3& world() const;
  WorldPose& pose() const {
    if (!pose_) pose_ = WorldPoses::take();
    return *pose_;
  }
  void setSceneRecursive(Scene* scene);
  // Takes `child` out of this object's children and hands it over; null if it is not one.
  std::unique_ptr<Object> detachChild(const Object& child);
  // Takes this object from whatever owns it (its parent, else its scene's roots); null if
  // nothing does.
  std::unique_ptr<Object> detachFromOwner();

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when placed into a live scene
  bool pendingRemoval_ = false;
  bool retired_ = false;    // its removal callbacks have run
  bool prototype_ = false;  // a template or cached scene: never wakes
  // Which cached world values are current (kWorld...); in the flags' padding.
  enum : unsigned char { kWorld = 1, kWorldRotation = 2 };
  mutable unsigned char worldKnown_ = 0;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // The cached world values, taken on the first read (world_pose.h).
  mutable WorldPose* pose_ = nullptr;
};

}  // namespace pk
