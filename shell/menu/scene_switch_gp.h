#pragma once
// The start scene's component: waits `time` seconds of game time, then loads the main menu.
#include "platform/core/component.h"
#include "platform/core/registry.h"

class SceneSwitch_GP : public pk::Component {
 public:
  int time = 3;

  void start() override;
  void SwitchScene();

  static void describe(pk::TypeBuilder<SceneSwitch_GP>& t) {
    t.field("time", &SceneSwitch_GP::time).op("SwitchScene", &SceneSwitch_GP::SwitchScene);
  }
};
