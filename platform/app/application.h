#pragma once
// The application as the game sees it: quitting, opening URLs, the package identifier and the
// graphics quality level. Process-wide; the launcher installs the services.
#include <string>

#include "platform/app/url_opener.h"

namespace pk {

class Application {
 public:
  static void quit() { state().quitRequested = true; }
  static bool quitRequested() { return state().quitRequested; }

  static bool openURL(const std::string& url);
  static void setUrlOpener(UrlOpener* opener) { state().opener = opener; }

  static const std::string& packageId() { return state().packageId; }
  static void setPackageId(std::string id) { state().packageId = std::move(id); }

  // Graphics quality level 0..5 (0 lowest).
  static int qualityLevel() { return state().quality; }
  static void setQualityLevel(int level);

  // A relaunch: the quit request and the quality level start over.
  static void resetForRelaunch() {
    state().quitRequested = false;
    state().quality = kDefaultQuality;
  }
  static constexpr int kDefaultQuality = 2;
  static constexpr int kMaxQuality = 5;

 private:
  struct State {
    bool quitRequested = false;
    UrlOpener* opener = nullptr;
    std::string packageId;
    int quality = kDefaultQuality;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace pk
