#pragma once
// Image: a coloured panel or a sprite, optionally filled partly (bars, timers).
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class Image : public Component {
 public:
  std::string sprite;  // a sprite name; empty: a plain rectangle of `color`
  Color color{{1.0f, 1.0f, 1.0f, 1.0f}};
  float fillAmount = 1.0f;                // 0..1 of the width (or of the turn for "radial")
  std::string fillMethod = "horizontal";  // "horizontal", "vertical", "radial"
  float cornerRadius = 0.0f;              // reference pixels
  std::string style;                      // a look of the visual style ("panel", "pill", ...)
  bool raycastTarget = false;             // blocks clicks to what lies below

  // The renderer's resolution of `sprite`, redone only when the name changes.
  mutable std::string resolvedSprite;
  mutable std::uint32_t resolvedSpriteId = 0;

  void SetFill(float amount) { fillAmount = amount < 0.f ? 0.f : (amount > 1.f ? 1.f : amount); }

  static void describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("cornerRadius", &Image::cornerRadius)
        .field("style", &Image::style)
        .field("raycastTarget", &Image::raycastTarget)
        .op("SetFill", &Image::SetFill);
  }
};

}  // namespace pk
