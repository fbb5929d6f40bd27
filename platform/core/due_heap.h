#pragma once
// Entries ordered by due time, ties in the order they were pushed: delayed calls and routines
// waiting on game time both fire from one of these.
#include <cstdint>
#include <queue>
#include <vector>

namespace pk {

template <class Payload>
class DueHeap {
 public:
  struct Entry {
    double due;
    std::uint64_t seq;
    Payload payload;
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };

  void push(double due, const Payload& payload) { heap_.push({due, nextSeq_++, payload}); }
  // Puts back an entry taken off earlier, keeping its place among entries of the same due time.
  void putBack(const Entry& entry) { heap_.push(entry); }
  // Whether the earliest entry is due at `now`.
  bool hasDue(double now) const { return !heap_.empty() && heap_.top().due <= now; }
  Entry pop() {
    Entry e = heap_.top();
    heap_.pop();
    return e;
  }
  std::size_t size() const { return heap_.size(); }
  bool empty() const { return heap_.empty(); }
  void clear() { heap_ = {}; }

 private:
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace pk
