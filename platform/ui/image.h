#pragma once
// Image: a coloured panel or a sprite, optionally filled partly (bars, timers).
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

// How an image is painted: its own sprite or colour, or one of the style's looks.
enum class ImageLook : unsigned char { Plain, Panel, Pill, Scrim, Button, Spinner };
template <>
struct EnumNames<ImageLook> {
  static constexpr EnumName<ImageLook> table[] = {
      {ImageLook::Plain, "plain"}, {ImageLook::Panel, "panel"},   {ImageLook::Pill, "pill"},
      {ImageLook::Scrim, "scrim"}, {ImageLook::Button, "button"}, {ImageLook::Spinner, "spinner"},
  };
};

// Which way a partly filled image grows.
enum class ImageFillMethod : unsigned char { Horizontal, Vertical, Radial };
template <>
struct EnumNames<ImageFillMethod> {
  static constexpr EnumName<ImageFillMethod> table[] = {
      {ImageFillMethod::Horizontal, "horizontal"},
      {ImageFillMethod::Vertical, "vertical"},
      {ImageFillMethod::Radial, "radial"},
  };
};

class Image : public Component {
 public:
  std::string sprite;  // a sprite name; empty: a plain rectangle of `color`
  Color color{{1.0f, 1.0f, 1.0f, 1.0f}};
  float fillAmount = 1.0f;  // 0..1 of the width (or of the turn for "radial")
  ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
  float cornerRadius = 0.0f;  // reference pixels
  ImageLook style = ImageLook::Plain;
  bool raycastTarget = false;  // blocks clicks to what lies below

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
