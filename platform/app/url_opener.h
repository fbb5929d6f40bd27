#pragma once
// Opening a URL (store pages, the privacy page). The real opener hands the URL to the desktop's
// opener program as one argument of an argument vector — never through a shell — so nothing in
// a URL can change what runs. Headless runs record the URLs instead.
#include <string>
#include <vector>

namespace pk {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool open(const std::string& url) = 0;
};

class RecordingUrlOpener : public UrlOpener {
 public:
  // While set, every open fails and records nothing, as on a desktop with no program to open
  // links with.
  bool fails = false;

  bool open(const std::string& url) override {
    if (fails) return false;
    opened_.push_back(url);
    return true;
  }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(opened_);
    return out;
  }

 private:
  std::vector<std::string> opened_;
};

#ifdef __EMSCRIPTEN__
// The browser build's opener: the URL, once past the same allow-list as the desktop's, opens in
// a new tab with no handle back to the game's page.
class BrowserTabUrlOpener : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};
#endif

// Runs `program url` with posix_spawnp; the child is reaped without blocking the game (or left
// to the caller to wait for, with `reapInBackground` false).
class SpawnUrlOpener : public UrlOpener {
 public:
  explicit SpawnUrlOpener(std::string program = "xdg-open", bool reapInBackground = true)
      : program_(std::move(program)), reap_(reapInBackground) {}
  bool open(const std::string& url) override;
  int lastChild() const { return lastChild_; }

 private:
  std::string program_;
  bool reap_;
  int lastChild_ = 0;
};

}  // namespace pk

namespace pk {
#ifdef __EMSCRIPTEN__
using PlatformUrlOpener = BrowserTabUrlOpener;
#else
using PlatformUrlOpener = SpawnUrlOpener;
#endif
}  // namespace pk
