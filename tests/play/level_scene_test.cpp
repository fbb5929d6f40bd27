// The level scenes as shipped load, and a level scene that lost one of the panels its controller
// names fails to load with one line naming the file, the controller and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/asset_paths.h"
#include "app/game_types.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"

namespace pk {
namespace {

// A shipped scene is parsed intact, then again from a JSON copy with one object taken out, and the
// second parse must return null with a one-line error. The loader is given text rather than a
// file, so the edits stay in memory and the shipped scenes are untouched. Each case reads its
// scene afresh, so removals do not add up.
std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Removes the object at `path` ("Canvas/PauseDialouge") from a scene document.
bool removeObject(nlohmann::json& scene, const std::string& path) {
  nlohmann::json* list = &scene["objects"];
  std::stringstream parts(path);
  std::string part;
  std::vector<std::string> names;
  while (std::getline(parts, part, '/')) names.push_back(part);
  // Erasing needs the array that holds the object, so `list` stays one level above the name being
  // sought. For "Canvas/HUD/TimePill/Time" it steps down through three child lists and erases
  // "Time", with its children, from the last.
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto it = std::find_if(list->begin(), list->end(), [&](const nlohmann::json& o) {
      return o.value("name", "") == names[i];
    });
    if (it == list->end()) return false;
    if (i + 1 == names.size()) {
      list->erase(it);
      return true;
    }
    list = &(*it)["children"];
  }
  return false;
}

TEST(LevelScenes, LoadAsShippedAndFailInOneLineWhenAPanelIsGone) {
  Log::setEcho(false);
  Registry registry;
  registerGameTypes(registry);
  const AssetPaths paths = findAssets({}, nullptr);
  SceneLoader loader(registry, paths.assets);
  struct Case {
    const char* scene;
    const char* removed;
    const char* field;
  };
  const Case cases[] = {
      {"GamePlay", "Canvas/PauseDialouge", "PauseDialouge"},
      {"GamePlay", "Canvas/CompleteDialog/Card/NextBtn", "NextBtn"},
      {"GamePlay", "Canvas/HUD/TimePill/Time", "TimeText"},
      {"ShootingLevel", "Canvas/Loading", "Loading"},
      {"ShootingLevel", "Canvas/StoryPanel/Card/OkBtn", "OkBtn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    const std::string text = readText(paths.assets / "scenes" / (std::string(c.scene) + ".json"));
    std::string error;
    // The intact scene must load first, or the later failure could not be put down to the removed
    // object.
    ASSERT_NE(loader.parseScene(c.scene, text, error), nullptr) << error;
    nlohmann::json doc = nlohmann::json::parse(text);
    ASSERT_TRUE(removeObject(doc, c.removed));
    error.clear();
    EXPECT_EQ(loader.parseScene(c.scene, doc.dump(), error), nullptr);
    EXPECT_NE(error.find(c.scene), std::string::npos) << error;
    EXPECT_NE(error.find("GamePlayScript"), std::string::npos) << error;
    // The quotes make the field's name match as a whole, not as part of a longer word.
    EXPECT_NE(error.find("\"" + std::string(c.field) + "\""), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
  Log::setEcho(true);
}

}  // namespace
}  // namespace pk
