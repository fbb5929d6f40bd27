#pragma once
// UiRect: where a UI element sits, relative to its parent's rectangle. Coordinates are in
// reference pixels of a 1280x720 canvas, origin at the top left, y downwards.
//   anchorMin/anchorMax: fractions of the parent's rectangle (equal: a point; apart: a stretch)
//   pivot: the point of this element that `position` places (0.5 0.5 = its centre)
//   position: offset of the pivot from the anchor point; size: added to the anchors' span
// Scene shorthand on an object: "rect": {"anchor": "center", "pos": [0, 40], "size": [320, 90]}
// with anchors "top-left", "top", "top-right", "left", "center", "right", "bottom-left", "bottom",
// "bottom-right" or "stretch" (then "size" is the margin to add, usually [0, 0]).
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

struct UiBox {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
  }
};

class UiRect : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f, 100.0f};

  UiBox boxIn(const UiBox& parent) const;

  static void describe(TypeBuilder<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("position", &UiRect::position)
        .field("size", &UiRect::size);
  }
};

inline constexpr glm::vec2 kUiReferenceSize{1280.0f, 720.0f};
// The box of an object in reference pixels: its UiRect within its parents' boxes, up to the
// canvas, which covers `canvasSize` (the screen in reference pixels: 1280x720, or wider or
// taller on other window shapes). Objects without a UiRect take their parent's box.
UiBox layoutBox(const Object& object, glm::vec2 canvasSize = kUiReferenceSize);

}  // namespace pk
