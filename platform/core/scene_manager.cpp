/*
 * Loads, unloads and searches scenes for one engine. loadScene and loadSceneAdditive only fill
 * pending_; runPendingLoad later hands that request to loadNow, which gets a prototype from the
 * loader, unloads the current scenes unless the load is additive, then places copies of the roots
 * and wakes them. Objects that keepAcrossLoads moves into the persistent scene survive unloadAll.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/core/object_copy.h"
#include "platform/core/regular_file.h"

namespace pk {

SceneManager::SceneManager(Engine& engine, std::filesystem::path assetsDir)
    : engine_(engine),
      loader_(engine.registry(), std::move(assetsDir)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  // This scene is live from the start but isn't put in loaded_, which is why unloadAll passes it
  // by.
  persistent_->live_ = true;
}

SceneManager::~SceneManager() = default;

bool SceneManager::readBuildList() {
  const auto path = loader_.assetsDir() / "scenes" / "build.json";
  std::string text, why;
  switch (readRegularFile(path, text, why, SceneLoader::kMaxFileBytes)) {
    case FileReadResult::Read:
      break;
    case FileReadResult::Missing:
      Log::error("scenes: cannot read the build list " + path.string());
      return false;
    default:
      Log::error("scenes: the build list " + path.string() + " " + why);
      return false;
  }
  nlohmann::json doc;
  if (!parseJsonWithinDepth(text, doc, why) || !doc.is_object() || !doc.contains("scenes") ||
      !doc["scenes"].is_array()) {
    Log::error("scenes: " + path.string() + ": expected {\"scenes\": [names...]}");
    return false;
  }
  // Collected aside and moved in at the end, so a bad entry leaves the previous list as it was.
  std::vector<std::string> list;
  for (const auto& e : doc["scenes"]) {
    if (!e.is_string()) {
      Log::error("scenes: " + path.string() + ": scene names must be strings");
      return false;
    }
    list.push_back(e.get<std::string>());
  }
  buildList_ = std::move(list);
  return true;
}

// If a name is listed twice, the lower index is returned.
int SceneManager::buildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::loadScene(std::string name) { pending_ = Pending{std::move(name), false}; }

void SceneManager::loadScene(int buildIndex) {
  // A bad index leaves any earlier pending request in place.
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildList_.size()) {
    Log::error("scenes: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  loadScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

void SceneManager::loadSceneAdditive(std::string name) {
  pending_ = Pending{std::move(name), true};
}

bool SceneManager::runPendingLoad() {
  if (!pending_) return false;
  // The request is taken out before loading, so one made while the new scene wakes, or from
  // onLoaded, stays pending for the next call.
  Pending p = std::move(*pending_);
  pending_.reset();
  return loadNow(p.name, p.additive);
}

Scene* SceneManager::findLoaded(std::string_view name) const {
  for (const auto& s : loaded_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void SceneManager::unloadAll() {
  while (!loaded_.empty()) {
    // The scene stays in loaded_ until its roots are gone. The last root is looked up afresh each
    // time, as the list shrinks with each removal.
    Scene& s = *loaded_.back();
    while (!s.roots_.empty()) engine_.destroyImmediate(s.roots_.back().get());
    loaded_.pop_back();
  }
  active_ = nullptr;
}

void SceneManager::unloadEverything() {
  unloadAll();
  while (!persistent_->roots_.empty()) engine_.destroyImmediate(persistent_->roots_.back().get());
}

bool SceneManager::loadNow(const std::string& name, bool additive) {
  EngineContext::Use use(engine_.context());  // the scene's objects are this engine's
  std::string error;
  const Scene* proto = loader_.scenePrototype(name, error);
  if (!proto) {
    Log::error("scene \"" + name + "\" failed to load: " + error);
    return false;
  }
  // Unloading waits until the prototype is at hand, so a file that fails to load leaves the
  // current scenes untouched.
  if (!additive) unloadAll();
  auto scene = std::make_unique<Scene>(name, buildIndexOf(name));
  scene->live_ = true;
  Scene* raw = scene.get();
  loaded_.push_back(std::move(scene));
  // An additive load becomes the active scene only when there is none.
  if (!additive || !active_) active_ = raw;
  std::vector<std::unique_ptr<Object>> copies = cloneRoots(proto->roots());
  // Waking can move a root to another scene, as keepAcrossLoads does, so the wake loop walks this
  // fixed list rather than roots_ and skips objects whose scene_ has changed.
  std::vector<Object*> placed;
  placed.reserve(copies.size());
  for (auto& c : copies) {
    c->setSceneRecursive(raw);
    placed.push_back(c.get());
    raw->addRoot(std::move(c));
  }
  // Wake in hierarchy order once every object exists.
  for (Object* o : placed)
    if (o->scene_ == raw) o->refreshActive(true);
  if (onLoaded) onLoaded(*raw);
  return true;
}

void SceneManager::keepAcrossLoads(Object& object) {
  Object* root = &object;
  while (root->parent()) root = root->parent();
  // A tree that is already kept, or belongs to no scene, is left alone.
  if (root->scene_ == persistent_.get() || !root->scene_) return;
  std::unique_ptr<Object> owned = root->scene_->takeRoot(root);
  if (!owned) return;
  owned->setSceneRecursive(persistent_.get());
  persistent_->addRoot(std::move(owned));
}

void SceneManager::forEachObject(const std::function<bool(Object&)>& visit) const {
  // A std::function because the lambda calls itself. A false from visit passes up through each
  // level and ends the whole walk.
  std::function<bool(Object&)> walk = [&](Object& o) {
    if (!visit(o)) return false;
    for (std::size_t i = 0; i < o.childCount(); ++i)
      if (!walk(*o.child(i))) return false;
    return true;
  };
  for (const auto& s : loaded_)
    for (const auto& r : s->roots())
      if (!walk(*r)) return;
  for (const auto& r : persistent_->roots())
    if (!walk(*r)) return;
}

void SceneManager::findAll(const TypeInfo& type, std::vector<Component*>& out) const {
  forEachObject([&](Object& o) {
    for (const auto& c : o.components())
      if (&c->type() == &type || type.isInstance(c.get())) out.push_back(c.get());
    return true;
  });
}

// With an inactive match followed by an active one, the walk passes the first, stops at the second
// and returns it. If both are inactive, it runs to the end and returns the first.
Component* SceneManager::findFirst(const TypeInfo& type) const {
  Component* first = nullptr;
  Component* live = nullptr;
  forEachObject([&](Object& o) {
    for (const auto& c : o.components()) {
      if (&c->type() != &type && !type.isInstance(c.get())) continue;
      if (!first) first = c.get();
      if (c->isActiveAndEnabled()) {
        live = c.get();
        return false;
      }
    }
    return true;
  });
  return live ? live : first;
}

}  // namespace pk
