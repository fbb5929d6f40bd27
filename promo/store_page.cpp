#include "promo/store_page.h"

#include <cctype>

#include "platform/app/application.h"
#include "platform/app/url_encode.h"
#include "platform/core/log.h"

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

void PromoStoreLink::OpenStorePage(std::string id) {
  const std::string& host = Application::config("storeHost");
  const std::string address = StorePage::url(host, id);
  if (address.empty()) {
    Log::error("store page: the store host setting \"" + host + "\" is not a host name");
    return;
  }
  Application::openURL(address);
}

Binding PromoStoreLink::action(const std::string& id) {
  Binding b;
  b.type = typeInfoOf<PromoStoreLink>();
  b.op = b.type ? b.type->findOp("OpenStorePage") : nullptr;
  b.arg = Value(id);
  b.hasArg = true;
  return b;
}

bool PromoStoreLink::isAction(const Binding& b) {
  return b.calls("PromoStoreLink", "OpenStorePage");
}

}  // namespace pk
