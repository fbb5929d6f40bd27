#pragma once
// The start scene's component: waits `time` seconds of game time, then loads the main menu. Where
// the player saw the scene's picture before the game's first frame (a browser page's loading
// screen), that time counts toward the wait.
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
