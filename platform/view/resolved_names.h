#pragma once
// The renderer's ids for names in the model (sprites, textures), kept by the view rather than in
// the components. Entries are remembered in the order the view visits elements: a frame that
// draws what the last one drew finds each entry where it left it and pays a handle and a name
// comparison, no lookup; an element that moved or was renamed is resolved again.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/handle.h"

namespace pk {

class ResolvedNames {
 public:
  // Call once per frame, before the first get.
  void restart() { next_ = 0; }

  // The id for `owner`'s `name`; `resolve(name)` runs only when the entry does not match.
  template <class Resolve>
  std::uint32_t get(Handle owner, const std::string& name, Resolve&& resolve) {
    if (next_ == entries_.size()) entries_.emplace_back();
    Entry& e = entries_[next_++];
    if (e.owner != owner || e.name != name) {
      e.owner = owner;
      e.name = name;
      e.id = resolve(name);
    }
    return e.id;
  }

 private:
  struct Entry {
    Handle owner;  // an empty handle matches no live element
    std::string name;
    std::uint32_t id = 0;
  };
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
};

}  // namespace pk
