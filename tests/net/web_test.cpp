// The web layer against a loopback server: what it fetches, and every hostile answer it cuts off.
#include "platform/net/web.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/core/log.h"
#include "platform/net/curl_web_client.h"
#include "platform/net/scripted_web_answers.h"
#include "tests/net/loopback_server.h"

namespace pk {
namespace {
namespace fs = std::filesystem;

// Waits for the worker thread to finish a request (the request, not the clock, ends the wait;
// the deadline only keeps a broken build from hanging).
bool finished(const WebRequestPtr& r) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!r->isDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  // False means the deadline passed, so callers assert on this before they read the result.
  return r->isDone();
}

// The client and the limits are shared through Web's static functions, while the members here are
// new for each test. SetUp therefore points Web at this fixture's client, and TearDown takes it
// out again before that client is destroyed.
class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Web::resetLimits();
    Web::install(&client);
    Web::setScripted(nullptr);
    auto& r = server.routes();
    r.Get("/descriptor.json", [this](const httplib::Request& req, httplib::Response& res) {
      // Runs on a server thread; the test reads the string only after its request has finished.
      userAgent = req.get_header_value("User-Agent");
      res.set_content(R"({"Version": 3})", "application/json");
    });
    r.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    r.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/x");
    });
    r.Get("/to-far", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://10.255.255.1/x");
    });
    // The address is built when a request arrives, since the port is still 0 while the routes are
    // being registered.
    r.Get("/hop", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(server.url("/descriptor.json"));
    });
    r.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(server.url("/loop"));
    });
    // 50 MiB, or 52,428,800 bytes, sent with a known length, so this body can be judged by its
    // header as well as by counting. /endless leaves only the counting.
    r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(50u << 20, '['), "application/json");
    });
    r.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      // No length given: the body goes on until the client hangs up.
      res.set_chunked_content_provider("application/octet-stream",
                                       [this](size_t, httplib::DataSink& sink) {
                                         static const std::string block(64 * 1024, 'x');
                                         // Returning false ends the stream: at teardown through
                                         // the flag, or earlier when a write fails because the
                                         // client has hung up.
                                         return !stop && sink.write(block.data(), block.size());
                                       });
    });
    r.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
        // One byte, then nothing until the test ends: below any speed, and never finished.
        if (!dripped.exchange(true)) return sink.write("[", 1);
        // exchange() returned the old value, so the first call wrote its byte and later ones end
        // up here. The predicate is checked under the lock, so a stop that was set before the wait
        // began is noticed as well.
        std::unique_lock<std::mutex> lock(stopMutex);
        stopped.wait(lock, [this] { return stop.load(); });
        return false;
      });
    });
    server.start();
  }
  void TearDown() override {
    {
      // The flag changes under the mutex so that it cannot slip between a waiting handler's check
      // and its sleep. A wake-up lost that way would leave the handler blocked, and the server's
      // destructor, which joins its thread, would hang.
      std::lock_guard<std::mutex> lock(stopMutex);
      stop = true;
    }
    stopped.notify_all();
    Web::install(nullptr);
    Web::resetLimits();
  }

  testing::LoopbackServer server;
  // Limits requests to loopback addresses, which the redirect and refusal cases below rely on.
  CurlWebClient client{/*loopbackOnly=*/true};
  std::atomic<bool> stop{false}, dripped{false};
  std::mutex stopMutex;
  std::condition_variable stopped;
  std::string userAgent;
};

TEST_F(WebTest, FetchesTheBodyAndNamesTheGame) {
  auto r = Web::get(server.url("/descriptor.json"), WebKind::Descriptor);
  ASSERT_TRUE(finished(r));
  ASSERT_TRUE(r->succeeded()) << r->error();
  EXPECT_EQ(r->text(), R"({"Version": 3})");
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(userAgent, Web::userAgent());
}

TEST_F(WebTest, FollowsAFewLoopbackRedirects) {
  auto r = Web::get(server.url("/hop"), WebKind::Descriptor);
  ASSERT_TRUE(finished(r));
  EXPECT_TRUE(r->succeeded()) << r->error();
  EXPECT_EQ(r->text(), R"({"Version": 3})");
}

