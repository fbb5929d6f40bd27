/*
 * Adds and removes entries in the shared handle table; removing a stale handle does nothing, so a
 * reused slot keeps its new occupant.
 */
#include "platform/core/handle.h"

namespace pk {

Handle HandleTable::add(Tracked* target) {
  const std::uint32_t index = slots_.acquire();
  slots_[index] = target;
  return Handle{index, slots_.generation(index)};
}

void HandleTable::remove(Handle handle) {
  if (!slots_.current(handle.index, handle.generation)) return;
  slots_[handle.index] = nullptr;
  slots_.release(handle.index);
}

}  // namespace pk
