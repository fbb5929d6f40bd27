#pragma once
// Generation-checked handles. Every object and component registers itself in the handle table
// of the engine context it is made in (engine_context.h); a handle names a slot plus the
// generation it was issued with, so a handle to something that has since been removed reads as
// empty instead of dangling. Generations are never issued twice in a process, so a handle from
// one table can never name another table's occupant.
#include <cstddef>
#include <cstdint>

#include "platform/core/slot_pool.h"

namespace pk {

class Tracked;
class EngineContext;

struct Handle {
  std::uint32_t index = 0;  // 0 is never issued
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(Handle a, Handle b) = default;
};

class HandleTable {
 public:
  explicit HandleTable(EngineContext* owner);
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  Handle add(Tracked* target);
  void remove(Handle handle);
  Tracked* find(Handle handle) const {
    return slots_.current(handle.index, handle.generation) ? slots_[handle.index] : nullptr;
  }
  std::size_t size() const { return slots_.liveCount(); }
  EngineContext& owner() const { return *owner_; }

  // What `handle` names: looked up in the active context's table first, then in the others
  // (an object made before any engine existed, or kept across from another one).
  static Tracked* get(Handle handle) {
    if (Tracked* t = active().find(handle)) return t;
    return handle ? findElsewhere(handle) : nullptr;
  }
  // Live handles of the active context.
  static std::size_t liveCount() { return active().size(); }
  static HandleTable& active() { return active_ ? *active_ : spareTable(); }

 private:
  friend class EngineContext;
  static HandleTable& spareTable();
  static Tracked* findElsewhere(Handle handle);
  static void forget(HandleTable& table);

  static inline HandleTable* active_ = nullptr;
  EngineContext* owner_;
  SlotPool<Tracked*> slots_;
};

// Base of everything a Ref<T> may point at.
class Tracked {
 public:
  Tracked() : table_(&HandleTable::active()), handle_(table_->add(this)) {}
  virtual ~Tracked() { table_->remove(handle_); }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  Handle handle() const { return handle_; }
  // The engine context this was made in.
  EngineContext& context() const { return table_->owner(); }

 private:
  HandleTable* table_;
  Handle handle_;
};

}  // namespace pk
