// ad: the simulated ad networks' world (fill, result, load time, ad length), the device's
// safe area and scale that the first network's adaptive banner reads, the second network's event
// texts, the first network's reward, the player's close and skip buttons of the
// ad on screen, and the `ad shown`, `ad screen` and `ad banner` queries.
#include "platform/adsdk/ad_overlay.h"
#include "platform/adsdk/ad_world.h"
#include "platform/adsdk/first_network.h"
#include "platform/adsdk/second_network.h"
#include "platform/app/application.h"
#include "platform/automation/console_commands.h"
#include "platform/automation/console_numbers.h"

namespace pk {
namespace {

constexpr const char* kUsage =
    "usage: ad first|second|video interstitial|rewarded|banner ready|empty | ad NETWORK result "
    "finished|skipped|failed | ad load SECONDS | ad duration SECONDS | ad second event TEXT | ad "
    "first reward | ad device SAFE_AREA_PIXELS SCALE | ad close | ad skip";

bool networkOf(const std::string& w, AdNetwork& out) {
  if (w == "first") return out = AdNetwork::First, true;
  if (w == "second") return out = AdNetwork::Second, true;
  if (w == "video") return out = AdNetwork::Video, true;
  return false;
}

bool formatOf(const std::string& w, AdFormat& out) {
  if (w == "interstitial") return out = AdFormat::Interstitial, true;
  if (w == "rewarded") return out = AdFormat::Rewarded, true;
  if (w == "banner") return out = AdFormat::Banner, true;
  return false;
}

}  // namespace

void runAd(ConsoleSession&, const Words& w) {
  if (w.size() == 2 && (w[1] == "close" || w[1] == "skip")) {
    // The player's tap on the ad's own button: only what that ad offers.
    const bool skip = w[1] == "skip";
    const AdWorld::Showing top = AdWorld::showing();
    if (!top.showingNow) throw ConsoleError{"ad " + w[1] + ": no ad is on the screen"};
    if (!AdOverlay::press(skip ? AdButton::Skip : AdButton::Close))
      throw ConsoleError{"ad " + w[1] + ": the " + adNetworkName(top.network) + ':' +
                         adFormatName(top.format) + " on the screen has no " + w[1] + " button"};
    return;
  }
  if (w.size() == 3 && w[1] == "load") {
    AdWorld::setLoadSeconds(static_cast<float>(secondsArgument("ad load", "SECONDS", w[2])));
    return;
  }
  if (w.size() == 3 && w[1] == "duration") {
    AdWorld::setDurationSeconds(
        static_cast<float>(secondsArgument("ad duration", "SECONDS", w[2])));
    return;
  }
  if (w.size() == 4 && w[1] == "second" && w[2] == "event") {
    SecondNetwork::deliver(w[3]);
    return;
  }
  if (w.size() == 4 && w[1] == "device") {
    // Like a phone's: its safe area may be reported as 0 (none), its scale is above 0.
    double safe = 0.0, scale = 0.0;
    if (!parseDecimal(w[2], safe) || !(safe >= 0.0 && safe <= 100000.0))
      throw ConsoleError{"ad device: SAFE_AREA_PIXELS must be a number from 0 to 100000, got " +
                         w[2]};
    if (!parseDecimal(w[3], scale) || !(scale > 0.0 && scale <= 16.0))
      throw ConsoleError{"ad device: SCALE must be a number above 0 and at most 16, got " + w[3]};
    FirstNetwork::setSafeAreaWidth(static_cast<float>(safe));
    FirstNetwork::setDeviceScale(static_cast<float>(scale));
    return;
  }
  if (w.size() == 3 && w[1] == "first" && w[2] == "reward") {
    if (!FirstNetwork::reportRewardEarned())
      throw ConsoleError{"ad first reward: the first network has no rewarded ad"};
    return;
  }
  AdNetwork n;
  if (w.size() == 4 && networkOf(w[1], n) && w[2] == "result") {
    if (w[3] == "finished") return AdWorld::setResult(n, AdVideoEnd::Finished);
    if (w[3] == "skipped") return AdWorld::setResult(n, AdVideoEnd::Skipped);
    if (w[3] == "failed") return AdWorld::setResult(n, AdVideoEnd::Failed);
    throw ConsoleError{kUsage};
  }
  AdFormat f;
  if (w.size() == 4 && networkOf(w[1], n) && formatOf(w[2], f) &&
      (w[3] == "ready" || w[3] == "empty")) {
    AdWorld::setFill(n, f, w[3] == "ready");
    return;
  }
  throw ConsoleError{kUsage};
}

std::string queryAd(ConsoleSession&, const Words& w) {
  if (w.size() == 2 && w[1] == "shown") return AdWorld::takeShown();
  if (w.size() == 2 && w[1] == "screen") return AdOverlay::describeScreen();
  if (w.size() == 2 && w[1] == "banner")
    return AdOverlay::describeBanner({static_cast<float>(Application::screenWidth()),
                                      static_cast<float>(Application::screenHeight())});
  throw ConsoleError{"usage: ad shown | ad screen | ad banner"};
}

}  // namespace pk
