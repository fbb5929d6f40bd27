#include "platform/app/application.h"

#include "platform/core/log.h"

namespace pk {

bool Application::openURL(const std::string& url) {
  UrlOpener* opener = state().opener;
  if (!opener) {
    Log::error("open URL: no opener installed");
    return false;
  }
  return opener->open(url);
}

void Application::setQualityLevel(int level) {
  if (level < 0) level = 0;
  if (level > kMaxQuality) level = kMaxQuality;
  state().quality = level;
}

}  // namespace pk
