#pragma once
// WorldText: a line of text placed in the 3D world at its object's position, always turned to
// face the camera (floating points, signs). `size` is the height of a line in world units.
// `maxScreenHeight` (a fraction of the screen's height; 0: none) caps how tall it is drawn, and a
// capped text fades out as the camera comes within a metre or so of it, so a camera passing
// through the place of a label never meets a screen-filling one.
//
//   {"type": "WorldText", "text": "30", "color": "#ffd23f", "size": 0.5}
#include <cstdint>
#include <string>

#include "platform/core/active_list.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pk {

class WorldText : public Component {
 public:
  std::string text;
  Color color{{1.0f, 1.0f, 1.0f, 1.0f}};
  float size = 0.5f;
  bool bold = true;
  float maxScreenHeight = 0.0f;

  void SetText(std::string value) { text = std::move(value); }

  void onEnable() override { ActiveList<WorldText>::add(this, activeSlot); }
  void onDisable() override {
    ActiveList<WorldText>::remove(this, activeSlot, &WorldText::activeSlot);
  }
  std::int32_t activeSlot = -1;

  static void describe(TypeBuilder<WorldText>& t) {
    t.field("text", &WorldText::text)
        .field("color", &WorldText::color)
        .field("size", &WorldText::size)
        .field("bold", &WorldText::bold)
        .field("maxScreenHeight", &WorldText::maxScreenHeight)
        .op("SetText", &WorldText::SetText);
  }
};

}  // namespace pk
