/*
 * Picks the data directories by probing the file system around the running executable. An explicit
 * directory is taken unprobed; otherwise the first candidate holding scenes/build.json wins, with
 * a compiled-in path as the last resort. The generated directory is settled second, because one of
 * its candidates is the assets directory just chosen.
 */
#include "app/asset_paths.h"

#include <unistd.h>

#include <system_error>

namespace pk {
namespace fs = std::filesystem;

namespace {
fs::path executableDir(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0 ? argv0 : ".", ec);
  return self.parent_path();
}
bool isAssetsDir(const fs::path& p) {
  std::error_code ec;
  // With an error code passed in, a probe that fails counts as "not there" instead of throwing.
  return fs::exists(p / "scenes" / "build.json", ec);
}
}  // namespace

AssetPaths findAssets(const fs::path& explicitDir, const char* argv0) {
  AssetPaths out;
  const fs::path exe = executableDir(argv0);
  if (!explicitDir.empty()) {
    out.assets = explicitDir;
  } else if (isAssetsDir(exe / "assets")) {
    out.assets = exe / "assets";
  } else if (isAssetsDir(exe.parent_path() / "assets")) {
    // For /opt/pk/bin/parkour this is /opt/pk/assets.
    out.assets = exe.parent_path() / "assets";
  } else if (isAssetsDir(exe.parent_path() / "share" / "parkour")) {
    out.assets = exe.parent_path() / "share" / "parkour";  // installed: PREFIX/bin/parkour
  } else {
    out.assets = PARKOUR_SOURCE_ASSETS;
  }
  std::error_code ec;
  if (fs::exists(exe / "assets" / "audio", ec))
    out.generated = exe / "assets";
  else if (fs::exists(out.assets / "audio" / "clips.json", ec))
    out.generated = out.assets;  // an installed tree holds the generated sounds beside the rest
  else
    out.generated = PARKOUR_GENERATED_ASSETS;
  return out;
}

}  // namespace pk
