/*
 * Keeps type descriptions by name and walks their field and operation lists for lookup, copying
 * and reference remapping. Each typeInfoOf slot taken over is recorded as a claim, which the
 * destructor undoes.
 */
#include "platform/core/registry.h"

namespace pk {

Registry::Registry() {
  // Without a slot, typeInfoOf<Object>() is left untouched; objectType() gives access instead.
  TypeInfo& t = emplace("Object", nullptr);
  t.isObjectType = true;
  t.isInstance = [](const Tracked* p) { return dynamic_cast<const Object*>(p) != nullptr; };
  TypeBuilder<Object> b(t);
  b.op("SetActive", &Object::setActive);
  objectType_ = &t;
}

// A slot since claimed by another registry no longer equals mine and is left alone.
Registry::~Registry() {
  // Latest claim first, so a registry made inside another's lifetime hands the slots back.
  for (auto it = claims_.rbegin(); it != claims_.rend(); ++it)
    if (*it->slot == it->mine) *it->slot = it->previous;
}

TypeInfo& Registry::emplace(const char* name, const TypeInfo** slot) {
  auto& entry = types_[name];
  if (!entry) {
    entry = std::make_unique<TypeInfo>();
    entry->name = name;
  }
  if (slot) {
    claims_.push_back({slot, *slot, entry.get()});
    *slot = entry.get();
  }
  return *entry;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> Registry::types() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, t] : types_) out.push_back(t.get());
  return out;
}

// The first match wins, and the pointer is invalidated if fields reallocates.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::findOp(std::string_view n) const {
  for (const OpInfo& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

// Copied references keep their old targets until remapFields runs on dst.
void TypeInfo::copyFields(void* dst, const void* src) const {
  for (const FieldInfo& f : fields)
    if (!f.isStatic) f.copy(dst, src);
}

void TypeInfo::remapFields(void* owner, const Remapper& map) const {
  // Fields that cannot hold references have an empty remap, and calling it would throw.
  for (const FieldInfo& f : fields)
    if (f.remap) f.remap(owner, map);
}

}  // namespace pk
