#pragma once
// What every promotion handler shares: the descriptor's download, its acceptance by the version
// rule, the cache files, the icon downloads one at a time and the store action. `Derived` shows
// the apps (`updateUI`) and names the accept routine; `F` gives the files, the log prefix and the
// address setting. Each instantiation has its own class-wide `_updatesChecked`, so each handler
// class downloads its descriptor at most once per run of the game.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/app/application.h"
#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/files/file_io.h"
#include "platform/image/image_decoder.h"
#include "platform/net/url_rules.h"
#include "platform/net/web.h"
#include "promo/cross_promo_descriptor.h"
#include "promo/descriptor_reader.h"
#include "promo/optional_descriptor.h"
#include "promo/promo_file_utils.h"
#include "promo/store_page.h"

namespace pk {

template <class Derived, const PromoFamily& F>
class PromoHandlerBase : public Component {
 public:
  using FileUtils = PromoFileUtils<F>;
  static constexpr const char* KEY_VERSION = "Version";
  static constexpr const char* KEY_APPLIST = "AppsList";
  static constexpr const char* KEY_IOS = "-iOS";
  static constexpr const char* KEY_ANDROID = "-Android";

  bool logOn = false;
  std::string configFileUrl;  // empty: the address setting of this handler
  OptionalDescriptor _currentDesc;
  static inline bool _updatesChecked = false;

  std::optional<CrossPromoDescriptor> parseResponse(const std::string& json) {
    std::string error;
    const DescriptorLimits limits;
    std::size_t listed = 0;
    auto d = DescriptorReader::parse(json, std::string(KEY_APPLIST) + KEY_ANDROID, error, limits,
                                     &listed);
    if (!d) logError("Json parse error");
    if (d && listed > limits.maxApps)
      logError("the descriptor lists " + std::to_string(listed) + " apps; the first " +
               std::to_string(limits.maxApps) + " are taken");
    return d;
  }
  static AppItem parseItem(const nlohmann::json& node) { return DescriptorReader::parseItem(node); }

  void loadConfig() {
    std::string text, error;
    const std::string path = FileUtils::GetSettingsFilePath();
    std::optional<CrossPromoDescriptor> d;
    if (FileIO::readAll(path, text, error)) {
      d = parseResponse(text);
    } else {
      logError("Json parse error");
    }
    if (d) {
      _currentDesc = std::move(*d);
      return;
    }
    _currentDesc.reset();
    // Left in place, a damaged cache would be read and refused on every run, and no download
    // would ever replace it: kept aside, the next run starts as a first run.
    std::string aside;
    error.clear();
    if (PromoFiles::keepAside(path, aside, error))
      logError("kept the damaged cached descriptor as " + aside +
               "; the next run downloads it anew");
    else if (!error.empty())
      logError("cannot keep the damaged cached descriptor aside: " + error);
  }

  void checkForUpdates() {
    _updatesChecked = true;
    startRoutine(DownloadJsonDescriptor());
  }

  Routine DownloadJsonDescriptor() {
    WebRequestPtr request = Web::get(address(), WebKind::Descriptor, true);
    co_await waitFor(request);
    if (!request->succeeded()) {
      logError("WWW error: " + request->error());
      co_return;
    }
    logInfo("Descriptor downloaded");
    co_await self().acceptDescriptor(request->text());
  }

  // The accept routine (`updateMoreAppsPage` or `updateNativeAds`, as the derived class names it).
  Routine acceptDescriptor(std::string responseJson) {
    auto desc = parseResponse(responseJson);
    if (!desc) {
      logError("Error parsing downloaded descriptor file");
      co_return;
    }
    bool forceReplace = false;
    if (FileUtils::ConfigFileExists()) {
      // Only a strictly greater version replaces the cache. With no readable cached descriptor
      // the version in use is unknown: nothing is replaced then either.
      const int current = _currentDesc ? _currentDesc->Version : 0;
      if (!_currentDesc || current >= desc->Version) {
        logInfo("Downloaded version is not new.");
        co_return;
      }
      std::string error;
      for (int i = desc->AppsCount; i < _currentDesc->AppsCount; ++i)
        if (!FileIO::remove(FileUtils::GetImagePath(i), error)) logError(error);
      forceReplace = true;
    } else {
      logInfo("First time file load");
    }
    std::string error;
    if (!FileIO::replaceAtomically(FileUtils::GetSettingsFilePath(), responseJson, error)) {
      logError("cannot write the descriptor: " + error);
      co_return;
    }
    _currentDesc = std::move(*desc);
    co_await self().updateUI(forceReplace);
  }

