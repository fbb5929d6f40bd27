#include "platform/core/handle.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine_context.h"

namespace pk {
namespace {

// Every table in the process, for handles that are not the active context's. Never destroyed:
// objects torn down at exit still remove themselves.
std::vector<HandleTable*>& allTables() {
  static auto* tables = new std::vector<HandleTable*>();
  return *tables;
}

// Shared by every table, so that no two tables ever issue the same (index, generation).
std::uint32_t nextGeneration() {
  static std::uint32_t next = 0;
  if (++next == 0) next = 1;
  return next;
}

}  // namespace

HandleTable::HandleTable(EngineContext* owner) : owner_(owner) { allTables().push_back(this); }

HandleTable& HandleTable::spareTable() { return EngineContext::active().handles(); }

Handle HandleTable::add(Tracked* target) {
  const std::uint32_t index = slots_.acquire();
  slots_.setGeneration(index, nextGeneration());
  slots_[index] = target;
  return Handle{index, slots_.generation(index)};
}

void HandleTable::remove(Handle handle) {
  if (!slots_.current(handle.index, handle.generation)) return;
  slots_[handle.index] = nullptr;
  slots_.release(handle.index);
  // Last: it may free the context, and this table with it.
  if (slots_.liveCount() == 0) owner_->tableEmptied();
}

Tracked* HandleTable::findElsewhere(Handle handle) {
  const HandleTable* skip = &active();
  for (const HandleTable* t : allTables())
    if (t != skip)
      if (Tracked* found = t->find(handle)) return found;
  return nullptr;
}

void HandleTable::forget(HandleTable& table) {
  auto& tables = allTables();
  tables.erase(std::remove(tables.begin(), tables.end(), &table), tables.end());
}

}  // namespace pk
