// Advertising costs, headless: an ad point's whole decision (from the connectivity check's answer
// to the networks' show call), and the game's frame while a ping and the remote configuration's
// fetch are in flight, against a quiet run. Pings go to 127.0.0.1 and the fetch to a loopback
// server that answers after 250 ms, so a frame that waited for either would show it in its
// longest frame ("max_frame_us").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "ads/adscaller_gp.h"
#include "ads/check_internet_ping_gp.h"
#include "app/asset_paths.h"
#include "app/game.h"
#include "app/game_types.h"
#include "bench/bench_game.h"
#include "bench/bench_once.h"
#include "platform/adsdk/ad_world.h"
#include "platform/adsdk/network_ping.h"
#include "platform/adsdk/remote_config.h"
#include "platform/automation/console.h"
#include "platform/core/log.h"
#include "tests/net/loopback_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;

// The shipped game, booted online to its main menu, with ads that close a frame after showing.
// It starts with a relaunch, so that the networks and class-wide state left by an earlier game of
// this process (the world outside the game is process-wide) start over.
struct OnlineGame : bench::BenchGame {
  explicit OnlineGame(const char* extraScript = "")
      : BenchGame("ads", std::string("net lan\nremote clear\nad duration 0.001\n"
                                     "pref set Privacy int 1\n"
                                     "ad first interstitial ready\nad second interstitial ready\n"
                                     "ad video interstitial ready\n") +
                             extraScript + "restart\nuntil scene == MainMenu 10\nframes 3\n") {}
};

struct DecisionCase {
  AdLocation location;
  const char* world;     // the console's fill settings for the case
  const char* expected;  // what the decision must have shown
};

// The figure is the main-menu and pause cases: they end in a show call.
// arg: 0 main menu with the first network loaded (the rule, the readiness test, the show and the
// next load); 1 pause with only the first network loaded (video test, second network's test and
// preload, then the first network); 2 end of level with nothing loaded anywhere (the longest
// walk: first network twice, each starting a load, the video network, the second network's
// preload).
const DecisionCase kDecisions[] = {
    {AdLocation::MainMenu, "", "first:interstitial"},
    {AdLocation::Pause, "ad video interstitial empty\nad second interstitial empty\n",
     "first:interstitial"},
    {AdLocation::GameEnd,
     "ad video interstitial empty\nad second interstitial empty\nad first interstitial empty\n",
     ""},
};

void BM_AdPointDecision(benchmark::State& state) {
  const DecisionCase& c = kDecisions[state.range(0)];
  OnlineGame s(c.world);
  if (!s.ok) return state.SkipWithError("the game did not start");
  pk::AdWorld::takeShown();
  const pk::Ping answered;
  for (auto _ : state) {
    // Between decisions: the shown ad closes and the next one loads, as between two screens.
    for (int i = 0; i < 3; ++i) s.game->frame(kStep);
    pk::AdWorld::takeShown();
    Adscaller_GP point;  // a point as its screen leaves it; the decision needs nothing else
    point.adLocation = c.location;
    const auto t0 = Clock::now();
    point.InternetResponce(true, answered);
    const auto t1 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    if (pk::AdWorld::takeShown() != c.expected)
      return state.SkipWithError("the decision did not show what its rule says");
  }
}
BENCHMARK(BM_AdPointDecision)
    ->ArgName("case")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(pk::bench::iterations(3000))
    ->Repetitions(pk::bench::repetitions(5))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Main-menu frames; arg 1 keeps a real ping to 127.0.0.1 in flight through the connectivity
// check (started again as soon as one ends), arg 0 runs the same frames without it.
void BM_MenuFrameDuringPing(benchmark::State& state) {
  OnlineGame s;
  if (!s.ok) return state.SkipWithError("the game did not start");
  pk::PingService::get().setMode(pk::PingService::Mode::Real);
  CheckInternetPing_GP* check = CheckInternetPing_GP::_instance.get();
  if (!check) return state.SkipWithError("no connectivity check in the start scene");
  const bool pinging = state.range(0) == 1;
  int answers = 0, framesInFlight = 0;
  bool inFlight = false;
  double longest = 0.0;
  for (auto _ : state) {
    if (pinging && !inFlight) {
      inFlight = true;
      check->CheckPing("127.0.0.1", [&](bool, const pk::Ping&) {
        ++answers;
        inFlight = false;
      });
    }
    framesInFlight += inFlight ? 1 : 0;
    const auto t0 = Clock::now();
    s.game->frame(kStep);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    longest = std::max(longest, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["checks_answered"] = answers;
  state.counters["frames_in_flight"] = framesInFlight;
  state.counters["max_frame_us"] = longest * 1e6;
  pk::PingService::get().shutdown();
  pk::PingService::get().setMode(pk::PingService::Mode::Scripted);
}
BENCHMARK(BM_MenuFrameDuringPing)
    ->ArgName("pinging")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(pk::bench::iterations(1200))
    ->Unit(benchmark::kMicrosecond);

// Main-menu frames; arg 1 keeps the remote configuration's fetch in flight against a loopback
// server that answers each request after 250 ms (fetched again as soon as one ends).
void BM_MenuFrameDuringRemoteFetch(benchmark::State& state) {
  const bool fetching = state.range(0) == 1;
  pk::testing::LoopbackServer server;
  server.routes().Get("/remote.json", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));  // the server's, not a frame's
    res.set_content(R"({"AdPriority0": 2, "BannerView": true})", "application/json");
  });
  server.start();
  OnlineGame s;
  if (!s.ok) return state.SkipWithError("the game did not start");
  int fetches = 0, framesInFlight = 0;
  double longest = 0.0;
  for (auto _ : state) {
    if (fetching && !pk::RemoteConfig::fetching()) {
      ++fetches;
      pk::RemoteConfig::start(server.url("/remote.json"));
    }
    framesInFlight += pk::RemoteConfig::fetching() ? 1 : 0;
    const auto t0 = Clock::now();
    s.game->frame(kStep);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    longest = std::max(longest, seconds);
    state.SetIterationTime(seconds);
  }
  while (pk::RemoteConfig::fetching()) s.game->frame(kStep);
  state.counters["fetches"] = fetches;
  state.counters["frames_in_flight"] = framesInFlight;
  state.counters["max_frame_us"] = longest * 1e6;
  // A fetched document is cached in the data directory: the fetches did come through.
  if (fetching && !fs::exists(s.game->options().dataDir / pk::RemoteConfig::kCacheFile))
    state.SkipWithError("no fetch came through");
}
BENCHMARK(BM_MenuFrameDuringRemoteFetch)
    ->ArgName("fetching")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(pk::bench::iterations(3000))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
