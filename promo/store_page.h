#pragma once
// The store action of the promotion panels and rows. The page is opened through the platform's
// URL opener, which hands it to the desktop as one argument, never through a shell.
#include <string>
#include <string_view>

#include "platform/core/binding.h"
#include "platform/core/registry.h"
#include "promo/store_page_url.h"

namespace pk {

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
