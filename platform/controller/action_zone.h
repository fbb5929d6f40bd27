#pragma once
// Action zones: trigger volumes where the action button plays a move that carries the runner
// along the zone to its `end` (a ladder's top, a rope's far side, a crawl's exit, a generic
// action's landing) at `speed`. Entering and leaving are told to the runner's controller; the
// action button starts the move while the runner is inside and not already on one.
//
// Every enter and leave of a runner is told to the game as the engine event ActionZonePassed
// (runner_events.h), so the game can show or hide its action button; offersAction() says whether
// the zone has one to offer (not at an exit end; a generic zone only when marked as an
// action-button zone).
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/input/pausable_input.h"

namespace pk {

class ActionZone : public Component {
 public:
  Ref<Object> end;     // where the move ends; the zone's own place when empty
  float speed = 2.0f;  // world units per second along the zone

  virtual bool offersAction() const = 0;
  // The animator state of the move along this zone.
  virtual const char* moveState() const = 0;

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 protected:
  virtual void playerEntered() {}
  virtual void playerLeft() {}
  template <class T>
  static void describeZone(TypeBuilder<T>& t) {
    t.field("end", static_cast<Ref<Object> T::*>(&ActionZone::end))
        .field("speed", static_cast<float T::*>(&ActionZone::speed));
  }
};

// Crawl, ladder and rope zones differ only in the move the animator plays.
class CrawlZone : public ActionZone {
 public:
  bool exitEnd = false;
  bool offersAction() const override { return !exitEnd; }
  const char* moveState() const override { return "Crawl"; }
  static void describe(TypeBuilder<CrawlZone>& t) {
    describeZone(t);
    t.field("exitEnd", &CrawlZone::exitEnd);
  }
};
class LadderZone : public ActionZone {
 public:
  bool exitEnd = false;
  bool offersAction() const override { return !exitEnd; }
  const char* moveState() const override { return "Ladder"; }
  static void describe(TypeBuilder<LadderZone>& t) {
    describeZone(t);
    t.field("exitEnd", &LadderZone::exitEnd);
  }
};
class RopeZone : public ActionZone {
 public:
  bool exitEnd = false;
  bool offersAction() const override { return !exitEnd; }
  const char* moveState() const override { return "Rope"; }
  static void describe(TypeBuilder<RopeZone>& t) {
    describeZone(t);
    t.field("exitEnd", &RopeZone::exitEnd);
  }
};

// A generic action raises `onPlayerEnter` / `onPlayerExit` (before ActionZonePassed) and can
// pause the on-screen joystick: StopInput holds `joystick` (any PausableInput; when the zone
// names none, the one a listener of JoystickToPause names) for 1.1 s of game time; each call
// releases it 1.1 s after its own start.
class GenericActionZone : public ActionZone {
 public:
  bool actionButtonZone = false;
  std::vector<Binding> onPlayerEnter;
  std::vector<Binding> onPlayerExit;
  Ref<PausableInput> joystick;

  bool offersAction() const override { return actionButtonZone; }
  const char* moveState() const override { return "Climb"; }
  void StopInput();

  static void describe(TypeBuilder<GenericActionZone>& t) {
    describeZone(t);
    t.field("actionButtonZone", &GenericActionZone::actionButtonZone)
        .field("onPlayerEnter", &GenericActionZone::onPlayerEnter)
        .field("onPlayerExit", &GenericActionZone::onPlayerExit)
        .field("joystick", &GenericActionZone::joystick)
        .op("StopInput", &GenericActionZone::StopInput);
  }

 protected:
  void playerEntered() override;
  void playerLeft() override;
};

// Monkey bars: entering hangs the runner from them (no falling, no walking: the game moves it
// along the bars); leaving lets go.
class HangZone : public Component {
 public:
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void describe(TypeBuilder<HangZone>&) {}
};

// While the runner is inside, it stays crouched.
class CrouchZone : public Component {
 public:
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void describe(TypeBuilder<CrouchZone>&) {}
};

}  // namespace pk
