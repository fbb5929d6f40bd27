#pragma once
// UI is authored at 1280x720. A UiFrame maps reference coordinates into the window: uniformly
// scaled to fit and centred (letterboxed), with the uncovered bands left to backgrounds.
#include <glm/vec2.hpp>

#include "platform/render/ui_draw_list.h"

namespace pk {

inline constexpr glm::vec2 kReferenceSize{1280.0f, 720.0f};

// Scale that fits the reference layout inside the window (1 at 1280x720).
float uiScale(glm::vec2 windowSize);

struct UiFrame {
  float scale = 1.0f;
  Rect window;     // the whole window
  Rect letterbox;  // the 16:9 area the reference layout maps to
  Rect safeArea;   // letterbox less the margin that rounded phone corners and notches need

  Rect map(const Rect& reference) const;
  glm::vec2 map(glm::vec2 reference) const;
  glm::vec2 toReference(glm::vec2 windowPoint) const;
  float size(float referenceSize) const { return referenceSize * scale; }
};

// `safeMargin` is in reference pixels.
UiFrame uiFrame(glm::vec2 windowSize, float safeMargin = 24.0f);

}  // namespace pk
