#pragma once
// The browser build's data directory: an in-memory folder that page/game.js fills from the
// origin's IndexedDB before the game starts, and that is written back to it whenever a file in
// it changed. The check runs after every frame and costs a walk over a few in-memory files;
// the write-back starts in the same frame as the change, so a payout the player sees on the
// success panel is on its way to disk before the next frame is drawn (and the page writes back
// once more when it is hidden or closed).
#include <cstdint>
#include <filesystem>

namespace pk {

class BrowserStorage {
 public:
  explicit BrowserStorage(std::filesystem::path dir) : dir_(std::move(dir)) {}
  // After each frame: starts a write-back when the folder changed since the last one.
  void afterFrame();
  // A write-back now, whatever changed (the page being hidden).
  static void persistNow();

 private:
  std::uint64_t fingerprint() const;
  std::filesystem::path dir_;
  std::uint64_t written_ = 0;
  bool first_ = true;
};

}  // namespace pk
