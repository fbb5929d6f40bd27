/*
 * Sets up file and web access for the promotion panels and lets a console script stand in for the
 * network. start() installs the client and, in headless runs, the scripted answers that command()
 * fills; applySettings() passes the address settings to Application. Web is given raw pointers to
 * members of this object, so the destructor withdraws them before the members go.
 */
#include "app/promo_services.h"

#include <charconv>

#include "platform/app/application.h"
#include "platform/files/data_directory.h"
#include "platform/files/file_io.h"
#include "platform/net/url_rules.h"
#include "platform/net/web.h"

namespace pk {
namespace fs = std::filesystem;

namespace {
// Keeps dataDir / name directly inside the directory: a slash could lead elsewhere, an absolute
// path would replace dataDir altogether, and .. names its parent.
bool plainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}
}  // namespace

PromoServices::~PromoServices() {
  Web::install(nullptr);
  Web::setScripted(nullptr);
}

const std::vector<std::string>& PromoServices::urlSettings() {
  static const std::vector<std::string> keys = {"selfCrossPromoUrl", "nativeAdsUrl", "gameLink2Url",
                                                "gameLink3Url",      "iconLinkUrl",  "moreAppsUrl"};
  return keys;
}

void PromoServices::start(const fs::path& assets, const fs::path& dataDir, bool headless) {
  DataDirectory::set(dataDir);
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  // applySettings() resolves against assets itself, so a relative setting needs the promo/ prefix
  // to land in this folder.
  Web::setFileRoot(fs::absolute(assets, ec) / "promo");
  client_ = std::make_unique<PlatformWebClient>(/*loopbackOnly=*/headless);
  Web::install(client_.get());
  Web::setScripted(headless ? &answers_ : nullptr);
}

void PromoServices::applySettings(const Settings& settings, const fs::path& assets) {
  std::error_code ec;
  const fs::path root = fs::absolute(assets, ec);
  for (const std::string& key : urlSettings()) {
    // With assets at /game/assets, promo/a.json becomes the file URL of /game/assets/promo/a.json.
    // An empty value or one with a scheme passes unchanged.
    std::string value = settings.getString(key);
    if (!value.empty() && value.find("://") == std::string::npos)
      value = UrlRules::fileUrl((root / value).lexically_normal());
    Application::setConfig(key, value);
  }
}

// True means the words were recognised, even when the command failed; failure is told through
// error alone. The caller must pass at least one word, as w[0] is read unchecked.
bool PromoServices::command(const std::vector<std::string>& w, const fs::path& scriptDir,
                            const fs::path& dataDir, std::string& error) {
  if (w[0] == "http") {
    if (w.size() == 4 && w[2] == "->") {
      fs::path file = fs::path(w[3]).is_absolute() ? fs::path(w[3]) : scriptDir / w[3];
      std::string bytes;
      if (!FileIO::readAll(file.string(), bytes, error)) return true;
      answers_.answerBytes(w[1], std::move(bytes));
      return true;
    }
    if (w.size() == 4 && w[2] == "=") {
      answers_.answerBytes(w[1], w[3]);
      return true;
    }
    if (w.size() == 4 && w[2] == "status") {
      long code = 0;
      // The whole word must be a number from 100 to 599: 404x stops the parse early and 99 is out
      // of range, so both are refused.
      auto res = std::from_chars(w[3].data(), w[3].data() + w[3].size(), code);
      if (res.ec != std::errc() || res.ptr != w[3].data() + w[3].size() || code < 100 ||
          code > 599) {
        error = "http: status must be an HTTP code, got " + w[3];
        return true;
      }
      answers_.answerStatus(w[1], code);
      return true;
    }
    error = "usage: http URL -> FILE | http URL = TEXT | http URL status CODE";
    return true;
  }
  if (w[0] == "file" && w.size() >= 2 && w[1] == "write") {
    if (w.size() != 4 || !plainFileName(w[2])) {
      error = "usage: file write NAME TEXT (a plain file name of the data directory)";
      return true;
    }
    FileIO::replaceAtomically((dataDir / w[2]).string(), w[3], error);
    return true;
  }
  if (w[0] == "file" && w.size() >= 2 && w[1] == "delete") {
    if (w.size() != 3) {
      error = "usage: file delete NAME";
      return true;
    }
    const std::string& name = w[2];
    if (!plainFileName(name)) {
      error = "file delete: a plain file name of the data directory is expected";
      return true;
    }
    FileIO::remove((dataDir / name).string(), error);
    return true;
  }
  return false;
}

}  // namespace pk
