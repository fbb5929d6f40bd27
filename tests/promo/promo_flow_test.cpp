// The promotion panels of the real game against a loopback server: the flows of the cache
// (first run, a version that is not new, a newer one) and the hostile answers, played through
// the automation console with game frames. The server counts what it is asked for.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>

#include "app/game.h"
#include "app/game_types.h"
#include "platform/automation/console.h"
#include "platform/core/log.h"
#include "platform/files/file_io.h"
#include "promo/more_apps_handler.h"
#include "promo/single_app_promo_handler.h"
#include "tests/image/image_bytes.h"
#include "tests/net/loopback_server.h"

namespace pk {
namespace {
namespace fs = std::filesystem;

class PromoFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    icon0 = testimages::png(64, 64);
    icon1 = testimages::jpeg(48, 48);
    server.routes().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      ++hits[req.path];
      auto it = bodies.find(req.path);
      if (it == bodies.end()) {
        res.status = 404;
        return;
      }
      if (it->second.rfind("redirect:", 0) == 0) {
        res.set_redirect(it->second.substr(9));
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    server.start();
    serve("/icon0.png", icon0);
    serve("/icon1.jpg", icon1);
    dataDir = fs::temp_directory_path() / ("pk_promo_flow_" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
  }
  void TearDown() override {
    console.reset();
    game.reset();
    fs::remove_all(dataDir);
    Log::setEcho(true);
  }

  void serve(const std::string& path, std::string body) {
    std::lock_guard<std::mutex> lock(mutex);
    bodies[path] = std::move(body);
  }
  int hitsOf(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    return hits[path];
  }
  std::string descriptor(int version, int apps) {
    std::string list;
    const char* icons[] = {"/icon0.png", "/icon1.jpg"};
    for (int i = 0; i < apps; ++i)
      list += std::string(i ? "," : "") + R"({"AppTitle": "App )" + std::to_string(i) +
              R"(", "IconUrl": ")" + server.url(icons[i % 2]) + R"(", "Id": "com.studio.app)" +
              std::to_string(i) + "\"}";
    return R"({"Version": )" + std::to_string(version) + R"(, "AppsList-Android": [)" + list + "]}";
  }
  std::string file(const char* name) {
    std::string bytes, error;
    FileIO::readAll((dataDir / name).string(), bytes, error);
    return bytes;
  }

  // The game with every descriptor address on the loopback server, as a new process starts it:
  // the class-wide flags of an earlier test's game in this process start over.
  void startGame() {
    SelfCrossPromotionHandler::_updatesChecked = false;
    NativeAdsHandler::_updatesChecked = false;
    GameLink2Handler::_updatesChecked = false;
    GameLink3Handler::_updatesChecked = false;
    IconLinkHandler::_updatesChecked = false;
    MoreAppsHandler::_updatesChecked = false;
    GameOptions options;
    options.paths = findAssets({}, nullptr);
    options.dataDir = dataDir;
    for (const char* key : {"selfCrossPromoUrl", "nativeAdsUrl", "gameLink2Url", "gameLink3Url",
                            "iconLinkUrl", "moreAppsUrl"})
      options.overrides.push_back(std::string(key) + "=" + server.url(std::string("/") + key));
    game = std::make_unique<Game>(options, registerGameTypes);
    std::string error;
    ASSERT_TRUE(game->start(error)) << error;
    console = std::make_unique<Console>(*game, out);
  }
  // Runs console lines; every check must pass. An `until` line runs frames until its check holds
  // with a deadline in real time, not game time: the loopback server answers in real time,
  // and a busy machine can take longer than any fixed number of fast headless frames.
  void play(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.rfind("until ", 0) == 0) {
        std::string check = line.substr(6);
        check = check.substr(0, check.find_last_of(' '));  // the game-time limit goes
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool held = false;
        while (!held && std::chrono::steady_clock::now() < deadline) {
          held = run("expect " + check + "\n") == 0;
          if (!held) run("frames 5\n");
        }
        EXPECT_TRUE(held) << line << "\n" << out.str();
        std::istringstream none;  // failed tries of the wait do not count
        failuresSoFar = console->runScript(none, "flow", ".");
      } else {
        EXPECT_EQ(run(line + "\n"), 0) << line << "\n" << out.str();
      }
    }
  }
  // The failures of this run alone (the console counts them over its whole life).
  int run(const std::string& script) {
    out.str("");
    std::istringstream in(script);
    const int total = console->runScript(in, "flow", ".");
    const int now = total - failuresSoFar;
    failuresSoFar = total;
    return now;
  }
  int failuresSoFar = 0;

  testing::LoopbackServer server;
  std::mutex mutex;
  std::map<std::string, std::string> bodies;
  std::map<std::string, int> hits;
  std::string icon0, icon1;
  fs::path dataDir;
  std::unique_ptr<Game> game;
  std::unique_ptr<Console> console;
  std::ostringstream out;
};

