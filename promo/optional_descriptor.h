#pragma once
#include "platform/core/registry.h"
#include "promo/cross_promo_descriptor.h"

namespace pk {

// A handler's descriptor in use, or none (nothing cached, or the cache did not parse). Reads
// back as null when none, so `_currentDesc.Version` is only there while a descriptor is.
struct OptionalDescriptor : std::optional<CrossPromoDescriptor> {
  using std::optional<CrossPromoDescriptor>::optional;
  using std::optional<CrossPromoDescriptor>::operator=;
  static void describe(StructBuilder<OptionalDescriptor>&) {}
};

template <>
struct Codec<OptionalDescriptor> {
  static constexpr FieldKind kind = FieldKind::Struct;
  static constexpr bool holdsRefs = false;
  static const TypeInfo& info() { return Codec<CrossPromoDescriptor>::info(); }
  static bool fromJson(const nlohmann::json&, OptionalDescriptor&, LoadContext&, std::string& err) {
    err = "the descriptor in use is read from the cache, not from the scene";
    return false;
  }
  static Value toValue(const OptionalDescriptor& v) {
    return v ? Codec<CrossPromoDescriptor>::toValue(*v) : Value();
  }
  static bool fromValue(const Value& v, OptionalDescriptor& out, std::string& err) {
    if (v.isNull()) return out.reset(), true;
    CrossPromoDescriptor d;
    if (!Codec<CrossPromoDescriptor>::fromValue(v, d, err)) return false;
    out = std::move(d);
    return true;
  }
  static void remap(OptionalDescriptor&, const Remapper&) {}
};

}  // namespace pk
