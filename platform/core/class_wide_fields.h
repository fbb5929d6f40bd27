#pragma once
// ClassWideFields: the one owner of the game's class-wide fields (the static members scenes
// and scripts reach by name, such as a screen's `instance`). Each is enrolled once, when its
// type is registered, with the value it had then; a relaunch puts every one back to it. The
// registry only describes them (get and set by name); putting them back is this class's job.
#include <functional>
#include <utility>
#include <vector>

namespace pk {

class ClassWideFields {
 public:
  // Remembers `variable` and its value now; a variable already enrolled keeps its first value.
  template <class F>
  void enrol(F* variable) {
    for (const Entry& e : entries_)
      if (e.address == variable) return;
    entries_.push_back({variable, [variable, initial = *variable] { *variable = initial; }});
  }
  // Every enrolled field back to its enrolment value, in enrolment order.
  void relaunch() const {
    for (const Entry& e : entries_) e.restore();
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const void* address;
    std::function<void()> restore;
  };
  std::vector<Entry> entries_;
};

}  // namespace pk
