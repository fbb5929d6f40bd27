#pragma once
// LevelScript: the numbers of one shooting-range layout, on the layout template's root object.
// The on-screen target total is TargetCount - 1; `time` is only shown (the countdown is the level
// controller's own LevelTime).
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class LevelScript : public pk::Component {
 public:
  std::string name1;
  int score = 0;
  int bullets = 0;
  int time = 0;
  int TargetCount = 0;

  static void describe(pk::TypeBuilder<LevelScript>& t) {
    t.field("name1", &LevelScript::name1)
        .field("score", &LevelScript::score)
        .field("bullets", &LevelScript::bullets)
        .field("time", &LevelScript::time)
        .field("TargetCount", &LevelScript::TargetCount);
  }
};
