#pragma once
// Slots reused through a free list, each with a generation that changes when the slot is
// released, so an id kept from an earlier occupant never reaches the next one. Object handles
// and routines both name their entries by (index, generation) this way. Index 0 is never
// issued: a zero index means "none".
#include <cstdint>
#include <vector>

namespace pk {

template <class T>
class SlotPool {
 public:
  // A free slot, reused when one was released, else a new one. Its value is as the last
  // occupant left it (or value-initialised): the caller sets what it needs.
  std::uint32_t acquire() {
    std::uint32_t index = freeHead_;
    if (index != 0) {
      freeHead_ = slots_[index].nextFree;
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[index].nextFree = 0;
    ++live_;
    return index;
  }
  // Ends the current occupancy: the generation moves on (never to 0) and the slot is free.
  // The caller releases each acquired slot once.
  void release(std::uint32_t index) {
    Slot& s = slots_[index];
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = freeHead_;
    freeHead_ = index;
    --live_;
  }
  // Whether (index, generation) names the slot's current occupant.
  bool current(std::uint32_t index, std::uint32_t generation) const {
    return index != 0 && index < slots_.size() && slots_[index].generation == generation;
  }
  std::uint32_t generation(std::uint32_t index) const { return slots_[index].generation; }
  // Gives an acquired slot's occupancy a generation chosen by the caller (never 0), for
  // generations unique beyond this pool.
  void setGeneration(std::uint32_t index, std::uint32_t generation) {
    slots_[index].generation = generation;
  }
  T& operator[](std::uint32_t index) { return slots_[index].value; }
  const T& operator[](std::uint32_t index) const { return slots_[index].value; }
  // One past the highest index ever issued (slots 1 .. end()-1 exist, live or free).
  std::uint32_t end() const { return static_cast<std::uint32_t>(slots_.size()); }
  std::size_t liveCount() const { return live_; }

 private:
  struct Slot {
    T value{};
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
  };
  std::vector<Slot> slots_{1};
  std::uint32_t freeHead_ = 0;
  std::size_t live_ = 0;
};

}  // namespace pk
