#pragma once
// TriggerPairIndex: where a (body, trigger) pair sits in the physics world's list of touching
// pairs, found in constant time instead of by walking the list for every contact of a step.
// Open addressing over a power-of-two table; it grows (the only allocation) when half full.
// The world rebuilds it whenever pairs leave its list, so the positions are always current.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pk {

class Collider;

class TriggerPairIndex {
 public:
  static constexpr std::size_t npos = ~std::size_t{0};

  explicit TriggerPairIndex(std::size_t expected = 64) { resize(expected); }

  std::size_t find(const Collider* body, const Collider* trigger) const {
    for (std::size_t i = slotOf(body, trigger);; i = (i + 1) & mask_) {
      const Entry& e = table_[i];
      if (!e.body) return npos;
      if (e.body == body && e.trigger == trigger) return e.position;
    }
  }
  void insert(const Collider* body, const Collider* trigger, std::size_t position) {
    if ((count_ + 1) * 2 > table_.size()) grow();
    place(body, trigger, position);
  }
  void clear() {
    for (Entry& e : table_) e = Entry{};
    count_ = 0;
  }
  std::size_t size() const { return count_; }

 private:
  struct Entry {
    const Collider* body = nullptr;
    const Collider* trigger = nullptr;
    std::size_t position = 0;
  };
  std::size_t slotOf(const Collider* body, const Collider* trigger) const {
    auto h =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(body)) * 0x9E3779B97F4A7C15u;
    h ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(trigger)) + (h >> 29);
    h *= 0xBF58476D1CE4E5B9u;
    return static_cast<std::size_t>(h >> 32) & mask_;
  }
  void place(const Collider* body, const Collider* trigger, std::size_t position) {
    std::size_t i = slotOf(body, trigger);
    while (table_[i].body) i = (i + 1) & mask_;
    table_[i] = Entry{body, trigger, position};
    ++count_;
  }
  void resize(std::size_t expected) {
    std::size_t n = 16;
    while (n < expected * 2) n *= 2;
    table_.assign(n, Entry{});
    mask_ = n - 1;
    count_ = 0;
  }
  void grow() {
    std::vector<Entry> old;
    old.swap(table_);
    resize(old.size());
    for (const Entry& e : old)
      if (e.body) place(e.body, e.trigger, e.position);
  }

  std::vector<Entry> table_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace pk
