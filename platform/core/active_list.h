#pragma once
// ActiveList<T>: the components of one kind that are live right now (enabled on active objects),
// kept by the components themselves from onEnable/onDisable, so a renderer walks exactly what is
// active instead of searching the scenes. Unordered (removal swaps the last one in).
//
// Each engine context keeps its own lists: a component joins and leaves the list of the context
// it was made in, and items() is the list of the engine being run. Types that are not Tracked
// (no context of their own) use the active context's list.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/engine_context.h"

namespace pk {

template <class T>
class ActiveList {
 public:
  static void add(T* item, std::int32_t& slot) {
    if (slot >= 0) return;
    auto& v = contextOf(item).template liveList<T>();
    slot = static_cast<std::int32_t>(v.size());
    v.push_back(item);
  }
  static void remove(T* item, std::int32_t& slot, std::int32_t T::*slotMember) {
    if (slot < 0) return;
    auto& v = contextOf(item).template liveList<T>();
    const auto at = static_cast<std::size_t>(slot);
    v[at] = v.back();
    v[at]->*slotMember = slot;
    v.pop_back();
    slot = -1;
  }
  // For types without a context of their own.
  static void remove(std::int32_t& slot,
                     std::int32_t T::*slotMember) requires(!std::is_base_of_v<Tracked, T>) {
    remove(nullptr, slot, slotMember);
  }
  static const std::vector<T*>& items() {
    return EngineContext::active().template liveListOrEmpty<T>();
  }

 private:
  static EngineContext& contextOf(const T* item) {
    if constexpr (std::is_base_of_v<Tracked, T>)
      return item->context();
    else
      return EngineContext::active();
  }
};

}  // namespace pk
