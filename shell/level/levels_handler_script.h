#pragma once
// The level spawner on an environment root: when the root is shown, creates the content of the
// level to be played.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class LevelsHandlerScript : public pk::Component {
 public:
  int currentLevel = 0;
  std::string modeName;
  std::vector<pk::Ref<pk::Object>> Levels;
  pk::Ref<pk::Object> NewLevel;

  void onEnable() override;

  static void describe(pk::TypeBuilder<LevelsHandlerScript>& t);
};
