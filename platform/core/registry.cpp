#include "platform/core/registry.h"

namespace pk {

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

Registry::Registry() {
  TypeInfo& t = emplace("Object");
  t.isObjectType = true;
  t.isInstance = [](const Tracked* p) { return dynamic_cast<const Object*>(p) != nullptr; };
  TypeBuilder<Object> b(t);
  b.op("SetActive", &Object::setActive);
  objectType_ = &t;
}

TypeInfo& Registry::emplace(const char* name) {
  auto& slot = types_[name];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->name = name;
  }
  return *slot;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

void Registry::resetStatics() const {
  for (const auto& [name, t] : types_)
    for (const FieldInfo& f : t->fields)
      if (f.reset) f.reset();
}

std::vector<const TypeInfo*> Registry::types() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, t] : types_) out.push_back(t.get());
  return out;
}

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

void TypeInfo::copyFields(void* dst, const void* src) const {
  for (const FieldInfo& f : fields)
    if (!f.isStatic) f.copy(dst, src);
}

void TypeInfo::remapFields(void* owner, const Remapper& map) const {
  for (const FieldInfo& f : fields)
    if (f.remap) f.remap(owner, map);
}

}  // namespace pk
