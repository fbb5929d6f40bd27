#pragma once
// ActiveOnGameStart: shows `obj` when the level's countdown starts (the story has been read),
// so what it holds (a range's drones) starts its life with the play, not under the story. It
// waits for the level's LevelStarted rather than looking at the level's state every frame.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"
#include "play/game_play_script.h"
#include "shell/common/game_events.h"

class ActiveOnGameStart : public pk::Component {
 public:
  pk::Ref<pk::Object> obj;

  void onEnable() override {
    if (pk::Engine* engine = pk::Engine::of(*this))
      started_ = engine->events().listen<pk::LevelStarted>(
          [this](const pk::LevelStarted&) { showNextFrame(); });
    showNextFrame();  // enabled while a level already runs: there is no start left to hear
  }
  void onDisable() override {
    started_.disconnect();
    stopRoutine(show_);
  }

  static void describe(pk::TypeBuilder<ActiveOnGameStart>& t) {
    t.field("obj", &ActiveOnGameStart::obj);
  }

 private:
  // Shown in the frame after the start, as the level's state has settled by then (a level
  // loaded after another puts GameStart back in its own start, before the next frame's routines).
  void showNextFrame() {
    stopRoutine(show_);
    show_ = startRoutine(showIfStarted());
  }
  pk::Routine showIfStarted() {
    co_await pk::nextFrame();
    if (GamePlayScript::GameStart) show();
  }
  void show() {
    if (obj) obj->setActive(true);
    setEnabled(false);  // once: nothing more to wait for
  }
  pk::ScopedConnection started_;
  pk::RoutineId show_;
};
