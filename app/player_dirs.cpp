#include "app/player_dirs.h"

#include <cstdlib>

namespace pk {
namespace fs = std::filesystem;

namespace {

// A base directory from its variable, else from $HOME; relative values are ignored, as the
// desktop's rules ask (a relative path would follow the working directory around).
fs::path baseDir(const char* variable, const fs::path& underHome) {
  if (const char* v = std::getenv(variable); v && *v && fs::path(v).is_absolute()) return v;
  if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute())
    return fs::path(home) / underHome;
  return {};
}

}  // namespace

PlayerDirs playerDirs(const fs::path& dataDirOption) {
  if (!dataDirOption.empty()) return {dataDirOption, dataDirOption, dataDirOption};
  const fs::path data = baseDir("XDG_DATA_HOME", fs::path(".local") / "share");
  if (data.empty()) {
    // No home at all: everything in one folder beside where the game was started.
    const fs::path here = "parkour-data";
    return {here, here, here};
  }
  const fs::path config = baseDir("XDG_CONFIG_HOME", ".config");
  const fs::path state = baseDir("XDG_STATE_HOME", fs::path(".local") / "state");
  return {data / "parkour", config / "parkour", state / "parkour"};
}

}  // namespace pk
