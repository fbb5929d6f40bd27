/*
 * Each call appends a default-built command and fills in just the fields that its kind uses.
 */
#include "platform/render/ui_draw_list.h"

namespace pk {

void UiDrawList::rect(const Rect& r, const RectStyle& style) {
  UiCommand& c = commands_.emplace_back();
  c.kind = UiCommandKind::Rect;
  c.rect = r;
  c.rectStyle = style;
}

void UiDrawList::text(const Rect& r, std::string_view utf8, const TextStyle& style) {
  UiCommand& c = commands_.emplace_back();
  c.kind = UiCommandKind::Text;
  c.rect = r;
  c.textStyle = style;
  // Taken before the append, so it marks where these bytes will start: with 5 bytes stored, "Play"
  // gets offset 5 and length 4. An offset, unlike a pointer, stays valid when the arena
  // reallocates.
  c.textOffset = static_cast<std::uint32_t>(text_.size());
  c.textLength = static_cast<std::uint32_t>(utf8.size());
  text_.append(utf8);
}

void UiDrawList::image(const Rect& r, const ImageStyle& style) {
  UiCommand& c = commands_.emplace_back();
  c.kind = UiCommandKind::Image;
  c.rect = r;
  c.imageStyle = style;
}

void UiDrawList::spinner(const Rect& r, glm::vec4 color, float seconds) {
  UiCommand& c = commands_.emplace_back();
  c.kind = UiCommandKind::Spinner;
  c.rect = r;
  c.spinnerColor = color;
  c.spinnerPhase = seconds;
}

}  // namespace pk
