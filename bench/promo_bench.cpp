// Cross-promotion costs: reading a 200-app descriptor, decoding a 512x512 icon, and the game's
// frame time while a 4 MB icon downloads from a loopback server against a quiet run.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/game.h"
#include "app/game_types.h"
#include "bench/bench_once.h"
#include "platform/automation/console.h"
#include "platform/core/log.h"
#include "platform/image/image_decoder.h"
#include "platform/net/web.h"
#include "promo/descriptor_reader.h"
#include "tests/image/image_bytes.h"
#include "tests/net/loopback_server.h"

namespace pk {
namespace {

// The index makes each title, icon address and id distinct, and a comma goes before every entry
// but the first: with apps = 2, entry 0 follows the bracket directly and entry 1 follows a comma.
// The iOS list stays empty, so a reader must ask for the Android key to meet the entries.
std::string descriptorOf(int apps) {
  std::string list;
  for (int i = 0; i < apps; ++i)
    list += std::string(i ? "," : "") + R"({"AppTitle": "Promoted game )" + std::to_string(i) +
            R"(", "IconUrl": "https://cdn.example.com/promo/icons/)" + std::to_string(i) +
            R"(.png", "Id": "com.studio.game)" + std::to_string(i) + "\"}";
  return R"({"Version": 42, "AppsList-iOS": [], "AppsList-Android": [)" + list + "]}";
}

void BM_ParseDescriptor200Apps(benchmark::State& state) {
  // Built once before the loop, so only the parsing is timed; its size also gives the bytes per
  // second below.
  const std::string text = descriptorOf(200);
  for (auto _ : state) {
    std::string error;
    auto d = DescriptorReader::parse(text, "AppsList-Android", error);
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDescriptor200Apps)->Unit(benchmark::kMicrosecond);

void BM_DecodePng512(benchmark::State& state) {
  // The picture is encoded outside the loop, leaving decoding as the measured work.
  const std::string png = testimages::png(512, 512);
  for (auto _ : state) {
    DecodedImage img;
    std::string error;
    if (!decodeImage(png, img, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(img.rgba.data());
  }
}
BENCHMARK(BM_DecodePng512)->Unit(benchmark::kMillisecond);

// Main-menu frames of the headless game; with arg 1 a 4 MB download from the loopback server is
// always in flight on the web worker while the frames run.
void BM_MenuFrameDuringDownload(benchmark::State& state) {
  Log::setEcho(false);
  const bool downloading = state.range(0) == 1;
  testing::LoopbackServer server;
  // 4u << 20 is 4,194,304 bytes. They are filler, not a real PNG, so this measures the transfer
  // and not a decode.
  const std::string big(4u << 20, 'x');
  // The handler holds `big` by reference, so the string must outlive every request it answers.
  server.routes().Get("/big.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(big, "image/png");
  });
  server.start();
  GameOptions options;
  options.paths = findAssets({}, nullptr);
  options.dataDir = std::filesystem::temp_directory_path() / "pk_promo_bench";
  // Data left by an earlier run would change the starting state, so the folder is emptied before
  // the game opens it.
  std::filesystem::remove_all(options.dataDir);
  Game game(options, registerGameTypes);
  std::string error;
  if (!game.start(error)) return state.SkipWithError(error.c_str());
  std::ostringstream out;
  Console console(game, out);
  std::istringstream script(
      "pref set Privacy int 1\nboot\nuntil scene == MainMenu 10\nframes 30\n");
  console.runScript(script, "bench", ".");
  WebRequestPtr request;
  int downloads = 0;
  for (auto _ : state) {
    // At most one request is in flight: the first frame starts one, and a later frame replaces it
    // once it is done.
    if (downloading && (!request || request->isDone())) {
      // Counted on replacement, so with three requests started the counter reads 2.
      if (request) ++downloads;
      request = Web::get(server.url("/big.png"), WebKind::Icon);
    }
    game.frame(1.0f / 60.0f);
  }
  // Set before the wait below, whose frames are untimed; in the quiet run `request` stays null and
  // there is no wait.
  state.counters["downloads"] = downloads;
  while (request && !request->isDone()) game.frame(1.0f / 60.0f);
  std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_MenuFrameDuringDownload)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(pk::bench::minTime(2.0));

}  // namespace
}  // namespace pk
