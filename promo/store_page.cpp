/*
 * Turns an app id into a button binding and, when that binding runs, into a store page address
 * handed to the platform's opener. A rejected host setting ends in the log; a failed opening ends
 * in a notice to the player.
 */
#include "promo/store_page.h"

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/ui/notice.h"

namespace pk {

void PromoStoreLink::OpenStorePage(std::string id) {
  const std::string& host = Application::config("storeHost");
  const std::string address = StorePage::url(host, id);
  if (address.empty()) {
    Log::error("store page: the store host setting \"" + host + "\" is not a host name");
    return;
  }
  if (!Application::openURL(address)) Notice::post(Notice::kLinkNotOpened);
}

Binding PromoStoreLink::action(const std::string& id) {
  Binding b;
  b.type = typeInfoOf<PromoStoreLink>();
  // With no type information the op stays null instead of being looked up.
  b.op = b.type ? b.type->findOp("OpenStorePage") : nullptr;
  b.arg = Value(id);
  b.hasArg = true;
  return b;
}

bool PromoStoreLink::isAction(const Binding& b) {
  return b.calls("PromoStoreLink", "OpenStorePage");
}

}  // namespace pk
