#pragma once
// A string that may be absent (a descriptor key that is missing): reads back as null then.
#include <optional>
#include <string>

#include "platform/core/codec.h"

namespace pk {

template <>
struct Codec<std::optional<std::string>> {
  static constexpr FieldKind kind = FieldKind::String;
  static bool fromJson(const nlohmann::json& j, std::optional<std::string>& out, LoadContext&,
                       std::string& err) {
    if (j.is_null()) return out.reset(), true;
    if (!j.is_string()) return err = "expected a string or null", false;
    out = j.get<std::string>();
    return true;
  }
  static Value toValue(const std::optional<std::string>& v) { return v ? Value(*v) : Value(); }
  static bool fromValue(const Value& v, std::optional<std::string>& out, std::string& err) {
    if (v.isNull()) return out.reset(), true;
    auto* s = v.as<std::string>();
    if (!s) return err = "expected a string", false;
    out = *s;
    return true;
  }
  static void remap(std::optional<std::string>&, const Remapper&) {}
};

}  // namespace pk
