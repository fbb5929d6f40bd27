/*
 * Removes its own object after a delay; the name given to invoke must match the registered
 * operation.
 */
#include "ads/destroy_ads_load_pannel.h"

#include "platform/core/engine.h"

void DestroyAdsLoadPannel::onEnable() { invoke("RemovePanel", kSeconds); }

void DestroyAdsLoadPannel::RemovePanel() { pk::Engine::current()->destroy(&object()); }

void DestroyAdsLoadPannel::describe(pk::TypeBuilder<DestroyAdsLoadPannel>& t) {
  t.op("RemovePanel", &DestroyAdsLoadPannel::RemovePanel);
}
