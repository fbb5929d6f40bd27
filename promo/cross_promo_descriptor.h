#pragma once
// The promotion descriptor in memory: its version and the promoted apps in display order. The
// field descriptions for the registry are in the source, so readers need no registry.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/codec.h"
#include "promo/optional_string_codec.h"

namespace pk {

struct AppItem {
  std::optional<std::string> AppTitle, IconUrl, Id;

  static void describe(StructBuilder<AppItem>& b);
};

struct CrossPromoDescriptor {
  int AppsCount = 0;
  int Version = 0;
  std::vector<AppItem> Items;

  static void describe(StructBuilder<CrossPromoDescriptor>& b);
};
// The page's descriptor has the same fields.
using MoreAppsDescriptor = CrossPromoDescriptor;

}  // namespace pk
