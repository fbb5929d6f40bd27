#pragma once
// A file that a setting names by a plain relative name, taken inside the assets only: an
// absolute name, a ".." or a link that leads out of the assets names nothing.
#include <filesystem>
#include <optional>
#include <string>

namespace pk {

std::optional<std::filesystem::path> assetFileInside(const std::filesystem::path& assets,
                                                     const std::string& name);

}  // namespace pk
