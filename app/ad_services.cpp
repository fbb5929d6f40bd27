#include "app/ad_services.h"

#include "app/asset_file.h"
#include "platform/adsdk/ad_world.h"
#include "platform/adsdk/first_network.h"
#include "platform/adsdk/network_ping.h"
#include "platform/adsdk/reachability.h"
#include "platform/adsdk/remote_config.h"
#include "platform/adsdk/second_network.h"
#include "platform/adsdk/video_network.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/store/printable_text.h"

namespace pk {
namespace fs = std::filesystem;

namespace {
constexpr float kMinTestAdSeconds = 1.0f;
constexpr float kMaxTestAdSeconds = 120.0f;
}  // namespace

AdServices::~AdServices() { PingService::get().shutdown(); }

void AdServices::start(bool headless) {
  headless_ = headless;
  // Automation runs never ping the outside: their pings answer from the console's script.
  PingService::get().setMode(headless ? PingService::Mode::Scripted : PingService::Mode::Real);
}

void AdServices::applySettings(const Settings& settings, const fs::path& assets) {
  const std::string reach = settings.getString("internetReachability");
  if (auto r = NetReachability::parse(reach)) {
    NetReachability::setFromSettings(*r);
  } else {
    Log::error("settings: internetReachability must be none, carrier or lan, got \"" + reach +
               "\"; using none");
    NetReachability::setFromSettings(Reachability::NotReachable);
  }
  Application::setConfig("adTestDeviceId", settings.getString("adTestDeviceId"));
  // A player in the window gets time to see a test ad (and a video's countdown); headless runs
  // keep the console's ad length.
  if (!headless_) {
    float seconds = settings.getFloat("testAdSeconds");
    if (!(seconds >= kMinTestAdSeconds && seconds <= kMaxTestAdSeconds)) {
      Log::error("settings: testAdSeconds must be from 1 to 120 seconds, got " +
                 std::to_string(seconds) + "; using 5");
      seconds = 5.0f;
    }
    AdWorld::setDurationSeconds(seconds);
  }
  std::string url = settings.getString("remoteConfigUrl");
  // A plain name is a document shipped under assets/; it is read from the disk directly.
  if (!url.empty() && url.find("://") == std::string::npos) {
    if (const auto file = assetFileInside(assets, url)) {
      RemoteConfig::startFromFile(*file);
      return;
    }
    Log::error("settings: \"remoteConfigUrl\" must name a file inside the assets, got \"" +
               printableText(url) + "\"; using the cached values");
    RemoteConfig::start("");
    return;
  }
  RemoteConfig::start(url);
}

void AdServices::beforeFrame(float unscaledSeconds) { AdWorld::tick(unscaledSeconds); }

void AdServices::afterFrame() {
  PingService::get().tick();
  RemoteConfig::tick();
}

void AdServices::relaunch() {
  AdWorld::dropPending();
  FirstNetwork::resetForRelaunch();
  SecondNetwork::resetForRelaunch();
  VideoNetwork::resetForRelaunch();
}

}  // namespace pk
