/*
 * Turns a descriptor's JSON text into a CrossPromoDescriptor. The byte size is checked first, then
 * the bracket depth, and only then is the JSON tree built, from which the version and the apps are
 * read. A fault in the document as a whole ends in nullopt with an error text, while a bad version
 * or app field just falls back to 0 or an absent string.
 */
#include "promo/descriptor_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/json_limits.h"

namespace pk::DescriptorReader {

int nestingDepth(std::string_view text, int limit) {
  // The engine's scan, so a descriptor and a scene file count brackets the same way.
  const auto deepest = jsonNestingDepth(text, limit < 0 ? 0 : static_cast<std::size_t>(limit));
  // Capped before the cast: a depth beyond int could turn negative and pass the caller's
  // comparison.
  return static_cast<int>(std::min<std::size_t>(deepest, std::numeric_limits<int>::max()));
}

int readVersion(const nlohmann::json& v) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  if (v.is_number_integer()) {
    // Non-negative integers are parsed as unsigned. They are compared as 64-bit values before
    // narrowing, so 3000000000 gives 0 and not a wrapped negative.
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      return u <= static_cast<std::uint64_t>(hi) ? static_cast<int>(u) : 0;
    }
    const auto x = v.get<std::int64_t>();
    return x >= lo && x <= hi ? static_cast<int>(x) : 0;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // Checked before the cast, since converting an out-of-range double to int is undefined. 3.0
    // gives 3, 2.5 gives 0.
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return 0;
    return static_cast<int>(d);
  }
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    std::int32_t x = 0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars accepts a minus sign but no plus.
    if (first != last && *first == '+') ++first;
    auto res = std::from_chars(first, last, x);
    // The whole string must be used up: "12" gives 12, but "12a" stops at the letter and gives 0.
    if (res.ec != std::errc() || res.ptr != last || first == last) return 0;
    return x;
  }
  return 0;
}

AppItem parseItem(const nlohmann::json& node) {
  AppItem item;
  // An entry that is no object still becomes an item, with its strings absent, so the apps after
  // it keep their index, which also names their icon files.
  if (!node.is_object()) return item;
  auto read = [&](const char* key, std::optional<std::string>& out) {
    auto it = node.find(key);
    if (it != node.end() && it->is_string()) out = it->get<std::string>();
  };
  read("AppTitle", item.AppTitle);
  read("IconUrl", item.IconUrl);
  read("Id", item.Id);
  return item;
}

std::optional<CrossPromoDescriptor> parse(std::string_view text, std::string_view listKey,
                                          std::string& error, const DescriptorLimits& limits,
                                          std::size_t* listedApps) {
  if (text.size() > limits.maxBytes)
    return error = "descriptor larger than " + std::to_string(limits.maxBytes) + " bytes",
           std::nullopt;
  if (nestingDepth(text, limits.maxDepth) > limits.maxDepth)
    return error = "descriptor nested deeper than " + std::to_string(limits.maxDepth), std::nullopt;
  try {
    // The false turns syntax errors into a discarded value; the catch below is for whatever else
    // throws.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return error = "not JSON", std::nullopt;
    if (!doc.is_object()) return error = "the top level is not an object", std::nullopt;
    CrossPromoDescriptor d;
    if (auto v = doc.find("Version"); v != doc.end()) d.Version = readVersion(*v);
    auto list = doc.find(std::string(listKey));
    if (list != doc.end() && list->is_array()) {
      // The full length, taken before the cap: with 40 entries and the default limits this is 40
      // while Items ends at 32. It stays unwritten when there is no array, so the caller sets its
      // own starting value.
      if (listedApps) *listedApps = list->size();
      d.Items.reserve(std::min(list->size(), limits.maxApps));
      for (const auto& entry : *list) {
        if (d.Items.size() == limits.maxApps) break;
        d.Items.push_back(parseItem(entry));
      }
    } else if (list != doc.end() && !list->is_null()) {
      return error = "the app list is not an array", std::nullopt;
    }
    // Counted from the items kept, so every index below AppsCount is valid in Items.
    d.AppsCount = static_cast<int>(d.Items.size());
    return d;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace pk::DescriptorReader
