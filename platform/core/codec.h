#pragma once
// Field codecs: how each field type of the registry is read from scene JSON, turned into a
// Value and back, copied by instantiate, and remapped when a copy's references must point
// into the copy.
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/ref.h"
#include "platform/core/value.h"

namespace pk {

struct TypeInfo;
class Registry;
class Object;
class Component;

enum class FieldKind { Bool, Int, Float, String, Enum, Vec2, Vec3, Color, Ref, List, Struct };

// What the loader offers to codecs: deferred reference resolution by path.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Resolves `path` once every object of the file exists; `type` null means an Object is
  // wanted, else the first component of that type on the object found.
  virtual void deferReference(std::string path, const TypeInfo* type,
                              std::function<void(Tracked*)> assign) = 0;
  // The types the file may name (bindings name a type and an operation).
  virtual const Registry& registry() const = 0;
};

// Maps a handle inside a copied tree to its copy; anything else maps to itself.
using Remapper = std::function<Tracked*(Handle)>;

template <class T>
const TypeInfo* typeInfoOf();  // registry.h; null while T is unregistered

template <class T, class = void>
struct Codec;

namespace detail {
inline bool jsonNumber(const nlohmann::json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}
}  // namespace detail

template <>
struct Codec<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
  static bool fromJson(const nlohmann::json& j, bool& out, LoadContext&, std::string& err) {
    if (!j.is_boolean()) return err = "expected true or false", false;
    out = j.get<bool>();
    return true;
  }
  static Value toValue(bool v) { return Value(v); }
  static bool fromValue(const Value& v, bool& out, std::string& err) {
    if (auto* b = v.as<bool>()) return out = *b, true;
    if (auto* i = v.as<int>(); i && (*i == 0 || *i == 1)) return out = *i == 1, true;
    if (auto* s = v.as<std::string>()) {
      if (*s == "true" || *s == "1") return out = true, true;
      if (*s == "false" || *s == "0") return out = false, true;
    }
    return err = "expected true or false", false;
  }
  static void remap(bool&, const Remapper&) {}
};

template <>
struct Codec<int> {
  static constexpr FieldKind kind = FieldKind::Int;
  static bool fromJson(const nlohmann::json& j, int& out, LoadContext&, std::string& err) {
    if (!j.is_number_integer()) return err = "expected an integer", false;
    auto x = j.get<long long>();
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
      return err = "integer out of range", false;
    out = static_cast<int>(x);
    return true;
  }
  static Value toValue(int v) { return Value(v); }
  static bool fromValue(const Value& v, int& out, std::string& err);
  static void remap(int&, const Remapper&) {}
};

template <>
struct Codec<float> {
  static constexpr FieldKind kind = FieldKind::Float;
  static bool fromJson(const nlohmann::json& j, float& out, LoadContext&, std::string& err) {
    double d;
    if (!detail::jsonNumber(j, d)) return err = "expected a number", false;
    out = static_cast<float>(d);
    return true;
  }
  static Value toValue(float v) { return Value(v); }
  static bool fromValue(const Value& v, float& out, std::string& err);
  static void remap(float&, const Remapper&) {}
};

template <>
struct Codec<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static bool fromJson(const nlohmann::json& j, std::string& out, LoadContext&, std::string& err) {
    if (!j.is_string()) return err = "expected a string", false;
    out = j.get<std::string>();
    return true;
  }
  static Value toValue(const std::string& v) { return Value(v); }
  static bool fromValue(const Value& v, std::string& out, std::string& err);
  static void remap(std::string&, const Remapper&) {}
};

bool parseFloats(const nlohmann::json& j, float* out, int n, std::string& err);
bool parseFloats(const Value& v, float* out, int n, std::string& err);

template <>
struct Codec<glm::vec2> {
  static constexpr FieldKind kind = FieldKind::Vec2;
  static bool fromJson(const nlohmann::json& j, glm::vec2& out, LoadContext&, std::string& err) {
    return parseFloats(j, &out.x, 2, err);
  }
  static Value toValue(const glm::vec2& v) { return Value(v); }
  static bool fromValue(const Value& v, glm::vec2& out, std::string& err) {
    return parseFloats(v, &out.x, 2, err);
  }
  static void remap(glm::vec2&, const Remapper&) {}
};

