#pragma once
// Value: what crosses the registry boundary — field reads and writes, operation arguments and
// results, binding arguments, console queries.
#include <glm/glm.hpp>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/handle.h"

namespace pk {

// A reference to an object or component, by handle; empty handle = null.
struct ObjectHandle {
  Handle handle;
  friend bool operator==(ObjectHandle a, ObjectHandle b) = default;
};

struct Value;
using ValueList = std::vector<Value>;

struct Color {
  glm::vec4 rgba{1.0f};
  friend bool operator==(const Color& a, const Color& b) = default;
};

struct Value {
  using Storage = std::variant<std::monostate, bool, int, float, double, std::string, glm::vec2,
                               glm::vec3, Color, ObjectHandle, ValueList>;
  Storage v;

  Value() = default;
  template <class T>
  requires std::is_constructible_v<Storage, T&&> Value(T&& x) : v(std::forward<T>(x)) {}
  Value(const char* s) : v(std::string(s)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(v); }
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(v);
  }
  template <class T>
  const T* as() const {
    return std::get_if<T>(&v);
  }
  // Numeric view of bool/int/float/double; false when not numeric.
  bool toDouble(double& out) const;
};

// Console form: shortest round-trip numbers, true/false, null, vectors as "x y z".
std::string formatValue(const Value& value);
const char* valueKindName(const Value& value);

}  // namespace pk
