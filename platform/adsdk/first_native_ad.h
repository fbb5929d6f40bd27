#pragma once
// The first network's native ads: a loader for one ad-unit that reports the loaded ad (its
// texts and image names, its click target) or a failure on the main thread. The simulated ads
// fill as the world's banner fill says.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pk {

class Object;

struct FirstNativeAd {
  std::vector<std::string> images;  // image texture names
  std::string headline;
  std::string callToAction;
  std::string adChoicesLogo;
  std::string body;
  const Object* clickTarget = nullptr;
  bool destroyed = false;
  void destroy() { destroyed = true; }
};

class FirstNativeLoader {
 public:
  using Loaded = std::function<void(std::shared_ptr<FirstNativeAd>)>;
  using Failed = std::function<void(const std::string&)>;
  // Loads one ad for `unitId` (a request without test devices).
  static void load(const std::string& unitId, Loaded onLoaded, Failed onFailed);
};

}  // namespace pk
