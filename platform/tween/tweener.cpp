/*
 * Checks and starts tweens, then steps them each frame. value resolves the operation names once
 * and stores the tween in the Tweener of the target's object; update advances the entries and
 * reaches the operations through call. Cancelling or finishing only sets a flag, and update erases
 * flagged entries after its loop, so a cancel from a callback does not shift the entries still to
 * be visited.
 */
#include "platform/tween/tweener.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace pk {
namespace {

bool takesOneNumber(const OpInfo& op) {
  return op.params.size() == 1 &&
         (op.params[0].kind == FieldKind::Float || op.params[0].kind == FieldKind::Int);
}

}  // namespace

TweenId Tweener::value(Component& target, float from, float to, float seconds,
                       std::string_view onUpdate, std::string_view onComplete, Ease ease) {
  const std::string who = target.hasType() ? target.type().name : std::string("a component");
  if (!target.hasType()) {
    Log::error("tween: the target is not a registered component");
    return {};
  }
  // A duration of 0 passes: the first update finds the tween done and hands over `to` without
  // dividing by the duration.
  if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(seconds) || seconds < 0.0f) {
    Log::error("tween on " + who + ": start, end and duration must be numbers (duration >= 0)");
    return {};
  }
  Tween t;
  t.target = target.handle();
  t.from = from;
  t.to = to;
  t.duration = seconds;
  t.ease = ease;
  if (!onUpdate.empty()) {
    t.onUpdate = target.type().findOp(onUpdate);
    if (!t.onUpdate || !takesOneNumber(*t.onUpdate)) {
      Log::error("tween on " + who + ": no operation \"" + std::string(onUpdate) +
                 "\" taking one number");
      return {};
    }
  }
  if (!onComplete.empty()) {
    t.onComplete = target.type().findOp(onComplete);
    if (!t.onComplete || !t.onComplete->params.empty()) {
      Log::error("tween on " + who + ": no operation \"" + std::string(onComplete) +
                 "\" without arguments");
      return {};
    }
  }
  Object& owner = target.object();
  auto* tweener = owner.getComponent<Tweener>();
  if (!tweener) tweener = owner.addComponent<Tweener>();
  return tweener->add(t);
}

TweenId Tweener::add(const Tween& t) {
  Tween copy = t;
  copy.id = TweenId{nextId_++};
  // After 4294967295 the counter wraps to 0, the value of an empty TweenId, so it restarts at 1.
  if (nextId_ == 0) nextId_ = 1;
  tweens_.push_back(copy);
  return copy.id;
}

// Ids count per Tweener, so an id must be used on the Tweener that issued it; another one may hold
// an unrelated tween with the same number.
bool Tweener::cancel(TweenId id) {
  for (Tween& t : tweens_)
    if (t.id == id && !t.cancelled) {
      t.cancelled = true;
      return true;
    }
  return false;
}

void Tweener::cancelAll() {
  for (Tween& t : tweens_) t.cancelled = true;
}

bool Tweener::isRunning(TweenId id) const {
  for (const Tween& t : tweens_)
    if (t.id == id && !t.cancelled) return true;
  return false;
}

void Tweener::call(const Tween& t, const OpInfo& op, float value) {
  // The target is looked up again at each call; when its handle yields nothing, the operation is
  // skipped.
  Tracked* self = HandleTable::get(t.target);
  if (!self) return;
  Engine::guarded("tween", op.name, this, [&] {
    if (op.callFloat) {
      op.callFloat(self, value);
    } else if (op.params.empty()) {
      op.call(self, {});
    } else {
      // The cast truncates toward zero: 2.9 reaches an int operation as 2.
      const Value arg =
          op.params[0].kind == FieldKind::Int ? Value(static_cast<int>(value)) : Value(value);
      op.call(self, std::span<const Value>(&arg, 1));
    }
  });
}

void Tweener::update() {
  const float dt = Time::deltaTime();
  // Callbacks may start or cancel tweens: index-based, and new ones wait for the next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (tweens_[i].cancelled) continue;
    tweens_[i].elapsed += dt;
    const Tween t = tweens_[i];  // a callback may grow the array
    // Frame steps summed in floats fall a hair short of the duration they add up to.
    const bool done = t.elapsed + 1e-5f >= t.duration;
    // Flagged before the calls: during them isRunning and cancel return false for this tween, and
    // its completion operation still runs.
    if (done) tweens_[i].cancelled = true;  // finished: removed below
    const float v =
        done ? t.to : t.from + (t.to - t.from) * applyEase(t.ease, t.elapsed / t.duration);
    if (t.onUpdate) call(t, *t.onUpdate, v);
    if (done && t.onComplete) call(t, *t.onComplete, v);
  }
  std::erase_if(tweens_, [](const Tween& t) { return t.cancelled; });
}

void registerTweenTypes(Registry& registry) { registry.add<Tweener>("Tweener"); }

}  // namespace pk
