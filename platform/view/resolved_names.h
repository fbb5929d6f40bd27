#pragma once
// The renderer's ids for names in the model (sprites, textures), kept by the view rather than in
// the components. An id depends on its name alone; entries are remembered in the order the view
// visits named elements, so a frame that draws what the last one drew finds each name where it
// left it and pays one string comparison, no lookup. A renamed or reordered element is resolved
// again.
#include <cstdint>
#include <string>
#include <vector>

namespace pk {

class ResolvedNames {
 public:
  // Call once per frame, before the first get.
  void restart() { next_ = 0; }

  // The id of the frame's next named element; `resolve(name)` runs only when the entry in this
  // place holds another name.
  template <class Resolve>
  std::uint32_t get(const std::string& name, Resolve&& resolve) {
    if (next_ == entries_.size()) entries_.push_back({name, resolve(name)});
    Entry& e = entries_[next_++];
    if (e.name != name) {
      e.name = name;
      e.id = resolve(name);
    }
    return e.id;
  }

 private:
  struct Entry {
    std::string name;
    std::uint32_t id = 0;
  };
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
};

}  // namespace pk
