/*
 * Keeps the object tree consistent while nodes are activated, moved, given components and
 * destroyed. Two derived states flow from parent to child: whether a node is active, pushed down
 * by refreshActive, and its world pose, computed on reading and marked stale by forgetWorld.
 * Moving a node touches both, so setParent detaches it, rewires parent and scene, restores the
 * pose and only then refreshes activity. Changes of tree shape also bump the global stamp.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace pk {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
  treeChanged();
  // Children first, then components, so that nothing outlives what it may point at.
  children_.clear();
  components_.clear();
  if (pose_) WorldPoses::give(pose_);
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->live()));
}

// Recomputes the active state from the parent's and tells the engine about each component, then
// goes down to the children. An unchanged state ends the walk, since the children's states were
// derived from the same value. An object with no scene, in a scene that is not live, or marked as
// a prototype stays inactive.
void Object::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !prototype_ && scene_ && scene_->live();
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine* engine = Engine::of(*this);
  if (engine) {
    // By index: a callback may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (now)
        engine->componentBecameActive(c);
      else
        engine->componentBecameInactive(c);
      if (activeInHierarchy_ != now) return;  // a callback flipped us back; it recursed already
    }
  }
  // By now this object's own components have been told, so a parent's callbacks run before its
  // children's.
  for (std::size_t i = 0; i < children_.size(); ++i)
    children_[i]->refreshActive(activeInHierarchy_);
}

void Object::setSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->setSceneRecursive(scene);
}

Object* Object::findChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Takes one name per step: "Panel/Label" finds the child Panel, then Label under it. An empty path
// gives this object, and a missing step gives null.
Object* Object::findPath(std::string_view path) {
  Object* at = this;
  while (at && !path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    at = at->findChild(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at;
}

std::string Object::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

bool Object::isAncestorOf(const Object& other) const {
  for (const Object* p = other.parent_; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

// Leaves the child's parent_ and scene_ as they were; setting them is up to the caller.
std::unique_ptr<Object> Object::detachChild(const Object& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& p) { return p.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  children_.erase(it);
  treeChanged();
  return owned;
}

std::unique_ptr<Object> Object::detachFromOwner() {
  if (parent_) return parent_->detachChild(*this);
  if (scene_) return scene_->takeRoot(this);
  return nullptr;
}

void Object::setParent(Object* parent, bool keepWorld) {
  if (parent == parent_ || parent == this || (parent && isAncestorOf(*parent))) return;
  // Read before detaching, while the old parent chain still applies.
  const glm::mat4 world = worldMatrix();
  // Must come before parent_ changes, because the owner is found through it.
  std::unique_ptr<Object> self = detachFromOwner();
  forgetWorld();  // under another parent from here on
  treeChanged();
  if (!self) return;  // not owned by anything we know: leave it where it is
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
    // The whole subtree takes the new parent's scene, which may differ from the old one.
    setSceneRecursive(parent->scene_);
  } else if (scene_) {
    scene_->addRoot(std::move(self));
  } else {
    self.release();  // unreachable in practice: a root without a scene owns itself
  }
  if (keepWorld) {
    // Solves parent world * local = world for local. With the parent at x = 10, unrotated and
    // unscaled, and this object at x = 12, local x becomes 2.
    glm::mat4 local = parent ? glm::inverse(parent->worldMatrix()) * world : world;
    glm::vec3 scale, translation, skew;
    glm::vec4 perspective;
    glm::quat rotation;
    if (glm::decompose(local, scale, rotation, translation, skew, perspective)) {
      localPosition_ = translation;
      localRotation_ = glm::normalize(rotation);
      localScale_ = scale;
      forgetWorld();
    }
  }
  // Last, so that callbacks see the final parent, scene and pose.
  refreshActive(parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->live()));
}

void Object::setLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = glm::quat(glm::radians(degrees));
  worldMoved();
}

glm::mat4 Object::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

// Descendants go through worldMoved, which stops at one already stale. That holds only while a
// node with a known value has a parent with that value known too.
void Object::forgetWorld() {
  worldKnown_ = 0;
  for (const auto& c : children_) c->worldMoved();
}

const glm::mat4x3& Object::world() const {
  WorldPose& p = pose();
  if (!(worldKnown_ & kWorld)) {
    // Reading the parent's matrix caches it up the chain first, which keeps the rule forgetWorld
    // relies on.
    p.world = glm::mat4x3(parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix());
    worldKnown_ |= kWorld;
  }
  return p.world;
}

glm::vec3 Object::position() const {
  if (!parent_) return localPosition_;
  return parent_->world() * glm::vec4(localPosition_, 1.0f);
}

glm::quat Object::rotation() const {
  // Cached for roots too: a child's cached value must always find its parent's known.
  WorldPose& p = pose();
  if (!(worldKnown_ & kWorldRotation)) {
    p.rotation = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    worldKnown_ |= kWorldRotation;
  }
  return p.rotation;
}

void Object::setPosition(const glm::vec3& world) {
  if (parent_) {
    // The parent's world is affine: undo its translation, then its 3x3 part.
    const glm::mat4x3& p = parent_->world();
    // With the parent at x = 10 and scaled by 2, a world x of 14 gives (14 - 10) / 2 = 2.
    localPosition_ = glm::inverse(glm::mat3(p)) * (world - p[3]);
  } else {
    localPosition_ = world;
  }
  worldMoved();
}

void Object::setRotation(const glm::quat& world) {
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
  worldMoved();
}

glm::vec3 Object::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }

Component* Object::addComponent(const TypeInfo& type) {
  std::unique_ptr<Component> c = type.create();
  Component* raw = c.get();
  raw->object_ = this;
  raw->type_ = &type;
  components_.push_back(std::move(c));
  // The back pointers are set and the component is owned before the engine hears of it, so its
  // callbacks can use its object.
  treeChanged();
  if (activeInHierarchy_)
    if (Engine* engine = Engine::of(*this)) engine->componentBecameActive(*raw);
  return raw;
}

// Returns the first match in the order added; the pointer comparison settles an exact type before
// isInstance is asked.
Component* Object::getComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->type_ == &type || type.isInstance(c.get())) return c.get();
  return nullptr;
}

// Searches depth first, this object before its children. Without includeInactive, an inactive node
// hides its whole subtree.
Component* Object::getComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (Component* c = getComponent(type)) return c;
  for (const auto& ch : children_)
    if (Component* c = ch->getComponentInChildren(type, includeInactive)) return c;
  return nullptr;
}

}  // namespace pk
