// Writes the game's icon as PNGs in the desktop's icon-theme layout:
//   gen_icons OUT_DIR NAME  ->  OUT_DIR/SIZExSIZE/apps/NAME.png for each launcher size.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/game_icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_icons OUT_DIR NAME\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path out = argv[1];
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    const fs::path dir = out / dim / "apps";
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path file = dir / (std::string(argv[2]) + ".png");
    const auto rgba = pk::drawGameIcon(size);
    if (ec || !stbi_write_png(file.c_str(), size, size, 4, rgba.data(), size * 4)) {
      std::fprintf(stderr, "gen_icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
