/*
 * Enters the promotion classes in the registry by name; classes whose members are all static go
 * through addStatic.
 */
#include "promo/promo_types.h"

#include "promo/item_loader.h"
#include "promo/item_view.h"
#include "promo/more_apps_handler.h"
#include "promo/more_apps_scroll_controller.h"
#include "promo/single_app_promo_handler.h"
#include "promo/store_page.h"

namespace pk {

void registerPromoTypes(Registry& r) {
  // PromoStoreLink::isAction compares against this same name, so the two strings must change
  // together.
  r.addStatic<PromoStoreLink>("PromoStoreLink");
  // These utilities are instantiations of one template, so each family needs its own name here.
  r.addStatic<SelfCrossPromoUtils>("SelfCrossPromoUtils");
  r.addStatic<NativeAdsUtils>("NativeAdsUtils");
  r.addStatic<GameLink2Utils>("GameLink2Utils");
  r.addStatic<GameLink3Utils>("GameLink3Utils");
  r.addStatic<IconLinkUtils>("IconLinkUtils");
  r.addStatic<Utils>("Utils");
  r.add<SelfCrossPromotionHandler>("SelfCrossPromotionHandler");
  r.add<NativeAdsHandler>("NativeAdsHandler");
  r.add<GameLink2Handler>("GameLink2Handler");
  r.add<GameLink3Handler>("GameLink3Handler");
  r.add<IconLinkHandler>("IconLinkHandler");
  r.add<MoreAppsHandler>("MoreAppsHandler");
  r.add<MoreAppsScrollController>("MoreAppsScrollController");
  r.add<ItemLoader>("ItemLoader");
  r.add<ItemView>("ItemView");
}

}  // namespace pk
