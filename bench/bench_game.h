#pragma once
// The shipped game booted headless for a benchmark: its own scratch data directory (removed at
// the end), the log kept quiet, and a console script run once it has started.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/asset_paths.h"
#include "app/game.h"
#include "app/game_types.h"
#include "platform/automation/console.h"
#include "platform/core/log.h"

namespace bench {

struct BenchGame {
  std::unique_ptr<pk::Game> game;
  bool ok = false;

  // stem names the scratch directory (one per process); setup runs after a successful start.
  explicit BenchGame(const std::string& stem, const std::string& setup = "") {
    pk::Log::setEcho(false);
    pk::GameOptions options;
    options.paths = pk::findAssets({}, nullptr);
    options.headless = true;
    options.dataDir = std::filesystem::temp_directory_path() /
                      ("pk_" + stem + "_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(options.dataDir);
    game = std::make_unique<pk::Game>(options, pk::registerGameTypes);
    std::string error;
    ok = game->start(error) && (setup.empty() || run(setup));
  }
  ~BenchGame() {
    if (!game) return;
    const std::filesystem::path dir = game->options().dataDir;
    game.reset();
    std::filesystem::remove_all(dir);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  // A console script; true when every line of it passed.
  bool run(const std::string& text) {
    std::ostringstream out;
    pk::Console console(*game, out);
    std::istringstream in(text);
    return console.runScript(in, "bench", ".") == 0;
  }
};

}  // namespace bench
