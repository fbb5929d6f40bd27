#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale (pixels per world unit).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "platform/image/texture2d.h"

namespace pk {

struct Sprite {
  std::shared_ptr<const Texture2D> texture;
  glm::vec4 rect{0.0f};  // x, y, width, height in pixels
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
};

}  // namespace pk
