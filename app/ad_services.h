#pragma once
// The platform services of advertising: the reachability setting, the ping (scripted in
// headless runs, real ICMP in windowed ones), the remote configuration's address, the test
// device id, how long a windowed run's test ads stay up, and the simulated networks' clock. The
// console's doubles write the same services.
#include <filesystem>

#include "app/settings.h"

namespace pk {

class AdServices {
 public:
  ~AdServices();
  void start(bool headless);
  // Each launch: settings read afresh, the remote configuration fetched again.
  void applySettings(const Settings& settings, const std::filesystem::path& assets);
  // Before the engine's frame: the networks' due events; after it: pings and the fetch.
  void beforeFrame(float unscaledSeconds);
  void afterFrame();
  // A relaunch: the SDKs start over, the world outside the game stays.
  void relaunch();

 private:
  bool headless_ = true;
};

}  // namespace pk
