/*
 * Simulates a network without a load step: readiness is asked of AdWorld at the moment of the
 * call, and show() passes AdWorld::present an end chosen beforehand. The placement text decides
 * the format.
 */
#include "platform/adsdk/video_network.h"

#include "platform/core/log.h"

namespace pk {

VideoNetwork::State& VideoNetwork::s() {
  static State st;
  return st;
}

static AdFormat formatOf(const std::string& placement) {
  // Every other text, the empty default included, means an interstitial.
  return placement == VideoNetwork::kRewardedPlacement ? AdFormat::Rewarded
                                                       : AdFormat::Interstitial;
}

void VideoNetwork::initialize(const std::string& gameId, bool testMode) {
  s().initialized = true;
  s().gameId = gameId;
  s().testMode = testMode;
}

bool VideoNetwork::isReady(const std::string& placement) {
  return s().initialized && AdWorld::fills(AdNetwork::Video, formatOf(placement));
}

void VideoNetwork::show(const std::string& placement, ResultCallback callback) {
  if (!isReady(placement)) {
    // The failure takes the AdWorld::after route with zero delay instead of a direct call from
    // here.
    if (callback) AdWorld::after(0.0f, [callback] { callback(AdVideoEnd::Failed); });
    return;
  }
  const AdFormat format = formatOf(placement);
  AdWorld::recordShown(AdNetwork::Video, format);
  // AdWorld's result applies to rewarded videos only; an interstitial is presented with Finished.
  const AdVideoEnd end =
      format == AdFormat::Rewarded ? AdWorld::result(AdNetwork::Video) : AdVideoEnd::Finished;
  AdWorld::present(AdNetwork::Video, format, AdWorld::durationSeconds(), end,
                   [callback](AdVideoEnd how) {
                     if (callback) callback(how);
                   });
}

}  // namespace pk
