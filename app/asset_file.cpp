/*
 * Resolves a setting's file name against the assets folder and returns the real path when it lies
 * below that folder.
 */
#include "app/asset_file.h"

#include <system_error>

namespace pk {
namespace fs = std::filesystem;

std::optional<fs::path> assetFileInside(const fs::path& assets, const std::string& name) {
  const fs::path relative(name);
  if (name.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(fs::absolute(assets, ec), ec);
  if (ec) return std::nullopt;
  // Resolves ".." and links before the comparison; the file itself need not exist.
  const fs::path real = fs::weakly_canonical(root / relative, ec);
  if (ec) return std::nullopt;
  auto r = real.begin();
  // Compares whole path components, so "/data/assets2" does not pass for "/data/assets".
  for (auto b = root.begin(); b != root.end(); ++b, ++r) {
    if (b->empty()) continue;  // a trailing separator
    if (r == real.end() || *r != *b) return std::nullopt;
  }
  if (r == real.end()) return std::nullopt;  // the assets folder itself
  return real;
}

}  // namespace pk
