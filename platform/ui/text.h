#pragma once
// Text: a label the game writes into.
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class Text : public Component {
 public:
  std::string text;
  Color color{{1.0f, 1.0f, 1.0f, 1.0f}};
  int fontSize = 28;
  std::string alignment = "center";  // "left", "center", "right"
  bool bold = false;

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
