#pragma once
// The store page of a promoted app: "https://" + the store host (a setting) +
// "/store/apps/details?id=" + the app's id, percent-encoded so that nothing in an id from a
// download can add a path, a query, a fragment or an option. Opened through the platform's URL
// opener, which hands it to the desktop as one argument, never through a shell.
#include <string>
#include <string_view>

#include "platform/core/registry.h"
#include "platform/ui/binding.h"

namespace pk {

namespace StorePage {
// Empty when the host is not a plain host name (letters, digits, '.', '-', an optional :port).
std::string url(std::string_view host, std::string_view id);
bool validHost(std::string_view host);
}  // namespace StorePage

// The store action of the promotion panels and rows: a button binding to the class-wide
// `PromoStoreLink.OpenStorePage(id)`.
class PromoStoreLink {
 public:
  static void OpenStorePage(std::string id);
  static Binding action(const std::string& id);
  static bool isAction(const Binding& b);
  static void describe(TypeBuilder<PromoStoreLink>& t) {
    t.op("OpenStorePage", &PromoStoreLink::OpenStorePage);
  }
};

}  // namespace pk
