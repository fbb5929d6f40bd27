#pragma once
// The promotion descriptor in memory: its version and the promoted apps in display order.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/registry.h"
#include "promo/optional_string_codec.h"

namespace pk {

struct AppItem {
  std::optional<std::string> AppTitle, IconUrl, Id;

  static void describe(StructBuilder<AppItem>& b) {
    b.field("AppTitle", &AppItem::AppTitle)
        .field("IconUrl", &AppItem::IconUrl)
        .field("Id", &AppItem::Id);
  }
};

struct CrossPromoDescriptor {
  int AppsCount = 0;
  int Version = 0;
  std::vector<AppItem> Items;

  static void describe(StructBuilder<CrossPromoDescriptor>& b) {
    b.field("AppsCount", &CrossPromoDescriptor::AppsCount)
        .field("Version", &CrossPromoDescriptor::Version)
        .field("Items", &CrossPromoDescriptor::Items);
  }
};
// The page's descriptor has the same fields.
using MoreAppsDescriptor = CrossPromoDescriptor;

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