// Redirect targets and addresses given directly must fail for the same reasons, so the rules have
// to hold at each hop and not just for the first address. Reasons are matched as substrings, which
// leaves the rest of the wording free.
TEST_F(WebTest, RefusedAddressesAndAnswersFailWithAReason) {
  struct Case {
    const char* name;
    std::string url;
    const char* reason;
  } cases[] = {
      {"http error", server.url("/missing"), "HTTP error 404"},
      {"redirect to file", server.url("/to-file"), "scheme \"file\""},
      {"redirect to ftp", server.url("/to-ftp"), "scheme \"ftp\""},
      {"redirect off the machine", server.url("/to-far"), "loopback addresses only"},
      {"redirect loop", server.url("/loop"), "too many redirects"},
      {"file address", "file:///etc/passwd", "scheme \"file\""},
      {"ftp address", "ftp://127.0.0.1/icon.png", "scheme \"ftp\""},
      {"smb address", "smb://127.0.0.1/share/icon.png", "scheme \"smb\""},
      {"off the machine", "http://10.255.255.1/x.json", "loopback addresses only"},
      {"spaces", "http://127.0.0.1/a b", "malformed"},
      {"not an address", "just words", "malformed"},
  };
  for (const Case& c : cases) {
    auto r = Web::get(c.url, WebKind::Icon);
    ASSERT_TRUE(finished(r)) << c.name;
    EXPECT_FALSE(r->succeeded()) << c.name;
    EXPECT_NE(r->error().find(c.reason), std::string::npos) << c.name << ": " << r->error();
    EXPECT_TRUE(r->text().empty()) << c.name;
  }
}

TEST_F(WebTest, BodiesOverTheCapAreCutOff) {
  for (const char* path : {"/big", "/endless"}) {
    auto r = Web::get(server.url(path), WebKind::Descriptor);
    ASSERT_TRUE(finished(r)) << path;
    EXPECT_FALSE(r->succeeded()) << path;
    EXPECT_NE(r->error().find("larger than"), std::string::npos) << path << ": " << r->error();
    // Part of the body may have arrived before the cut, so the text need not be empty, but it may
    // never exceed the cap.
    EXPECT_LE(r->text().size(), Web::limits(WebKind::Descriptor).maxBytes);
  }
}

TEST_F(WebTest, ADrippingServerIsCutOffByTheTimeouts) {
  // Each row makes one limit tight and the other too loose to matter: 600 ms in total against 100
  // s of low speed, then 1 s of low speed against 60 s in total. Both loose limits exceed the 30 s
  // that finished() waits, so only the tight one can make a row pass.
  struct Case {
    const char* name;
    long totalMs, lowSpeedSeconds;
  } cases[] = {{"total timeout", 600, 100}, {"low-speed limit", 60000, 1}};
  for (const Case& c : cases) {
    // This is a reference to the shared limits, so the writes apply to the next request and last
    // until TearDown resets them.
    WebLimits& l = Web::limits(WebKind::Descriptor);
    l.totalTimeoutMs = c.totalMs;
    l.lowSpeedSeconds = c.lowSpeedSeconds;
    l.lowSpeedBytesPerSecond = 1000;
    // Re-arms the route so that the second row gets its single byte too.
    dripped = false;
    auto r = Web::get(server.url("/drip"), WebKind::Descriptor);
    ASSERT_TRUE(finished(r)) << c.name;
    EXPECT_FALSE(r->succeeded()) << c.name;
    EXPECT_FALSE(r->error().empty()) << c.name;
  }
}

TEST_F(WebTest, FileAddressesAreReadOnlyWhenTheGameOwnsThemAndInsideItsData) {
  const fs::path root = fs::temp_directory_path() / ("pk_web_root_" + std::to_string(::getpid()));
  fs::create_directories(root / "promo");
  std::ofstream(root / "promo" / "d.json") << "{}";
  std::ofstream(root / "secret.txt") << "no";
  // The root is promo and not its parent, so secret.txt exists and is readable just outside it.
  // Its refusal then comes from the rule and not from a missing file.
  Web::setFileRoot(root / "promo");
  const std::string inside = "file://" + (root / "promo" / "d.json").string();
  // Joining paths does not normalise them, so the ".." is still in the address when Web receives
  // it.
  const std::string escape = "file://" + (root / "promo" / ".." / "secret.txt").string();
  // Read without waiting: a file request has to be done by the time get() returns.
  auto own = Web::get(inside, WebKind::Descriptor, true);
  EXPECT_TRUE(own->succeeded()) << own->error();
  EXPECT_EQ(own->text(), "{}");
  EXPECT_FALSE(Web::get(inside, WebKind::Descriptor, false)->succeeded())
      << "an address from a download never reads files";
  auto out = Web::get(escape, WebKind::Descriptor, true);
  EXPECT_FALSE(out->succeeded());
  EXPECT_NE(out->error().find("outside"), std::string::npos) << out->error();
  fs::remove_all(root);
}

