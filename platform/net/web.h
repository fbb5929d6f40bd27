#pragma once
// The game's web GET. Every address passes the rules of url_rules.h before anything answers it:
// http and https go to the installed client (libcurl), a file address is read only when the
// caller marks it as the game's own and it lies inside the shipped data folder. When scripted
// answers are installed (the automation console's double), they answer in place of the network
// — after the same rules, so a refused address stays refused.
#include <filesystem>
#include <string>

#include "platform/net/web_client.h"
#include "platform/net/web_request.h"

namespace pk {

class ScriptedWebAnswers;

class Web {
 public:
  // `ownAddress`: the address comes from the game's settings or its shipped data, so a file
  // address inside the shipped folder may be read.
  static WebRequestPtr get(const std::string& url, WebKind kind, bool ownAddress = false);

  static void install(WebClient* client) { state().client = client; }
  static void setScripted(ScriptedWebAnswers* answers) { state().scripted = answers; }
  // The folder whose files may be read through file addresses (the shipped assets).
  static void setFileRoot(std::filesystem::path root) { state().fileRoot = std::move(root); }
  static const std::filesystem::path& fileRoot() { return state().fileRoot; }
  static WebLimits& limits(WebKind kind) {
    return kind == WebKind::Icon ? state().icon : state().descriptor;
  }
  static void resetLimits() {
    state().descriptor = defaultLimits(WebKind::Descriptor);
    state().icon = defaultLimits(WebKind::Icon);
  }
  static WebLimits defaultLimits(WebKind kind);
  // The user agent every request sends.
  static const char* userAgent() { return "ParkourCourse/1.0 (desktop)"; }

 private:
  struct State {
    WebClient* client = nullptr;
    ScriptedWebAnswers* scripted = nullptr;
    std::filesystem::path fileRoot;
    WebLimits descriptor = defaultLimits(WebKind::Descriptor);
    WebLimits icon = defaultLimits(WebKind::Icon);
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace pk
