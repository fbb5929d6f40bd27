// place FILE: adds the objects of a small scene file (path relative to the script) to the active
// scene, as a level's spawner adds a level's content: a script brings its own zones, pick-ups or
// walls next to the real scene's objects. References between the file's objects are kept.
#include "platform/automation/console_commands.h"
#include "platform/core/engine.h"
#include "platform/core/object_copy.h"
#include "platform/core/regular_file.h"
#include "platform/core/scene_loader.h"

namespace pk {

void runPlace(ConsoleSession& s, const Words& w) {
  const std::filesystem::path file = s.scriptDir / w[1];
  std::string text, err;
  if (readRegularFile(file, text, err, SceneLoader::kMaxFileBytes) != FileReadResult::Read)
    throw ConsoleError{file.string() + " " + err};
  Engine& engine = s.engine();
  std::unique_ptr<Scene> parsed = engine.scenes().loader().parseScene(w[1], text, err);
  if (!parsed) throw ConsoleError{err};
  for (std::unique_ptr<Object>& root : cloneRoots(parsed->roots())) engine.adopt(std::move(root));
}

}  // namespace pk
