#pragma once
// Addresses of store pages. Identifiers come from settings and downloads, so each is
// percent-encoded into the query: an id such as "a&b=c#d" stays one value of "id" and can add
// neither a query key nor a fragment.
#include <string>
#include <string_view>

#include "platform/app/url_encode.h"

namespace pk {

// The store app's own page of a package: "market://details?id=" and the encoded id.
inline std::string marketDetailsUrl(std::string_view packageId) {
  return "market://details?id=" + percentEncode(packageId);
}

// A page of the store's web site: "https://" host path "?id=" and the encoded id. The host is
// a checked setting ("storeHost"); `path` is the game's own text.
inline std::string storeWebPageUrl(std::string_view host, std::string_view path,
                                   std::string_view id) {
  return "https://" + std::string(host) + std::string(path) + "?id=" + percentEncode(id);
}

}  // namespace pk
