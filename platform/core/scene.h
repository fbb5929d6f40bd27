#pragma once
// Scene: a loaded set of root objects. Scenes own their roots; the persistent scene holds the
// objects kept across loads.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace pk {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  std::size_t rootCount() const { return roots_.size(); }
  Object* findRoot(std::string_view name) const;
  // "Root/Child/Grandchild"
  Object* findPath(std::string_view path) const;
  // Live scenes wake their objects; prototype scenes (templates, cached files) never do.
  bool live() const { return live_; }

 private:
  friend class Object;
  friend class SceneManager;
  friend class Engine;
  friend class SceneLoader;
  void addRoot(std::unique_ptr<Object> object);
  std::unique_ptr<Object> takeRoot(Object* object);

  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace pk
