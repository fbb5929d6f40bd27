#pragma once
// ActiveList<T>: the components of one kind that are live right now (enabled on active objects),
// kept by the components themselves from onEnable/onDisable, so a renderer walks exactly what is
// active instead of searching the scenes. Unordered (removal swaps the last one in).
#include <cstdint>
#include <vector>

namespace pk {

template <class T>
class ActiveList {
 public:
  static void add(T* item, std::int32_t& slot) {
    if (slot >= 0) return;
    slot = static_cast<std::int32_t>(items().size());
    items().push_back(item);
  }
  static void remove(std::int32_t& slot, std::int32_t T::*slotMember) {
    if (slot < 0) return;
    auto& v = items();
    const auto at = static_cast<std::size_t>(slot);
    v[at] = v.back();
    v[at]->*slotMember = slot;
    v.pop_back();
    slot = -1;
  }
  // Never destroyed: a game or a stage torn down at process exit may still disable components
  // after the statics of this translation unit are gone; the list must outlive them all.
  static std::vector<T*>& items() {
    static auto* list = new std::vector<T*>();
    return *list;
  }
};

}  // namespace pk