template <>
struct Codec<glm::vec3> {
  static constexpr FieldKind kind = FieldKind::Vec3;
  static bool fromJson(const nlohmann::json& j, glm::vec3& out, LoadContext&, std::string& err) {
    return parseFloats(j, &out.x, 3, err);
  }
  static Value toValue(const glm::vec3& v) { return Value(v); }
  static bool fromValue(const Value& v, glm::vec3& out, std::string& err) {
    return parseFloats(v, &out.x, 3, err);
  }
  static void remap(glm::vec3&, const Remapper&) {}
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa", or a name
// ("white", "green", "red", ...).
bool parseColor(const nlohmann::json& j, Color& out, std::string& err);
bool parseColor(const Value& v, Color& out, std::string& err);

template <>
struct Codec<Color> {
  static constexpr FieldKind kind = FieldKind::Color;
  static bool fromJson(const nlohmann::json& j, Color& out, LoadContext&, std::string& err) {
    return parseColor(j, out, err);
  }
  static Value toValue(const Color& v) { return Value(v); }
  static bool fromValue(const Value& v, Color& out, std::string& err) {
    return parseColor(v, out, err);
  }
  static void remap(Color&, const Remapper&) {}
};

// Checks that `target` is an Object (when T is Object) or a component of T's type.
bool refTargetMatches(Tracked* target, const TypeInfo* type);

template <class T>
struct Codec<Ref<T>> {
  static constexpr FieldKind kind = FieldKind::Ref;
  static const TypeInfo* refType() {
    if constexpr (std::is_same_v<T, Object>)
      return nullptr;
    else
      return typeInfoOf<T>();
  }
  static bool fromJson(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx, std::string& err) {
    if (j.is_null()) return out.reset(), true;
    if (!j.is_string()) return err = "expected a reference path string or null", false;
    std::string path = j.get<std::string>();
    if (path.empty()) return out.reset(), true;
    Ref<T>* slot = &out;
    ctx.deferReference(std::move(path), refType(),
                       [slot](Tracked* t) { *slot = Ref<T>(static_cast<T*>(t)); });
    return true;
  }
  static Value toValue(const Ref<T>& v) { return Value(ObjectHandle{v.handle()}); }
  static bool fromValue(const Value& v, Ref<T>& out, std::string& err) {
    if (v.isNull()) return out.reset(), true;
    auto* h = v.as<ObjectHandle>();
    if (!h) return err = "expected a reference", false;
    Tracked* t = HandleTable::get(h->handle);
    if (!t) return out.reset(), true;
    if (!refTargetMatches(t, refType())) return err = "reference of the wrong type", false;
    out = Ref<T>(static_cast<T*>(t));
    return true;
  }
  static void remap(Ref<T>& v, const Remapper& map) {
    if (!v.handle()) return;
    v = Ref<T>(static_cast<T*>(map(v.handle())));
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static constexpr FieldKind kind = FieldKind::List;
  static bool fromJson(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx,
                       std::string& err) {
    if (!j.is_array()) return err = "expected an array", false;
    out.clear();
    out.resize(j.size());  // sized once: deferred references point into it
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!Codec<T>::fromJson(j[i], out[i], ctx, err)) {
        err = "[" + std::to_string(i) + "]: " + err;
        return false;
      }
    }
    return true;
  }
  static Value toValue(const std::vector<T>& v) {
    ValueList list;
    list.reserve(v.size());
    for (const T& x : v) list.push_back(Codec<T>::toValue(x));
    return Value(std::move(list));
  }
  static bool fromValue(const Value& v, std::vector<T>& out, std::string& err) {
    auto* list = v.as<ValueList>();
    if (!list) return err = "expected a list", false;
    std::vector<T> tmp(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
      if (!Codec<T>::fromValue((*list)[i], tmp[i], err)) return false;
    out = std::move(tmp);
    return true;
  }
  static void remap(std::vector<T>& v, const Remapper& map) {
    for (T& x : v) Codec<T>::remap(x, map);
  }
};

// Enums read and write by name. An enum becomes a field type by giving its name table next to
// its declaration; names are matched once, at load or when the console sets one:
//   template <>
//   struct EnumNames<TextAlignment> {
//     static constexpr EnumName<TextAlignment> table[] = {{TextAlignment::Left, "left"}, ...};
//   };
template <class E>
struct EnumName {
  E value;
  const char* name;
};
template <class E>
struct EnumNames;
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::table;
};

// The name `value` has in its table (the first entry's name when it is not listed).
template <NamedEnum E>
const char* enumName(E value) {
  for (const EnumName<E>& n : EnumNames<E>::table)
    if (n.value == value) return n.name;
  return EnumNames<E>::table[0].name;
}

namespace detail {
// "unknown name "centre"; allowed: "left", "center", "right"" (or "expected a name; allowed:
// ..." when `given` is null): the allowed names are listed so a typo is fixed at a glance.
std::string enumNameError(const std::string* given, std::span<const char* const> allowed);

template <NamedEnum E>
bool enumFromName(std::string_view name, E& out, std::string& err) {
  for (const EnumName<E>& n : EnumNames<E>::table)
    if (name == n.name) return out = n.value, true;
  constexpr std::size_t count = std::size(EnumNames<E>::table);
  const char* names[count];
  for (std::size_t i = 0; i < count; ++i) names[i] = EnumNames<E>::table[i].name;
  const std::string given(name);
  err = enumNameError(&given, names);
  return false;
}
template <NamedEnum E>
std::string enumExpected() {
  constexpr std::size_t count = std::size(EnumNames<E>::table);
  const char* names[count];
  for (std::size_t i = 0; i < count; ++i) names[i] = EnumNames<E>::table[i].name;
  return enumNameError(nullptr, names);
}
}  // namespace detail

template <NamedEnum E>
struct Codec<E> {
  static constexpr FieldKind kind = FieldKind::Enum;
  static bool fromJson(const nlohmann::json& j, E& out, LoadContext&, std::string& err) {
    if (!j.is_string()) return err = detail::enumExpected<E>(), false;
    return detail::enumFromName(j.get_ref<const std::string&>(), out, err);
  }
  static Value toValue(E v) { return Value(std::string(enumName(v))); }
  static bool fromValue(const Value& v, E& out, std::string& err) {
    if (auto* s = v.as<std::string>()) return detail::enumFromName(*s, out, err);
    return err = detail::enumExpected<E>(), false;
  }
  static void remap(E&, const Remapper&) {}
};

// Plain structs describe their fields with `static void describe(StructBuilder<T>&)`.
template <class T>
class StructBuilder;
template <class T>
concept DescribedStruct = requires(StructBuilder<T>& b) {
  T::describe(b);
};

}  // namespace pk
