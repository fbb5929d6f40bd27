#pragma once
// Reads scene and template files into prototype trees: objects that never wake, that a load
// or an instantiate() deep-copies into a live scene.
//
// A file is a JSON object. A scene: {"objects": [OBJECT, ...]}; a template: one OBJECT.
// OBJECT = {"name": "Panel", "active": true, "tag": "Player",
//           "position": [x, y, z], "rotation": [pitch, yaw, roll] (degrees), "scale": [x, y, z],
//           "components": [{"type": "Text", "text": "Hello", "enabled": true, ...}, ...],
//           "children": [OBJECT, ...]}
//        or {"instance": "TemplateName", "name": ..., "active": ..., "position": ...}: a copy of
//           the template placed here, with those few overrides.
// A reference field holds a path from the file's roots ("Canvas/Panel/Label"), null or "",
// or "@TemplateName" for a template itself (fields that name a prefab to copy). A reference to a
// component resolves to the first component of the field's type on the object at that path.
// Every error names the file, the object path and the field.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace pk {

class Registry;

class SceneLoader {
 public:
  SceneLoader(const Registry& registry, std::filesystem::path assetsDir)
      : registry_(registry), assets_(std::move(assetsDir)) {}

  // The prototype of scene NAME (assets/scenes/NAME.json), parsed once and cached. Null on
  // error, with `error` set to one line naming file, object and field.
  const Scene* scenePrototype(const std::string& name, std::string& error);
  // The prototype root of template NAME (assets/templates/NAME.json), cached.
  Object* templatePrototype(const std::string& name, std::string& error);
  // Parses a scene from text (tests, tools); not cached.
  std::unique_ptr<Scene> parseScene(const std::string& fileLabel, const std::string& text,
                                    std::string& error);
  void clearCache();
  static constexpr std::size_t kMaxFileBytes = 32u * 1024 * 1024;
  // Templates placing templates: at most this many files deep.
  static constexpr std::size_t kMaxTemplateNesting = 16;
  // Extra object keys (UI layout, say): the handler adds what the key describes to the object.
  using ObjectKeyHandler =
      std::function<bool(Object& object, const nlohmann::json& value, std::string& err)>;
  static void addObjectKey(std::string key, ObjectKeyHandler handler);
  static std::map<std::string, ObjectKeyHandler, std::less<>>& objectKeys();
  const std::filesystem::path& assetsDir() const { return assets_; }
  const Registry& registry() const { return registry_; }

 private:
  // Text to document, within the size and nesting limits; false with `error` naming the file.
  static bool parseDocument(const std::string& fileLabel, const std::string& text,
                            nlohmann::json& doc, std::string& error);
  // A regular file only (a directory or a pipe is bad data); `missing` words the absent case.
  static bool readDocument(const std::filesystem::path& file, const std::string& fileLabel,
                           const char* missing, nlohmann::json& doc, std::string& error);
  std::unique_ptr<Scene> parseSceneJson(const std::string& fileLabel, const nlohmann::json& doc,
                                        std::string& error);
  const Registry& registry_;
  std::filesystem::path assets_;
  std::map<std::string, std::unique_ptr<Scene>, std::less<>> scenes_;
  std::map<std::string, std::unique_ptr<Scene>, std::less<>> templates_;  // one root each
  std::vector<std::string> loadingTemplates_;                             // cycle guard
};

}  // namespace pk
