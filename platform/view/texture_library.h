#pragma once
// Textures by name for scene materials: patterns painted procedurally the first time a name is
// used (no image files to ship), then kept. An unknown name draws untextured, with one warning.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture_id.h"

namespace pk {

class Renderer;

class TextureLibrary {
 public:
  explicit TextureLibrary(Renderer& renderer) : renderer_(renderer) {}
  TextureId get(std::string_view name);

  // The pattern's pixels (RGBA, kSize x kSize); empty for an unknown name. Headless-testable.
  static std::vector<std::uint8_t> paint(std::string_view name);
  static constexpr int kSize = 64;

 private:
  Renderer& renderer_;
  std::map<std::string, TextureId, std::less<>> made_;
};

}  // namespace pk