TEST_F(WebTest, ScriptedAnswersComeAfterTheRules) {
  ScriptedWebAnswers answers;
  answers.answerBytes("https://promo.example.com/d.json", R"({"Version": 9})");
  // Answers for forbidden schemes are supplied on purpose: if the script were asked before the
  // rules, the file and ftp requests below would succeed.
  answers.answerBytes("file:///etc/passwd", "root:x:0:0");
  answers.answerBytes("ftp://promo.example.com/i.png", "x");
  answers.answerStatus("https://promo.example.com/gone", 503);
  // 2 MiB has to stay above the Descriptor cap, or the request for this body would succeed.
  answers.answerBytes("https://promo.example.com/huge", std::string(2u << 20, 'x'));
  Web::setScripted(&answers);
  auto ok = Web::get("https://promo.example.com/d.json", WebKind::Descriptor);
  EXPECT_TRUE(ok->succeeded());
  EXPECT_EQ(ok->text(), R"({"Version": 9})");
  EXPECT_FALSE(Web::get("file:///etc/passwd", WebKind::Icon)->succeeded());
  EXPECT_FALSE(Web::get("ftp://promo.example.com/i.png", WebKind::Icon)->succeeded());
  auto gone = Web::get("https://promo.example.com/gone", WebKind::Descriptor);
  EXPECT_EQ(gone->error(), "HTTP error 503");
  EXPECT_FALSE(Web::get("https://promo.example.com/huge", WebKind::Descriptor)->succeeded());
  // An address without an answer goes to the client, which keeps to loopback.
  auto far = Web::get("https://promo.example.com/other", WebKind::Descriptor);
  // This request reaches the client and its worker, so it needs the wait that the scripted ones do
  // without.
  ASSERT_TRUE(finished(far));
  EXPECT_NE(far->error().find("loopback"), std::string::npos) << far->error();
  // The answers are a local object and TearDown does not clear this pointer, so it has to go
  // before the scope ends.
  Web::setScripted(nullptr);
}

// A system without the web library: one warning, every web request fails with the reason, and the
// game's own file addresses still read.
TEST(WebWithoutLibrary, RequestsFailCleanlyAfterOneWarning) {
  const fs::path root = fs::temp_directory_path() / ("pk_web_nolib_" + std::to_string(::getpid()));
  fs::create_directories(root);
  std::ofstream(root / "d.json") << "{}";
  // The second argument names the library to load, and this name is chosen so that loading fails.
  CurlWebClient missing{/*loopbackOnly=*/true, "libpk-no-such-web-library.so.9"};
  Web::install(&missing);
  Web::setScripted(nullptr);
  Web::setFileRoot(root);
  // Taken before the first request, so the count below covers only lines logged from here on.
  const std::size_t mark = Log::cursor();
  // Three requests, because a warning repeated for each one would show up as a count of 3.
  for (int i = 0; i < 3; ++i) {
    auto r = Web::get("http://127.0.0.1:9/descriptor.json", WebKind::Descriptor);
    ASSERT_TRUE(finished(r));
    EXPECT_FALSE(r->succeeded());
    EXPECT_NE(r->error().find("libpk-no-such-web-library.so.9"), std::string::npos) << r->error();
  }
  int warnings = 0;
  for (const LogLine& line : Log::since(mark))
    if (line.level == LogLevel::Warning &&
        line.text.find("cannot load the web library") != std::string::npos)
      ++warnings;
  EXPECT_EQ(warnings, 1);
  // File addresses do not depend on the library, so this succeeds with the same client still
  // installed.
  auto own = Web::get("file://" + (root / "d.json").string(), WebKind::Descriptor, true);
  EXPECT_TRUE(own->succeeded()) << own->error();
  // The client is local to this test, so Web must let go of it before it is destroyed.
  Web::install(nullptr);
  fs::remove_all(root);
}

}  // namespace
}  // namespace pk
