#pragma once
// Scenes by name and build index (assets/scenes/build.json), replace and additive loads, the
// active scene, objects kept across loads, and finding components in the loaded scenes.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"

namespace pk {

class Engine;

class SceneManager {
 public:
  SceneManager(Engine& engine, std::filesystem::path assetsDir);
  ~SceneManager();

  // The build list; false (error logged) when build.json is missing or malformed.
  bool readBuildList();
  const std::vector<std::string>& buildList() const { return buildList_; }
  int buildIndexOf(std::string_view name) const;  // -1 when not in the list

  // Requests a load at the end of this frame (the last request wins).
  void loadScene(std::string name);
  void loadScene(int buildIndex);
  void loadSceneAdditive(std::string name);
  // Loads at once; false with the error logged (the loaded scenes stay) on failure.
  bool loadNow(const std::string& name, bool additive = false);
  bool hasPendingLoad() const { return pending_.has_value(); }
  bool runPendingLoad();  // the engine calls this at the end of the frame
  // Removes every loaded scene (kept objects stay).
  void unloadAll();
  // Also removes the kept objects (a relaunch).
  void unloadEverything();

  Scene* activeScene() const { return active_; }
  void setActiveScene(Scene* scene) { active_ = scene; }
  const std::vector<std::unique_ptr<Scene>>& loaded() const { return loaded_; }
  Scene& persistent() { return *persistent_; }
  Scene* findLoaded(std::string_view name) const;

  // Keeps a root object (or the root of its tree) across replacing loads.
  void keepAcrossLoads(Object& object);

  // Every object in hierarchy order: loaded scenes in load order, then the kept objects.
  // Stops early when `visit` returns false.
  void forEachObject(const std::function<bool(Object&)>& visit) const;
  // Components of `type` in hierarchy order (inactive objects included).
  void findAll(const TypeInfo& type, std::vector<Component*>& out) const;
  // The first enabled component of `type` on an object active in the hierarchy, else the
  // first at all (or null).
  Component* findFirst(const TypeInfo& type) const;
  template <class T>
  T* findFirst() const;

  SceneLoader& loader() { return loader_; }
  // Called after every completed load (the console and the game may listen).
  std::function<void(Scene&)> onLoaded;

 private:
  Engine& engine_;
  SceneLoader loader_;
  std::vector<std::string> buildList_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  struct Pending {
    std::string name;
    bool additive;
  };
  std::optional<Pending> pending_;
};

template <class T>
T* SceneManager::findFirst() const {
  const TypeInfo* t = typeInfoOf<T>();
  return t ? static_cast<T*>(findFirst(*t)) : nullptr;
}

}  // namespace pk
