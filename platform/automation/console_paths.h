#pragma once
// Paths to the game's data: Type[#N].field[index].member... A type names its live instance (or
// its class-wide fields), a field reads through the registry, an index picks a list element and
// a member reads into a plain struct or the object a reference points at.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/automation/console_session.h"
#include "platform/core/codec.h"
#include "platform/core/value.h"

namespace pk {

class Component;
struct FieldInfo;

struct ResolvedPath {
  Value value;
  // Writable places: a field of an owner (component or class-wide), or a list element or a
  // plain-struct member inside it, `steps` down its value (element and member indices) ...
  const FieldInfo* field = nullptr;
  void* owner = nullptr;
  std::vector<std::size_t> steps;
  FieldKind kind = FieldKind::Int;  // what is found there
  // ... or a member of a referenced object.
  std::string member;
  Value memberOf;  // the reference the member belongs to
};

ResolvedPath resolvePath(ConsoleSession& s, const std::string& path);
void setPath(ConsoleSession& s, const std::string& path, const std::string& text);

// "Type#N" -> "Type" and N (1 without a '#'); false when N is not a positive whole number.
bool splitInstance(const std::string& name, std::string& typeName, int& ordinal);
// The Nth instance of a type, live ones (active and enabled) first, in hierarchy order.
Component* liveInstance(ConsoleSession& s, const TypeInfo& type, int ordinal);

}  // namespace pk
