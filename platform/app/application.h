#pragma once
// The application as the game sees it: quitting, opening URLs, the package identifier and the
// graphics quality level. Process-wide; the launcher installs the services.
#include <map>
#include <string>
#include <utility>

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

  // Settings the game reads by name (addresses, identifiers), filled by the launcher.
  static void setConfig(const std::string& key, std::string value) {
    state().config[key] = std::move(value);
  }
  static const std::string& config(const std::string& key) {
    static const std::string none;
    auto it = state().config.find(key);
    return it == state().config.end() ? none : it->second;
  }

  // The screen (window) size in pixels; headless runs use the 1280x720 reference.
  static int screenWidth() { return state().screenWidth; }
  static int screenHeight() { return state().screenHeight; }
  static void setScreenSize(int w, int h) {
    state().screenWidth = w > 0 ? w : 1;
    state().screenHeight = h > 0 ? h : 1;
  }

  // Graphics quality level 0..5 (0 lowest).
  static int qualityLevel() { return state().quality; }
  static void setQualityLevel(int level);

  // The window's display mode as the player chose it; the windowed loop follows each change
  // (modeChanges counts them). F11 in the window changes it too.
  static bool fullscreen() { return state().fullscreen; }
  static bool vsync() { return state().vsync; }
  static void setFullscreen(bool on) {
    if (on != state().fullscreen) ++state().modeChanges;
    state().fullscreen = on;
  }
  static void setVsync(bool on) {
    if (state().pacedByDisplay) on = true;
    if (on != state().vsync) ++state().modeChanges;
    state().vsync = on;
  }
  // The platform, not the game, paces the frames to the display (a browser's animation frames):
  // vsync is always on there and no choice of the player's changes it.
  static bool pacedByDisplay() { return state().pacedByDisplay; }
  static void setPacedByDisplay(bool paced) {
    state().pacedByDisplay = paced;
    if (paced) setVsync(true);
  }
  static unsigned modeChanges() { return state().modeChanges; }

  // How long the player has already seen the start scene's own picture before the game's first
  // frame: a browser page shows it while the program downloads and compiles. The start scene
  // counts it toward its wait, so that the picture stays up for the designed wait in all, not
  // that much longer. Taken once: a later start scene (a relaunch) waits the whole time.
  static void setStartPictureSeen(float seconds) { state().startPictureSeen = seconds; }
  static float takeStartPictureSeen() { return std::exchange(state().startPictureSeen, 0.0f); }

  // A relaunch: the quit request and the quality level start over.
  static void resetForRelaunch() {
    state().quitRequested = false;
    state().quality = kDefaultQuality;
    state().startPictureSeen = 0.0f;
  }
  static constexpr int kDefaultQuality = 2;
  static constexpr int kMaxQuality = 5;

 private:
  struct State {
    bool quitRequested = false;
    UrlOpener* opener = nullptr;
    std::string packageId;
    int quality = kDefaultQuality;
    std::map<std::string, std::string> config;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool fullscreen = false;
    bool vsync = false;  // the game paces itself
    bool pacedByDisplay = false;
    unsigned modeChanges = 0;
    float startPictureSeen = 0.0f;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace pk
