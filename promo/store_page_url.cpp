/*
 * Checks the store host and joins it with an encoded app id, giving an empty string if the host is
 * refused.
 */
#include "promo/store_page_url.h"

#include <cctype>

#include "platform/app/url_encode.h"

namespace pk {

bool StorePage::validHost(std::string_view host) {
  if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.') return false;
  bool port = false;
  for (char c : host) {
    const auto u = static_cast<unsigned char>(c);
    if (c == ':') {
      if (port) return false;
      port = true;
    } else if (port ? !std::isdigit(u) : !(std::isalnum(u) || c == '.' || c == '-')) {
      return false;
    }
  }
  // Refuses "host:", where no port follows the colon.
  return host.back() != ':';
}

std::string StorePage::url(std::string_view host, std::string_view id) {
  if (!validHost(host)) return {};
  std::string out = "https://";
  out += host;
  out += "/store/apps/details?id=";
  out += percentEncode(id);
  return out;
}

}  // namespace pk
