#include "platform/app/application.h"

#include "platform/app/url_check.h"
#include "platform/core/log.h"

namespace pk {

bool Application::openURL(const std::string& url) {
  UrlOpener* opener = state().opener;
  if (!opener) {
    Log::error("open URL: no opener installed");
    return false;
  }
  // Checked here so that the recorder of headless runs sees only what the real opener would run.
  if (const std::string why = urlRefusal(url); !why.empty()) {
    Log::error("open URL: refused " + quotedForLog(url) + ": " + why);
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