constexpr const char* kToMenu = "pref set Privacy int 1\nboot\nuntil scene == MainMenu 10\n";

TEST_F(PromoFlowTest, FirstRunThenTheVersionRuleAcrossRuns) {
  const std::string v3 = descriptor(3, 2);
  serve("/selfCrossPromoUrl", v3);
  startGame();
  // First run: no cache; the descriptor, then both icons, then a display.
  // The log is marked before the boot: on a slow machine the download can finish while the
  // menu is still being waited for.
  play(std::string("get log\n") + kToMenu +
       "until file Velmoro_SelfCrossPromo.json exists == true 20000\n"
       "until SelfCrossPromotionHandler._currentDesc.Version == 3 20000\n"
       "until file SelfCrossPromo_1.png exists == true 20000\n"
       "until SelfCrossPromotionHandler.closeBtn.active == true 20000\n"
       "expect log contains \"INFO: SelfCrossPromo: Descriptor downloaded\"\n"
       "expect log contains \"INFO: SelfCrossPromo: First time file load\"\n"
       "expect SelfCrossPromotionHandler._currentDesc.AppsCount == 2\n"
       "expect SelfCrossPromotionHandler.PromoImage.active == true\n"
       "expect SelfCrossPromotionHandler.PromoImage.sprite != null\n");
  EXPECT_EQ(file("Velmoro_SelfCrossPromo.json"), v3) << "the text exactly as downloaded";
  EXPECT_EQ(file("SelfCrossPromo_0.png"), icon0);
  EXPECT_EQ(file("SelfCrossPromo_1.png"), icon1) << "the bytes as received, whatever the format";
  EXPECT_EQ(hitsOf("/selfCrossPromoUrl"), 1);

  // The same run, the menu again: from the cache, no second download.
  play(
      "load LevelSelection\nframes 3\nload MainMenu\nframes 30\n"
      "expect SelfCrossPromotionHandler.closeBtn.active == true\n");
  EXPECT_EQ(hitsOf("/selfCrossPromoUrl"), 1) << "one download per run";
  EXPECT_EQ(hitsOf("/icon0.png"), 1) << "present icons are not fetched again";

  // Next run, version 3 again (and then 2): not new, nothing changes.
  for (int version : {3, 2}) {
    serve("/selfCrossPromoUrl", descriptor(version, 1));
    const int before = hitsOf("/selfCrossPromoUrl");
    play(
        "get log\nrestart\nuntil scene == MainMenu 10\nframes 2\n"
        "until log contains \"SelfCrossPromo: Downloaded version is not new.\" 20000\n");
    EXPECT_EQ(hitsOf("/selfCrossPromoUrl"), before + 1);
    EXPECT_EQ(file("Velmoro_SelfCrossPromo.json"), v3);
    EXPECT_EQ(file("SelfCrossPromo_1.png"), icon1);
  }

  // Next run, version 4 with one app: icon 1 goes, icon 0 is fetched again, the file rewritten.
  const std::string v4 = descriptor(4, 1);
  serve("/selfCrossPromoUrl", v4);
  const int icon0Before = hitsOf("/icon0.png");
  play(
      "restart\nuntil scene == MainMenu 10\nframes 2\n"
      "until SelfCrossPromotionHandler._currentDesc.Version == 4 20000\n"
      "until file SelfCrossPromo_1.png exists == false 20000\n"
      "expect SelfCrossPromotionHandler._currentDesc.AppsCount == 1\n"
      "until SelfCrossPromotionHandler.id == com.studio.app0 20000\n");
  play("frames 60\n");
  EXPECT_EQ(file("Velmoro_SelfCrossPromo.json"), v4);
  EXPECT_EQ(hitsOf("/icon0.png"), icon0Before + 1);
}

