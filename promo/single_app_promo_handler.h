/*
 * Puts one promoted app on a panel and defines the handler classes that do so for different
 * families. At start the base either loads the cached descriptor and runs updateUI, or downloads
 * one first; an accepted download is cached and leads back to updateUI. That routine fetches the
 * icons one after another, draws an app, fills the panel and then starts the update check if this
 * class has not made one yet.
 */
#pragma once
// A promotion panel that shows one randomly chosen app of its descriptor: the icon in
// `PromoImage`, the store action on `PlayBtn`, and its close button once an app is shown. The
// game's own entry is never chosen; when no entry differs from the game, the panel stays hidden.
#include <string>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "promo/promo_handler_base.h"
#include "promo/routine_with_data.h"

namespace pk {

// The base reaches updateUI by casting itself to Derived, so a handler must pass its own class
// here.
template <class Derived, const PromoFamily& F>
class SingleAppPromoHandler : public PromoHandlerBase<Derived, F> {
  using Base = PromoHandlerBase<Derived, F>;

 public:
  Ref<Image> PromoImage;
  Ref<Button> PlayBtn;
  Ref<Object> closeBtn;  // registered as `closeBtn` or `closeButton`, as the class names it
  int randomNumberofApps = 0;
  // Comes from the same draw as randomNumberofApps; empty when that entry has no id.
  std::string id;

  void start() override { this->startFromCacheOrDownload(); }

  Routine updateUI(bool forceReplace) {
    if (!this->_currentDesc) {
      Base::logError("desciptor is NULL");
      co_return;
    }
    for (int i = 0; i < this->_currentDesc->AppsCount; ++i) {
      // Icon files are named by index alone, so after a newer descriptor icon 0 may belong to
      // another app. forceReplace therefore fetches files that already exist too.
      if (forceReplace || !FileIO::exists(Base::FileUtils::GetImagePath(i))) {
        RoutineWithData download(this->downloadImage(i));
        co_await download.routine;
        const bool* ok = download.result.template as<bool>();
        // One failed icon is only logged; the loop goes on to the next.
        if (!ok || !*ok) Base::logError("Failded to load image");
      }
    }
    const auto& items = this->_currentDesc->Items;
    bool offered = false;
    // Must come before the draw, because the redraw loop below can end only if some entry is not
    // the game's own. An entry without an id counts as another app.
    for (const AppItem& item : items)
      if (!Base::isOwnApp(item.Id)) offered = true;
    if (offered) {
      const int count = static_cast<int>(items.size());
      randomNumberofApps = Random::range(0, count);
      id = items[static_cast<std::size_t>(randomNumberofApps)].Id.value_or("");
      // With two entries, the first being the game's own, a draw of 0 hides the panel and draws
      // again until it gets 1.
      while (Base::isOwnApp(items[static_cast<std::size_t>(randomNumberofApps)].Id)) {
        show(false);
        randomNumberofApps = Random::range(0, count);
        id = items[static_cast<std::size_t>(randomNumberofApps)].Id.value_or("");
      }
      show(true);
      if (PromoImage) PromoImage->sprite = Base::FileUtils::GetSprite(randomNumberofApps);
      if (PlayBtn) {
        // updateUI can run twice, from the cache and then after a newer download. Without this the
        // button would keep the earlier app's store action beside the new one.
        std::erase_if(PlayBtn->onClick, PromoStoreLink::isAction);
        PlayBtn->onClick.push_back(Base::getBtnAction(id));
      }
    } else {
      show(false);  // nothing to offer but the game itself (or an empty list)
    }
    // On a first run without a cache, forceReplace is false, but checkForUpdates has already set
    // the flag, so no second download starts.
    if (!forceReplace && !Base::_updatesChecked) this->checkForUpdates();
  }

  static void describePanel(TypeBuilder<Derived>& t, const char* closeName) {
    Base::describeCommon(t);
    t.field("PromoImage", static_cast<Ref<Image> Derived::*>(&SingleAppPromoHandler::PromoImage))
        .field("PlayBtn", static_cast<Ref<Button> Derived::*>(&SingleAppPromoHandler::PlayBtn))
        .field(closeName, static_cast<Ref<Object> Derived::*>(&SingleAppPromoHandler::closeBtn))
        .field("randomNumberofApps",
               static_cast<int Derived::*>(&SingleAppPromoHandler::randomNumberofApps))
        .field("id", static_cast<std::string Derived::*>(&SingleAppPromoHandler::id));
  }

 private:
  void show(bool on) {
    if (closeBtn) closeBtn->setActive(on);
    if (PromoImage) PromoImage->object().setActive(on);
  }
};

// This class and the four below add no state: each fixes a family, names the accept routine and
// chooses the name closeBtn is registered under.
class SelfCrossPromotionHandler
    : public SingleAppPromoHandler<SelfCrossPromotionHandler, kSelfCrossPromoFamily> {
 public:
  Routine updateMoreAppsPage(std::string responseJson) {
    return acceptDescriptor(std::move(responseJson));
  }
  static void describe(TypeBuilder<SelfCrossPromotionHandler>& t) { describePanel(t, "closeBtn"); }
};

class NativeAdsHandler : public SingleAppPromoHandler<NativeAdsHandler, kNativeAdsFamily> {
 public:
  Routine updateNativeAds(std::string responseJson) {
    return acceptDescriptor(std::move(responseJson));
  }
  static void describe(TypeBuilder<NativeAdsHandler>& t) { describePanel(t, "closeButton"); }
};

class GameLink2Handler : public SingleAppPromoHandler<GameLink2Handler, kGameLink2Family> {
 public:
  Routine updateNativeAds(std::string responseJson) {
    return acceptDescriptor(std::move(responseJson));
  }
  static void describe(TypeBuilder<GameLink2Handler>& t) { describePanel(t, "closeButton"); }
};

class GameLink3Handler : public SingleAppPromoHandler<GameLink3Handler, kGameLink3Family> {
 public:
  Routine updateNativeAds(std::string responseJson) {
    return acceptDescriptor(std::move(responseJson));
  }
  static void describe(TypeBuilder<GameLink3Handler>& t) { describePanel(t, "closeButton"); }
};

class IconLinkHandler : public SingleAppPromoHandler<IconLinkHandler, kIconLinkFamily> {
 public:
  Routine updateNativeAds(std::string responseJson) {
    return acceptDescriptor(std::move(responseJson));
  }
  static void describe(TypeBuilder<IconLinkHandler>& t) { describePanel(t, "closeButton"); }
};

}  // namespace pk
