#pragma once
// The more-apps page: every promoted app as a row (icon, name, store button), the built-in rows
// of an ItemLoader until a descriptor is shown, and the button that leads to the page, shown
// only while the page lists at least one app.
#include "platform/ui/button.h"
#include "promo/more_apps_scroll_controller.h"
#include "promo/promo_handler_base.h"

namespace pk {

class MoreAppsHandler : public PromoHandlerBase<MoreAppsHandler, kMoreAppsFamily> {
 public:
  Ref<Button> _moreAppsBtn;

  void start() override;
  void loadStaticItems();
  Routine updateUI(bool forceReplace);
  Routine updateMoreAppsPage(std::string responseJson) {
    return acceptDescriptor(std::move(responseJson));
  }

  static void describe(TypeBuilder<MoreAppsHandler>& t) {
    describeCommon(t);
    t.field("_moreAppsBtn", &MoreAppsHandler::_moreAppsBtn)
        .op("loadStaticItems", &MoreAppsHandler::loadStaticItems);
  }

 private:
  void showButton(bool on);
  MoreAppsScrollController* list() const { return getComponent<MoreAppsScrollController>(); }
};

}  // namespace pk