TEST_F(PromoFlowTest, HostileAnswersAreLoggedAndNothingIsLost) {
  // A first good run fills the cache.
  const std::string v1 = descriptor(1, 2);
  serve("/selfCrossPromoUrl", v1);
  startGame();
  play(std::string(kToMenu) + "until file SelfCrossPromo_1.png exists == true 20000\n");

  struct Case {
    const char* name;
    std::string body;
    const char* line;
  } descriptors[] = {
      {"not JSON", "<html>oops</html>",
       "ERROR: SelfCrossPromo: Error parsing downloaded descriptor file"},
      {"100,000 nested brackets", std::string(100000, '['),
       "ERROR: SelfCrossPromo: Json parse error"},
      {"a 50 MB body", std::string(50u << 20, ' '),
       "ERROR: SelfCrossPromo: WWW error: response larger than"},
      {"a redirect to a file", "redirect:file:///etc/passwd",
       "ERROR: SelfCrossPromo: WWW error: redirect refused"},
  };
  for (const Case& c : descriptors) {
    serve("/selfCrossPromoUrl", c.body);
    play(std::string("get log\nrestart\nuntil scene == MainMenu 10\nframes 2\n") +
         "until log contains \"" + c.line +
         "\" 20000\nframes 10\nexpect SelfCrossPromotionHandler._currentDesc.Version == 1\n");
    EXPECT_EQ(file("Velmoro_SelfCrossPromo.json"), v1) << c.name << ": the cache is kept";
    EXPECT_EQ(file("SelfCrossPromo_0.png"), icon0) << c.name;
  }

  // A newer descriptor whose icons are hostile: each is logged and skipped, the rest fetched.
  serve("/bad-redirect.png", "redirect:file:///etc/passwd");
  serve("/truncated.png", icon0.substr(0, icon0.size() / 3));
  const std::string hostile =
      R"({"Version": 2, "AppsList-Android": [
        {"IconUrl": "file:///etc/passwd", "Id": "com.studio.a"},
        {"IconUrl": "ftp://127.0.0.1/x.png", "Id": "com.studio.b"},
        {"IconUrl": ")" +
      server.url("/bad-redirect.png") + R"(", "Id": "com.studio.c"},
        {"IconUrl": ")" +
      server.url("/truncated.png") + R"(", "Id": "com.studio.d"},
        {"IconUrl": ")" +
      server.url("/icon0.png") + R"(", "Id": "com.studio.e"}]})";
  serve("/selfCrossPromoUrl", hostile);
  play(
      "get log\nrestart\nuntil scene == MainMenu 10\nframes 2\n"
      "until SelfCrossPromotionHandler._currentDesc.Version == 2 20000\n"
      "until file SelfCrossPromo_4.png exists == true 20000\n"
      "frames 5\n"
      "expect log contains \"ERROR: SelfCrossPromo: WWW error: refused an address of scheme "
      "\\\"file\\\"\"\n"
      "expect log contains \"ERROR: SelfCrossPromo: WWW error: refused an address of scheme "
      "\\\"ftp\\\"\"\n"
      "expect log contains \"ERROR: SelfCrossPromo: WWW error: redirect refused\"\n"
      "expect log contains \"ERROR: SelfCrossPromo: Failded to load image\"\n"
      "expect log contains \"ERROR: SelfCrossPromo: WWW error: icon 3 is refused: truncated or "
      "malformed PNG\"\n"
      "expect file SelfCrossPromo_2.png exists == false\n"
      "expect file SelfCrossPromo_3.png exists == false\n");
  EXPECT_EQ(file("SelfCrossPromo_0.png"), icon0) << "a refused download leaves the file as it was";
  EXPECT_EQ(file("SelfCrossPromo_1.png"), icon1);
  EXPECT_EQ(file("SelfCrossPromo_4.png"), icon0);
  // The truncated icon was refused as it came, never stored: showing its app gives no sprite.
  play(
      "get log\nset SelfCrossPromotionHandler.randomNumberofApps 3\n"
      "expect call SelfCrossPromoUtils.GetSprite 3 == \"\"\n");
}

