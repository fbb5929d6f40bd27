#pragma once
// Events: the engine's typed notifications, one channel per event type. Whoever has something
// to tell emits a plain struct; whoever cares listens for that struct's type. The emitter knows
// nothing of its listeners, so a lower layer (the runner's controller, the level) can tell a
// higher one (the game's sounds, the advertising, the records) without reaching up to it.
//
//   struct LevelEnded { ... };                          // an event: any copyable struct
//   engine.events().listen<LevelEnded>([](const LevelEnded& e) { ... });
//   engine.events().emit(LevelEnded{...});
//
// WHEN LISTENERS RUN: at once, inside emit(), in the order they were connected, on the
// emitter's stack. A listener connected during an emit waits for the next one; a listener
// disconnected during an emit is not called again. emit() finds its channel by an index fixed
// per event type, never by a name; with no listener it costs an index and a size check.
//
// LIFETIME: a listener stays connected until its Connection's disconnect() (or a
// ScopedConnection's end) or until the engine goes; a Connection that outlives the engine is
// harmless. Listeners every engine needs are connected by the type registration functions
// through Registry::addEngineSetup, once per engine, so two engines never share a listener.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/signal.h"

namespace pk {

class Events {
 public:
  template <class E>
  Connection listen(std::function<void(const E&)> listener) {
    return channel<E>().signal.connect(std::move(listener));
  }

  template <class E>
  void emit(const E& event) {
    const std::size_t id = typeId<E>();
    if (id < channels_.size() && channels_[id])
      static_cast<Channel<E>&>(*channels_[id]).signal.emit(event);
  }

  template <class E>
  std::size_t listenerCount() const {
    const std::size_t id = typeId<E>();
    if (id >= channels_.size() || !channels_[id]) return 0;
    return static_cast<const Channel<E>&>(*channels_[id]).signal.connectedCount();
  }

 private:
  struct ChannelBase {
    virtual ~ChannelBase() = default;
  };
  template <class E>
  struct Channel : ChannelBase {
    Signal<const E&> signal;
  };

  // Each event type's index into channels_, numbered on first use (the same in every engine).
  static std::size_t nextTypeId() {
    static std::size_t next = 0;
    return next++;
  }
  template <class E>
  static std::size_t typeId() {
    static const std::size_t id = nextTypeId();
    return id;
  }

  template <class E>
  Channel<E>& channel() {
    const std::size_t id = typeId<E>();
    if (id >= channels_.size()) channels_.resize(id + 1);
    if (!channels_[id]) channels_[id] = std::make_unique<Channel<E>>();
    return static_cast<Channel<E>&>(*channels_[id]);
  }

  std::vector<std::unique_ptr<ChannelBase>> channels_;
};

}  // namespace pk
