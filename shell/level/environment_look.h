#pragma once
// The look of one mode's world, kept on its environment root: when the root is shown it tints the
// level camera's sky and haze and sets the sun's colour, strength, ambient and direction, so a
// desert glares, a forest is fresh and a warehouse reads as an indoor hall under its lamps.
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/graphics/light.h"

class EnvironmentLook : public pk::Component {
 public:
  pk::Color skyColor{{0.33f, 0.62f, 0.95f, 1.0f}};
  // The horizon, and the haze that far things fade into, fully at `fogDistance` (<= 0: none).
  pk::Color horizonColor{{0.80f, 0.91f, 1.0f, 1.0f}};
  float fogDistance = 180.0f;
  pk::Color sunColor{{1.0f, 0.97f, 0.9f, 1.0f}};
  float sunIntensity = 1.0f;
  pk::Color ambientColor{{0.42f, 0.46f, 0.55f, 1.0f}};
  glm::vec3 sunRotation{50.0f, -35.0f, 0.0f};  // Euler degrees of the sun object; it shines forward
  pk::Ref<pk::SceneLight> sun;                 // the light this look set when it was shown

  void onEnable() override;

  static void describe(pk::TypeBuilder<EnvironmentLook>& t);
};
