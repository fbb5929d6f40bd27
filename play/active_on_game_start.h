#pragma once
// ActiveOnGameStart: shows `obj` when the level's countdown starts (the story has been read),
// so what it holds (a range's drones) starts its life with the play, not under the story.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "play/game_play_script.h"

class ActiveOnGameStart : public pk::Component {
 public:
  pk::Ref<pk::Object> obj;

  void update() override {
    if (!GamePlayScript::GameStart) return;
    if (obj) obj->setActive(true);
    setEnabled(false);  // once: nothing more to watch
  }

  static void describe(pk::TypeBuilder<ActiveOnGameStart>& t) {
    t.field("obj", &ActiveOnGameStart::obj);
  }
};
