#pragma once
// A texture's pixels as the game holds them before the renderer uploads them: RGBA, 8 bits per
// channel, top row first. A new texture is 2x2; loading an image resizes it to the image.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/image_decoder.h"

namespace pk {

enum class TextureFormat { RGBA32 };

class Texture2D {
 public:
  Texture2D(int width = 2, int height = 2, TextureFormat format = TextureFormat::RGBA32,
            bool mipmaps = true)
      : width_(width),
        height_(height),
        format_(format),
        mipmaps_(mipmaps),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255) {}

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipmaps() const { return mipmaps_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // Decodes PNG or JPEG bytes into this texture, taking the image's size; false (unchanged)
  // when the bytes do not decode.
  bool LoadImage(std::string_view bytes, std::string& error) {
    DecodedImage img;
    if (!decodeImage(bytes, img, error)) return false;
    width_ = img.width;
    height_ = img.height;
    pixels_ = std::move(img.rgba);
    return true;
  }
  // Replaces the pixels; false when their count does not match the size.
  bool SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) return false;
    pixels_ = std::move(rgba);
    return true;
  }
  void Apply() { applied_ = true; }
  bool applied() const { return applied_; }

 private:
  int width_, height_;
  TextureFormat format_;
  bool mipmaps_;
  std::vector<std::uint8_t> pixels_;
  bool applied_ = false;
};

}  // namespace pk
