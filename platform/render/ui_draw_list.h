#pragma once
// The 2D overlay of one frame: commands in drawable pixels (origin top-left, y down), drawn after
// the 3D pass in the order added. Text bytes live in one arena owned by the list, so refilling a
// list each frame stops allocating once its buffers have grown.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture_id.h"

namespace pk {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

struct Shadow {
  glm::vec2 offset{0.0f, 4.0f};
  float blur = 0.0f;  // 0 = no shadow
  glm::vec4 color{0.0f, 0.0f, 0.0f, 0.25f};
};

struct RectStyle {
  glm::vec4 color{1.0f};
  glm::vec4 bottomColor{-1.0f};  // vertical gradient towards this at the bottom; r < 0 = none
  float radius = 0.0f;
  float borderWidth = 0.0f;
  glm::vec4 borderColor{0.0f, 0.0f, 0.0f, 1.0f};
  Shadow shadow;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class FontWeight : std::uint8_t { Regular, Bold };

struct TextStyle {
  float size = 24.0f;  // pixel height of the font
  glm::vec4 color{1.0f};
  TextAlign align = TextAlign::Center;
  FontWeight weight = FontWeight::Regular;
  bool clip = true;  // glyphs outside the rect are cut off
  Shadow shadow{{0.0f, 2.0f}, 0.0f, {0.0f, 0.0f, 0.0f, 0.3f}};  // blur > 0 enables (offset copy)
};

enum class FillMethod : std::uint8_t { None, Horizontal, Radial };

struct ImageStyle {
  TextureId texture = 0;  // a texture from Renderer::createTexture, or
  SpriteId sprite = 0;    // a built-in sprite (used when texture is 0)
  glm::vec4 tint{1.0f};
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;  // 0..1; horizontal grows left to right, radial clockwise from the top
};

enum class UiCommandKind : std::uint8_t { Rect, Text, Image, Spinner };

struct UiCommand {
  UiCommandKind kind = UiCommandKind::Rect;
  Rect rect;
  RectStyle rectStyle;  // Rect
  TextStyle textStyle;  // Text
  std::uint32_t textOffset = 0, textLength = 0;
  ImageStyle imageStyle;  // Image
  glm::vec4 spinnerColor{1.0f};
  float spinnerPhase = 0.0f;  // Spinner: seconds; one turn per second
};

class UiDrawList {
 public:
  void clear() {
    commands_.clear();
    text_.clear();
  }
  void rect(const Rect& r, const RectStyle& style);
  void text(const Rect& r, std::string_view utf8, const TextStyle& style);
  void image(const Rect& r, const ImageStyle& style);
  // A ring of dots turning with `seconds`, fitting inside `r`.
  void spinner(const Rect& r, glm::vec4 color, float seconds);

  const std::vector<UiCommand>& commands() const { return commands_; }
  std::string_view textOf(const UiCommand& c) const {
    return std::string_view(text_).substr(c.textOffset, c.textLength);
  }

 private:
  std::vector<UiCommand> commands_;
  std::string text_;
};

}  // namespace pk
