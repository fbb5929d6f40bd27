/*
 * Fits the reference layout to a window by its tighter axis and converts points and rectangles
 * between the two spaces.
 */
#include "platform/render/ui_scale.h"

#include <algorithm>

namespace pk {

float uiScale(glm::vec2 windowSize) {
  // An empty window gets 1, so toReference has no zero scale to divide by.
  if (windowSize.x <= 0.0f || windowSize.y <= 0.0f) return 1.0f;
  return std::min(windowSize.x / kReferenceSize.x, windowSize.y / kReferenceSize.y);
}

UiFrame uiFrame(glm::vec2 windowSize, float safeMargin) {
  UiFrame f;
  f.scale = uiScale(windowSize);
  f.window = {0.0f, 0.0f, std::max(windowSize.x, 0.0f), std::max(windowSize.y, 0.0f)};
  const glm::vec2 box = kReferenceSize * f.scale;
  f.letterbox = {(f.window.w - box.x) * 0.5f, (f.window.h - box.y) * 0.5f, box.x, box.y};
  // The cap of a quarter of the shorter side keeps the safe area from collapsing: at scale 1 a
  // margin of 300 becomes 180, leaving 360 of the 720 height.
  const float m = std::min(safeMargin * f.scale, std::min(box.x, box.y) * 0.25f);
  f.safeArea = {f.letterbox.x + m, f.letterbox.y + m, f.letterbox.w - 2 * m, f.letterbox.h - 2 * m};
  return f;
}

Rect UiFrame::map(const Rect& r) const {
  return {letterbox.x + r.x * scale, letterbox.y + r.y * scale, r.w * scale, r.h * scale};
}

glm::vec2 UiFrame::map(glm::vec2 p) const {
  return {letterbox.x + p.x * scale, letterbox.y + p.y * scale};
}

glm::vec2 UiFrame::toReference(glm::vec2 p) const {
  return {(p.x - letterbox.x) / scale, (p.y - letterbox.y) / scale};
}

}  // namespace pk