  Routine downloadImage(int index) {
    const std::optional<std::string>& icon =
        _currentDesc && index >= 0 && index < static_cast<int>(_currentDesc->Items.size())
            ? _currentDesc->Items[static_cast<std::size_t>(index)].IconUrl
            : noAddress();
    const std::string url = icon ? UrlRules::resolve(address(), *icon) : std::string();
    if (url.empty()) {
      logError("WWW error: the icon address is missing or malformed");
      co_yield false;
      co_return;
    }
    // A file address is the game's own only when the descriptor itself is a shipped file.
    const auto base = UrlRules::parse(address());
    WebRequestPtr request = Web::get(url, WebKind::Icon, base && base->scheme == "file");
    co_await waitFor(request);
    if (!request->succeeded()) {
      logError("WWW error: " + request->error());
      co_yield false;
      co_return;
    }
    std::string error;
    // Kept only when it is an image the game can show, and while the handler's icons stay
    // within their share of the disk.
    DecodedImage decoded;
    if (!decodeImage(request->text(), decoded, error)) {
      logError("WWW error: icon " + std::to_string(index) + " is refused: " + error);
      co_yield false;
      co_return;
    }
    if (cachedIconBytes(index) + request->text().size() > kMaxIconCacheBytes) {
      logError("WWW error: icon " + std::to_string(index) + " is not kept: the icons would pass " +
               std::to_string(kMaxIconCacheBytes >> 20) + " MiB");
      co_yield false;
      co_return;
    }
    if (!FileIO::replaceAtomically(FileUtils::GetImagePath(index), request->text(), error)) {
      logError("WWW error: " + error);
      co_yield false;
      co_return;
    }
    co_yield true;
  }

  static Binding getBtnAction(const std::string& id) { return PromoStoreLink::action(id); }

  // All of one handler's cached icons together.
  static constexpr std::size_t kMaxIconCacheBytes = std::size_t(16) << 20;
  // Bytes of this handler's cached icons but the one at `except`.
  std::size_t cachedIconBytes(int except) const {
    std::size_t total = 0;
    const int count = _currentDesc ? _currentDesc->AppsCount : 0;
    for (int i = 0; i < count; ++i) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(FileUtils::GetImagePath(i), ec);
      if (i != except && !ec) total += static_cast<std::size_t>(size);
    }
    return total;
  }

  // The descriptor's address in use.
  std::string address() const {
    return configFileUrl.empty() ? Application::config(F.urlSetting) : configFileUrl;
  }
  static bool isOwnApp(const std::optional<std::string>& id) {
    return id && *id == Application::packageId();
  }

  static void describeCommon(TypeBuilder<Derived>& t) {
    // Members of this base, described as members of the handler class.
    t.field("logOn", static_cast<bool Derived::*>(&PromoHandlerBase::logOn))
        .field("configFileUrl",
               static_cast<std::string Derived::*>(&PromoHandlerBase::configFileUrl))
        .field("_currentDesc",
               static_cast<OptionalDescriptor Derived::*>(&PromoHandlerBase::_currentDesc))
        .staticField("_updatesChecked", &PromoHandlerBase::_updatesChecked)
        .op("loadConfig", static_cast<void (Derived::*)()>(&PromoHandlerBase::loadConfig))
        .op("checkForUpdates",
            static_cast<void (Derived::*)()>(&PromoHandlerBase::checkForUpdates));
  }

 protected:
  // Start-up steps shared by every handler: from the cache when there is one, else download.
  void startFromCacheOrDownload() {
    if (FileUtils::ConfigFileExists()) {
      loadConfig();
      startRoutine(self().updateUI(false));
    } else {
      checkForUpdates();
    }
    logInfo("data path: " + FileUtils::GetSettingsFilePath());
  }
  void logInfo(const std::string& text) const {
    if (logOn) Log::info(F.logPrefix + text);
  }
  static void logError(const std::string& text) { Log::error(F.logPrefix + text); }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
  static const std::optional<std::string>& noAddress() {
    static const std::optional<std::string> none;
    return none;
  }
};

}  // namespace pk
