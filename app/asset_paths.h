#pragma once
// Where the game finds its data: an explicit --assets directory, else "assets" beside the
// executable or one level up, else ../share/parkour (an installed tree), else the source tree
// it was built from. Generated assets (sounds) live in the build tree's "assets" folder, or
// with the rest in an installed tree.
#include <filesystem>

namespace pk {

struct AssetPaths {
  std::filesystem::path assets;     // scenes/, templates/, config/
  std::filesystem::path generated;  // audio/ (made at build time)
};

AssetPaths findAssets(const std::filesystem::path& explicitDir, const char* argv0);

}  // namespace pk
