/*
 * Asks the first network for a native ad and copies its parts into the panel's widgets. The
 * loader's answer sets adStatus, and a loaded ad passes through nativeAd and a waiting flag to
 * showLoadedAd, which makes it the displayed newNativeAd. The panel stays hidden from enabling
 * until an ad has filled it.
 */
#include "ads/native_ads_controller.h"

void Native_AdsController::onEnable() {
  if (nativePanel) nativePanel->setActive(false);
  if (adStatus != AdStatus::Progress) RequestNativeAd();
  // One that came while the panel was off is shown now, as the first frame back would have.
  showLoadedAd();
}

void Native_AdsController::RequestNativeAd() {
  if (nativeAd) nativeAd->destroy();
  adStatus = AdStatus::Progress;
  // The answer may come after this component is gone, so the callbacks hold a Ref and do nothing
  // when it yields null.
  pk::Ref<Native_AdsController> self(this);
  pk::FirstNativeLoader::load(
      nativeAdsID,
      [self](std::shared_ptr<pk::FirstNativeAd> ad) {
        if (Native_AdsController* c = self.get()) {
          c->adStatus = AdStatus::Loaded;
          c->nativeAd = std::move(ad);
          // nativeAd must be set before this: showLoadedAd clears the flag first and then gives up
          // on a null ad.
          c->unifiedNativeAdLoaded = true;
          c->showLoadedAd();
        }
      },
      [self](const std::string&) {
        // Leaves the panel as it is; any status but Progress lets the next enabling ask again.
        if (Native_AdsController* c = self.get()) c->adStatus = AdStatus::Failed;
      });
}

void Native_AdsController::showLoadedAd() {
  // While the component is inactive the flag stays set, so the ad keeps waiting.
  if (!unifiedNativeAdLoaded || !isActiveAndEnabled()) return;
  unifiedNativeAdLoaded = false;
  if (newNativeAd) newNativeAd->destroy();
  newNativeAd = nativeAd;
  if (!newNativeAd) return;
  if (!newNativeAd->images.empty() && mainImage) mainImage->sprite = newNativeAd->images.front();
  if (headline) headline->text = newNativeAd->headline;
  if (text_btn) {
    text_btn->text = newNativeAd->callToAction;
    // The click area is the parent of the label's object, not the label itself.
    newNativeAd->clickTarget = text_btn->object().parent();
  }
  if (adChoice) adChoice->sprite = newNativeAd->adChoicesLogo;
  if (mainBodyText) mainBodyText->text = newNativeAd->body;
  // Comes last, so the panel appears already filled.
  if (nativePanel) nativePanel->setActive(true);
}

void Native_AdsController::describe(pk::TypeBuilder<Native_AdsController>& t) {
  t.field("unifiedNativeAdLoaded", &Native_AdsController::unifiedNativeAdLoaded)
      .whenSet(&Native_AdsController::showLoadedAd)
      .field("mainImage", &Native_AdsController::mainImage)
      .field("headline", &Native_AdsController::headline)
      .field("text_btn", &Native_AdsController::text_btn)
      .field("adChoice", &Native_AdsController::adChoice)
      .field("mainBodyText", &Native_AdsController::mainBodyText)
      .field("adStatus", &Native_AdsController::adStatus)
      .field("nativePanel", &Native_AdsController::nativePanel)
      .staticField("nativeAdsID", &Native_AdsController::nativeAdsID)
      .op("RequestNativeAd", &Native_AdsController::RequestNativeAd);
}
