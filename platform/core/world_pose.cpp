#include "platform/core/world_pose.h"

#include <memory>
#include <new>
#include <vector>

namespace pk {
namespace {

union Slot {
  Slot() : next(nullptr) {}
  WorldPose pose;
  Slot* next;  // while free
};

struct Pool {
  static constexpr int kBlock = 256;
  std::vector<std::unique_ptr<Slot[]>> blocks;
  Slot* free = nullptr;

  void grow() {
    blocks.push_back(std::make_unique<Slot[]>(kBlock));
    Slot* block = blocks.back().get();
    for (int i = kBlock - 1; i >= 0; --i) {
      block[i].next = free;
      free = &block[i];
    }
  }
};

Pool& pool() {
  // Never destroyed: objects held by other statics may go after it.
  static Pool* p = new Pool;
  return *p;
}

}  // namespace

WorldPose* WorldPoses::take() {
  Pool& p = pool();
  if (!p.free) p.grow();
  Slot* s = p.free;
  p.free = s->next;
  return new (&s->pose) WorldPose;  // default-initialised: nothing written
}

void WorldPoses::give(WorldPose* pose) {
  Pool& p = pool();
  Slot* s = reinterpret_cast<Slot*>(pose);  // a union shares its members' address
  s->next = p.free;
  p.free = s;
}

}  // namespace pk