// The run that finds its cached descriptor damaged shows nothing and downloads nothing; the file
// is kept aside byte for byte, so the next run starts as a first run and heals.
TEST_F(PromoFlowTest, ACachedDescriptorThatNoLongerParsesIsKeptAsideAndTheNextRunHeals) {
  serve("/selfCrossPromoUrl", descriptor(9, 1));
  fs::create_directories(dataDir);
  std::string error;
  const std::string damaged = R"({"Version": 3, "AppsList-Android": [{"Id": )";
  ASSERT_TRUE(FileIO::replaceAtomically((dataDir / "Velmoro_SelfCrossPromo.json").string(), damaged,
                                        error));
  startGame();
  play(std::string("get log\n") + kToMenu +
       "until log contains \"ERROR: SelfCrossPromo: desciptor is NULL\" 20000\n"
       "frames 30\n"
       "expect log contains \"ERROR: SelfCrossPromo: Json parse error\"\n"
       "expect log contains \"ERROR: SelfCrossPromo: kept the damaged cached descriptor as\"\n"
       "expect SelfCrossPromotionHandler._currentDesc == null\n"
       "expect SelfCrossPromotionHandler.closeBtn.active == false\n");
  EXPECT_EQ(hitsOf("/selfCrossPromoUrl"), 0) << "no download is started in that run";
  std::vector<fs::path> aside;
  for (const auto& e : fs::directory_iterator(dataDir))
    if (e.path().filename().string().rfind("Velmoro_SelfCrossPromo.json.corrupt-", 0) == 0)
      aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  std::string kept;
  ASSERT_TRUE(FileIO::readAll(aside[0].string(), kept, error)) << error;
  EXPECT_EQ(kept, damaged) << "the damaged file is kept as it was";
  play(
      "get log\nrestart\nuntil scene == MainMenu 10\n"
      "until SelfCrossPromotionHandler._currentDesc.Version == 9 20000\n"
      "expect log contains \"INFO: SelfCrossPromo: First time file load\"\n");
  EXPECT_EQ(hitsOf("/selfCrossPromoUrl"), 1) << "the next run downloads it anew";
}

// A handler's icons together stay within their share of the disk: each large icon is an image
// within the caps, but the one that would pass the share is not kept.
TEST_F(PromoFlowTest, AHandlersIconsStayWithinTheirShareOfTheDisk) {
  const std::string big = testimages::noisePng(1400, 1300);
  ASSERT_GT(big.size(), std::size_t(6) << 20);
  ASSERT_LT(big.size(), std::size_t(8) << 20);
  std::string apps;
  for (int i = 0; i < 3; ++i) {
    serve("/big" + std::to_string(i) + ".png", big);
    apps += std::string(i ? "," : "") + R"({"IconUrl": ")" +
            server.url("/big" + std::to_string(i) + ".png") + R"(", "Id": "com.studio.big)" +
            std::to_string(i) + R"("})";
  }
  serve("/selfCrossPromoUrl", R"({"Version": 1, "AppsList-Android": [)" + apps + "]}");
  startGame();
  play(std::string("get log\n") + kToMenu +
       "until log contains \"ERROR: SelfCrossPromo: WWW error: icon 2 is not kept: the icons "
       "would pass 16 MiB\" 20000\n"
       "expect file SelfCrossPromo_2.png exists == false\n");
  EXPECT_EQ(file("SelfCrossPromo_0.png"), big);
  EXPECT_EQ(file("SelfCrossPromo_1.png"), big);
}

TEST_F(PromoFlowTest, TwoPanelsKeepTheirOwnFilesAndDownloadOncePerRun) {
  serve("/nativeAdsUrl", descriptor(5, 1));
  serve("/gameLink2Url", descriptor(7, 2));
  startGame();
  play(std::string(kToMenu) +
       "load LevelSelection\nuntil file NativeAds_0.png exists == true 20000\n"
       "load CharacterSelection\nuntil file Gamelink2NativeAds_1.png exists == true 20000\n"
       "load LevelSelection\nframes 20\nload CharacterSelection\nframes 20\n"
       "expect GameLink2Handler._currentDesc.Version == 7\n"
       "expect file GameLink2_NativeAds.json exists == true\n"
       "expect file Velmoro_NativeAds.json exists == true\n"
       "expect file icon_Ads.json exists == false\n");
  EXPECT_EQ(hitsOf("/nativeAdsUrl"), 1);
  EXPECT_EQ(hitsOf("/gameLink2Url"), 1);
  EXPECT_EQ(file("Velmoro_NativeAds.json"), descriptor(5, 1));
  EXPECT_EQ(file("GameLink2_NativeAds.json"), descriptor(7, 2));
}

}  // namespace
}  // namespace pk
