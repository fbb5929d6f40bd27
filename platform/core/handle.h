#pragma once
// Generation-checked handles. Every object and component registers itself in one process-wide
// table; a handle names a slot plus the generation it was issued with, so a handle to something
// that has since been removed reads as empty instead of dangling.
#include <cstdint>

#include "platform/core/slot_pool.h"

namespace pk {

class Tracked;

struct Handle {
  std::uint32_t index = 0;  // 0 is never issued
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(Handle a, Handle b) = default;
};

class HandleTable {
 public:
  static Handle add(Tracked* target);
  static void remove(Handle handle);
  static Tracked* get(Handle handle) {
    return slots_.current(handle.index, handle.generation) ? slots_[handle.index] : nullptr;
  }
  static std::size_t liveCount() { return slots_.liveCount(); }

 private:
  static inline SlotPool<Tracked*> slots_;
};

// Base of everything a Ref<T> may point at.
class Tracked {
 public:
  Tracked() : handle_(HandleTable::add(this)) {}
  virtual ~Tracked() { HandleTable::remove(handle_); }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

}  // namespace pk
