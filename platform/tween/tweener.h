#pragma once
// The value-tweening facility: a number moved from a start to an end over a duration of game
// time, eased, handed to an operation by name at every frame and with the final value, and
// followed by another operation by name when done.
//
//   Tweener::value(*this, 0.0f, 500.0f, 1.0f, "iCashText", "ShowGamePoints");
//
// A tween belongs to the object of the component it calls: it lives in that object's Tweener
// (added on first use), advances in the Tweener's update (so it stands still at time scale 0
// and while the object is inactive), and ends with the object. Names are resolved when the
// tween starts; the update operation takes one float, the completion operation none. Running
// tweens are kept in a reused array: no allocation per frame once started.
//
// Each frame, in start order: elapsed += the game-time step; the update operation gets
// from + (to - from) * ease(elapsed / duration); on the frame the duration is reached it gets
// exactly `to`, then the completion operation runs. A tween started from inside a callback
// takes its first step in the next frame.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/tween/ease.h"

namespace pk {

struct TweenId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TweenId, TweenId) = default;
};

class Tweener : public Component {
 public:
  // Starts a tween calling operations of `target`; an empty TweenId (the reason logged) when a
  // name does not resolve to an operation of the right shape or the duration is not a number.
  static TweenId value(Component& target, float from, float to, float seconds,
                       std::string_view onUpdate, std::string_view onComplete = {},
                       Ease ease = Ease::OutExpo);
  // Stops a tween of this object without its completion call; false when it is not running.
  bool cancel(TweenId id);
  void cancelAll();
  std::size_t running() const { return tweens_.size(); }
  bool isRunning(TweenId id) const;

  void update() override;
  void onDestroy() override { tweens_.clear(); }

  static void describe(TypeBuilder<Tweener>&) {}

 private:
  struct Tween {
    TweenId id;
    Handle target;
    const OpInfo* onUpdate = nullptr;
    const OpInfo* onComplete = nullptr;
    float from = 0.0f, to = 0.0f, duration = 0.0f, elapsed = 0.0f;
    Ease ease = Ease::OutExpo;
    bool cancelled = false;
  };
  TweenId add(const Tween& t);
  void call(const Tween& t, const OpInfo& op, float value);

  std::vector<Tween> tweens_;
  std::uint32_t nextId_ = 1;
};

// Registers the Tweener component.
void registerTweenTypes(Registry& registry);

}  // namespace pk
