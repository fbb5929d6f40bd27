#pragma once
// Reads a promotion descriptor's JSON text. "Version" is a number or a string holding a decimal
// integer, read as a 32-bit signed integer (0 when missing, non-numeric or out of range); the
// apps are the array under the list key followed by the platform suffix; a missing string key of
// an app is absent. A text over the byte cap or nested deeper than the depth limit is refused
// before it is parsed, and nothing thrown by the JSON library escapes.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "promo/cross_promo_descriptor.h"

namespace pk {

struct DescriptorLimits {
  std::size_t maxBytes = std::size_t(1) << 20;
  int maxDepth = 32;
  // Apps taken from one list: each costs an icon download and its cache file.
  std::size_t maxApps = 32;
};

namespace DescriptorReader {

// The deepest nesting of arrays and objects in a JSON text (strings skipped); stops counting
// once past `limit`.
int nestingDepth(std::string_view text, int limit);
// nullopt (with `error` set) when the text is refused or is not a JSON value whose top level
// can be indexed by key.
std::optional<CrossPromoDescriptor> parse(std::string_view text, std::string_view listKey,
                                          std::string& error, const DescriptorLimits& limits = {},
                                          std::size_t* listedApps = nullptr);
AppItem parseItem(const nlohmann::json& node);
int readVersion(const nlohmann::json& value);

}  // namespace DescriptorReader

}  // namespace pk
