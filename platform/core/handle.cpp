#include "platform/core/handle.h"

namespace pk {

Handle HandleTable::add(Tracked* target) {
  std::uint32_t index;
  if (freeHead_ != 0) {
    index = freeHead_;
    freeHead_ = slots_[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  Slot& s = slots_[index];
  s.target = target;
  s.nextFree = 0;
  ++live_;
  return Handle{index, s.generation};
}

void HandleTable::remove(Handle handle) {
  if (handle.index == 0 || handle.index >= slots_.size()) return;
  Slot& s = slots_[handle.index];
  if (s.generation != handle.generation) return;
  s.target = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  s.nextFree = freeHead_;
  freeHead_ = handle.index;
  --live_;
}

}  // namespace pk
