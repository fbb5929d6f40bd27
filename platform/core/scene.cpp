/*
 * Finds, adds and takes out the root objects a scene owns, and calls Object::treeChanged after
 * either change to the set of roots.
 */
#include "platform/core/scene.h"

#include <algorithm>

namespace pk {

Scene::~Scene() {
  // Later roots may point at earlier ones; free in reverse order of creation.
  while (!roots_.empty()) roots_.pop_back();
}

Object* Scene::findRoot(std::string_view name) const {
  for (const auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

Object* Scene::findPath(std::string_view path) const {
  // For "Canvas/Panel/Label" the root is "Canvas" and "Panel/Label" goes on to Object::findPath.
  // Without a slash, npos makes substr take the whole path.
  auto slash = path.find('/');
  Object* root = findRoot(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->findPath(path.substr(slash + 1));
}

void Scene::addRoot(std::unique_ptr<Object> object) {
  object->parent_ = nullptr;
  object->worldMoved();
  roots_.push_back(std::move(object));
  Object::treeChanged();
}

std::unique_ptr<Object> Scene::takeRoot(Object* object) {
  auto it =
      std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  roots_.erase(it);
  Object::treeChanged();
  return owned;
}

}  // namespace pk
