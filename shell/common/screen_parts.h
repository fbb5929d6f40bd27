#pragma once
// The small steps every screen repeats on its scene references: show or hide one that may be
// unset, reach an entry of a settings list by an index that may be out of range, and show
// exactly one entry of a list.
#include <cstddef>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace screen {

// An unset reference is left alone: a scene may omit any panel.
inline void show(const pk::Ref<pk::Object>& o, bool on) {
  if (o) o->setActive(on);
}

inline bool inRange(std::size_t size, long long i) {
  return i >= 0 && static_cast<unsigned long long>(i) < size;
}

// Entry i of a list of references, or nullptr when i is outside it or the entry is unset.
template <class T>
T* at(const std::vector<pk::Ref<T>>& list, long long i) {
  return inRange(list.size(), i) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

// Entry i of a list of values, or nullptr when i is outside it.
template <class T>
const T* at(const std::vector<T>& list, long long i) {
  return inRange(list.size(), i) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

// Hides every entry, then shows entry `index` (none when it is outside the list). The shown one
// is hidden first too, so it is enabled afresh, as panels that rebuild on enable expect.
inline void showOnly(const std::vector<pk::Ref<pk::Object>>& list, long long index) {
  for (const auto& o : list) show(o, false);
  if (pk::Object* o = at(list, index)) o->setActive(true);
}

}  // namespace screen
