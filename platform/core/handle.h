#pragma once
// Generation-checked handles. Every object and component registers itself in one process-wide
// table; a handle names a slot plus the generation it was issued with, so a handle to something
// that has since been removed reads as empty instead of dangling.
#include <cstdint>
#include <vector>

namespace pk {

class Tracked;

struct Handle {
  std::uint32_t index = 0;  // 0 is never issued
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(Handle a, Handle b) = default;
};

struct HandleSlot {
  Tracked* target = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t nextFree = 0;
};

class HandleTable {
 public:
  static Handle add(Tracked* target);
  static void remove(Handle handle);
  static Tracked* get(Handle handle) {
    if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.index];
    return s.generation == handle.generation ? s.target : nullptr;
  }
  static std::size_t liveCount() { return live_; }

 private:
  using Slot = HandleSlot;
  static inline std::vector<Slot> slots_{Slot{}};
  static inline std::uint32_t freeHead_ = 0;
  static inline std::size_t live_ = 0;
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
