#pragma once
// The members a path reads and writes on a referenced object: its own (.active, .name,
// .position ...), its UI parts' (.text, .value, .fill ...) and any registered field of a
// component on it.
#include <string>

#include "platform/core/value.h"

namespace pk {

class Component;
class Object;

// The object a reference value points at (a component's object for a component reference).
Object* objectOf(const Value& v);
// The component a reference value points at; null for an object reference.
Component* componentOf(const Value& v);

Value readMember(const Value& ref, const std::string& member);
void writeMember(const Value& ref, const std::string& member, const std::string& text);

}  // namespace pk
