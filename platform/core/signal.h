#pragma once
// Process-wide typed notifications. connect() returns a Connection; a ScopedConnection
// disconnects when it ends, so a disabled screen never receives a call.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pk {

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  void disconnect() {
    if (disconnect_) {
      auto d = std::move(disconnect_);
      disconnect_ = nullptr;
      d();
    }
  }
  bool connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}
  ScopedConnection(ScopedConnection&&) = default;
  ScopedConnection& operator=(ScopedConnection&& o) {
    if (this != &o) {
      c_.disconnect();
      c_ = std::move(o.c_);
    }
    return *this;
  }
  ~ScopedConnection() { c_.disconnect(); }
  void disconnect() { c_.disconnect(); }
  bool connected() const { return c_.connected(); }

 private:
  Connection c_;
};

template <class... Args>
class Signal {
 public:
  Connection connect(std::function<void(Args...)> slot) {
    auto id = ++state_->nextId;
    state_->slots.push_back({id, std::move(slot)});
    std::weak_ptr<State> weak = state_;
    return Connection([weak, id] {
      if (auto s = weak.lock()) {
        for (auto& e : s->slots)
          if (e.id == id) e.fn = nullptr;  // removed lazily: safe while emitting
      }
    });
  }
  // Calls every connected slot; slots connected during the call wait for the next emit.
  void emit(Args... args) {
    auto keep = state_;
    std::size_t n = keep->slots.size();
    for (std::size_t i = 0; i < n; ++i)
      if (keep->slots[i].fn) {
        auto fn = keep->slots[i].fn;  // the slot may disconnect itself
        fn(args...);
      }
    std::erase_if(keep->slots, [](const Entry& e) { return !e.fn; });
  }
  std::size_t connectedCount() const {
    std::size_t n = 0;
    for (auto& e : state_->slots) n += e.fn ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    std::uint64_t id;
    std::function<void(Args...)> fn;
  };
  struct State {
    std::vector<Entry> slots;
    std::uint64_t nextId = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace pk
