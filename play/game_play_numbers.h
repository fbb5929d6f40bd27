#pragma once
// Small helpers shared by the files of GamePlayScript: the mode being played and the numbers
// the level's labels show.
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "shell/selection/level_selection_script.h"

namespace game_play {

inline const std::string& modeName() { return LevelSelectionScript::currentModeName; }

inline void setNumber(const pk::Ref<pk::Text>& label, int value) {
  if (label) label->text = std::to_string(value);
}

// A float shown or stored as a whole number: toward zero, clamped to int, 0 for NaN/inf.
inline int truncated(float v) {
  if (!std::isfinite(v)) return 0;
  if (v >= static_cast<float>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (v <= static_cast<float>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(v);  // toward zero
}

}  // namespace game_play
