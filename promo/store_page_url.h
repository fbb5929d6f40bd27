#pragma once
// The store page of a promoted app: "https://" + the store host (a setting) +
// "/store/apps/details?id=" + the app's id, percent-encoded so that nothing in an id from a
// download can add a path, a query, a fragment or an option.
#include <string>
#include <string_view>

namespace pk::StorePage {

// Empty when the host is not a plain host name (letters, digits, '.', '-', an optional :port).
std::string url(std::string_view host, std::string_view id);
bool validHost(std::string_view host);

}  // namespace pk::StorePage
