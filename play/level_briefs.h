#pragma once
// LevelBriefs: the per-level data of one mode, kept in the level scene beside the mode's world:
// the countdown of each level in seconds and the story typed out when it opens. The level
// controller takes its `LevelTime` and `story` from the entry of the mode being played.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class LevelBriefs : public pk::Component {
 public:
  std::string modeName;
  std::vector<float> LevelTime;
  std::vector<std::string> stories;

  // The briefs of `mode` in the loaded scenes (hidden ones included), or null.
  static LevelBriefs* forMode(const std::string& mode);

  static void describe(pk::TypeBuilder<LevelBriefs>& t) {
    t.field("modeName", &LevelBriefs::modeName)
        .field("LevelTime", &LevelBriefs::LevelTime)
        .field("stories", &LevelBriefs::stories);
  }
};
