/*
 * Holds a label's string and style as plain data, and describe() exposes the fields and SetText by
 * name; nothing here draws.
 */
#pragma once
// Text: a label the game writes into.
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

enum class TextAlignment : unsigned char { Left, Center, Right };
// Pairs each alignment with its lower-case name; a new enumerator needs a row here to have one.
template <>
struct EnumNames<TextAlignment> {
  static constexpr EnumName<TextAlignment> table[] = {
      {TextAlignment::Left, "left"},
      {TextAlignment::Center, "center"},
      {TextAlignment::Right, "right"},
  };
};

class Text : public Component {
 public:
  std::string text;
  Color color{{1.0f, 1.0f, 1.0f, 1.0f}};
  int fontSize = 28;
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;

  // Taken by value and moved, so a temporary passed in is not copied.
  void SetText(std::string value) { text = std::move(value); }

  static void describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .op("SetText", &Text::SetText);
  }
};

}  // namespace pk
