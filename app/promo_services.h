#pragma once
// The platform services of the cross-promotion panels: the persistent data directory, the web
// client (loopback only in automation runs), the folder that file addresses may read, the
// descriptor address settings, and the console's `http` and `file delete` doubles.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/net/platform_web_client.h"
#include "platform/net/scripted_web_answers.h"

namespace pk {

class PromoServices {
 public:
  ~PromoServices();
  void start(const std::filesystem::path& assets, const std::filesystem::path& dataDir,
             bool headless);
  // The descriptor addresses: a setting without a scheme names a file under the assets folder.
  void applySettings(const Settings& settings, const std::filesystem::path& assets);
  // `http URL -> FILE`, `http URL = TEXT`, `http URL status CODE`, `file delete NAME`; false
  // when the words are not one of these commands.
  bool command(const std::vector<std::string>& words, const std::filesystem::path& scriptDir,
               const std::filesystem::path& dataDir, std::string& error);

  static const std::vector<std::string>& urlSettings();

 private:
  std::unique_ptr<PlatformWebClient> client_;
  ScriptedWebAnswers answers_;
};

}  // namespace pk
