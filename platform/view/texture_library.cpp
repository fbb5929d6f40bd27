#include "platform/view/texture_library.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace pk {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// (x, y) with y down the picture; rows are stored bottom row first, as a texture's first row is
// the bottom of what it shows (a flag's top band would otherwise fly at the bottom).
void put(std::vector<std::uint8_t>& px, int x, int y, Rgb c) {
  const int row = TextureLibrary::kSize - 1 - y;
  const std::size_t i = 4u * static_cast<std::size_t>(row * TextureLibrary::kSize + x);
  px[i] = c.r;
  px[i + 1] = c.g;
  px[i + 2] = c.b;
  px[i + 3] = 255;
}

// A five-pointed star: is (x, y), in [-1, 1]^2 with y down, inside the ten-cornered outline?
bool inStar(float x, float y) {
  constexpr float pi = 3.14159265f;
  float px[10], py[10];
  for (int k = 0; k < 10; ++k) {
    const float r = k % 2 == 0 ? 0.85f : 0.34f;
    const float a = -pi / 2 + k * pi / 5;
    px[k] = r * std::cos(a);
    // The uneven reach of a star, 0.85 up but about 0.69 down, is balanced by the 0.06 shift.
    py[k] = r * std::sin(a) + 0.06f;
  }
  // An edge counts only if its ends lie on different sides of y, so the division never meets a
  // horizontal edge.
  bool inside = false;  // even-odd ray test
  for (int i = 0, j = 9; i < 10; j = i++)
    if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
      inside = !inside;
  return inside;
}

}  // namespace

std::vector<std::uint8_t> TextureLibrary::paint(std::string_view name) {
  const int n = kSize;
  std::vector<std::uint8_t> px(4u * static_cast<std::size_t>(n * n));
  if (name == "flag_stripes") {  // three bands
    const Rgb bands[] = {{230, 57, 70}, {250, 250, 245}, {29, 53, 87}};
    // Integer division picks the band: rows 0-21 give 0, 22-42 give 1, 43-63 give 2.
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) put(px, x, y, bands[y * 3 / n]);
  } else if (name == "flag_star") {  // a gold star on blue
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float fx = (x + 0.5f) / n * 2 - 1, fy = (y + 0.5f) / n * 2 - 1;
        put(px, x, y, inStar(fx, fy) ? Rgb{255, 201, 60} : Rgb{30, 111, 217});
      }
  } else if (name == "flag_checker" || name == "checker") {  // a finish-line chequer
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        put(px, x, y, ((x / 8) + (y / 8)) % 2 ? Rgb{20, 20, 24} : Rgb{245, 245, 245});
  } else if (name == "stripes") {  // hazard stripes
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        put(px, x, y, ((x + y) / 8) % 2 ? Rgb{30, 30, 30} : Rgb{255, 201, 60});
  } else if (name == "wood") {  // planks with grain
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float grain = 0.5f + 0.5f * std::sin(x * 0.9f + std::sin(y * 0.21f) * 3.0f);
        const bool seam = y % 16 == 0;
        // Grain runs from 0 to 1, so k stays within 150-190 and fits a byte.
        const auto k = static_cast<std::uint8_t>(seam ? 90 : 150 + 40 * grain);
        put(px, x, y,
            Rgb{k, static_cast<std::uint8_t>(k * 0.68f), static_cast<std::uint8_t>(k * 0.42f)});
      }
  } else {
    return {};
  }
  return px;
}

TextureId TextureLibrary::get(std::string_view name) {
  if (name.empty()) return 0;
  // The map's transparent comparator lets find take the string_view without building a string.
  if (auto it = made_.find(name); it != made_.end()) return it->second;
  TextureId id = 0;
  const std::vector<std::uint8_t> px = paint(name);
  if (px.empty())
    Log::warning("textures: no texture named \"" + std::string(name) + "\"");
  else
    id = renderer_.createTexture(kSize, kSize, px.data());
  made_.emplace(std::string(name), id);  // remembered either way: one warning per name
  return id;
}

}  // namespace pk
